// INI text read and edited as the Windows private-profile functions do for simple files:
//   [Section]        a section header (blanks around the name ignored)
//   Key = value      a key line of the section above it (blanks around key and value ignored)
//   ; comment        ignored, as is every other line
// Section and key names compare without regard to ASCII letter case. The first section of a
// name counts, and the first key of a name inside it. Line ends are LF or CR LF.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The value of key in section, blanks around it removed and one pair of enclosing quotes
// (single or double) discarded; nullopt when the section or the key is missing.
std::optional<std::string_view> FindIniValue(std::string_view text, std::string_view section,
                                             std::string_view key);

// text with key in section holding value. An existing key line keeps everything up to and
// including the blanks after its '=' and its line end; a missing key is added after the last
// key line of the section; a missing section is added at the end. Every other byte stays.
// New lines end like the text's first line (CR LF when it has none).
std::string SetIniValue(std::string_view text, std::string_view section, std::string_view key,
                        std::string_view value);
