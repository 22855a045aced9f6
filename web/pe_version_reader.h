// The version resource of a Windows module (PE32 or PE32+) read from the module's bytes, and
// string values read out of such a resource. Where the host has a version API these are what it
// answers; here they are plain byte parsers. Every offset and length is checked against the
// buffer: bad input gives "none", never a read outside it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The largest module file whose version is read; a bigger file counts as having none.
inline constexpr std::uint64_t kMaxVersionedFileBytes = std::uint64_t{64} << 20;

// The data of the image's version resource (type 16, its first name, first language), exactly
// as stored; empty when the image has none or is not a well-formed PE file.
std::vector<unsigned char> ExtractVersionResource(std::span<const unsigned char> image);

// The text value that subBlock (names separated by '\', e.g.
// "\StringFileInfo\040904B0\ProductVersion") names in a version resource, up to its terminator,
// as 8-bit text: UTF-16 code units above 0x7F become '?'. Names match without regard to ASCII
// letter case. nullopt when a name on the way is missing or the resource is malformed there.
std::optional<std::string> QueryVersionString(std::span<const unsigned char> block,
                                              std::string_view subBlock);
