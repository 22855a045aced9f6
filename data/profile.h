// Profile (INI) files as the launcher uses them: a value read by section and key with a
// default, a value written with file, section and key created when missing. Paths are data
// paths (platform/data_path.h). The text rules are those of data/ini_text.h.
//
// Files above kMaxProfileFileBytes are not read (every lookup gives its default) and never
// rewritten. A write replaces the file as a whole: the new text goes to a temporary file beside
// it that is then renamed over it, so a reader never sees a half-written file.
#pragma once

#include <cstddef>
#include <string_view>

inline constexpr size_t kMaxProfileFileBytes = size_t{1} << 20;

// Copies the value (or, when file, section or key is missing, defaultText without trailing
// blanks) into buffer, cut to size - 1 bytes and NUL-terminated. Returns the bytes copied.
size_t ReadProfileString(std::string_view section, std::string_view key,
                         std::string_view defaultText, char* buffer, size_t size,
                         std::string_view file);

// The value read as a decimal integer (data/decimal.h), or defaultValue when the file, section
// or key is missing.
int ReadProfileInt(std::string_view section, std::string_view key, int defaultValue,
                   std::string_view file);

// Makes key in section hold value. False when the file could not be written (it is then left
// as it was), or when a name or the value holds a line break, or a name holds ']' or '='.
bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value,
                        std::string_view file);
