// Builds version resources byte by byte, as resource compilers lay them out: a 6-byte header
// (length, value length, type), a UTF-16 key, the value and the children, each on a 32-bit
// boundary. Overrides let a test write the lengths a broken file would carry.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct VersionNode {
    std::string key;         // ASCII
    std::uint16_t type = 1;  // 1 text, 0 binary
    std::vector<unsigned char> value;
    // Default: the value in UTF-16 units for text, in bytes for binary.
    std::optional<std::uint16_t> valueLength;
    std::optional<std::uint16_t> length;  // default: the node with its children
    std::vector<VersionNode> children;
};

VersionNode Node(const std::string& key, std::uint16_t type = 1,
                 std::vector<unsigned char> value = {});
// A text value node: the UTF-16 text and its terminator.
VersionNode TextValue(const std::string& key, const std::u16string& text);

std::vector<unsigned char> Serialize(const VersionNode& root);

// The usual layout: VS_VERSION_INFO with a fixed part, one string table under tableKey holding
// CompanyName and ProductVersion, and a translation list.
VersionNode TypicalVersionInfo(const std::string& tableKey, const std::u16string& productVersion);
