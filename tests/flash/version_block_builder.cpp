/*
 * Serializes a VersionNode tree into one byte vector. Append writes a zeroed 6-byte header slot,
 * then the key, the value and each child in turn. Only after the children are written does it go
 * back and fill the three header fields, so the default length covers the whole subtree. Node and
 * TextValue build single nodes, TypicalVersionInfo nests them into the usual tree, and Serialize
 * starts the recursion with an empty vector.
 */
#include "tests/flash/version_block_builder.h"

#include <utility>

namespace {

// Writes v little-endian over two bytes that already exist, so out must already hold at + 2 bytes.
void PutU16(std::vector<unsigned char>& out, std::size_t at, std::uint16_t v) {
    out[at] = static_cast<unsigned char>(v & 0xFF);
    out[at + 1] = static_cast<unsigned char>(v >> 8);
}

void PadTo4(std::vector<unsigned char>& out) {
    while (out.size() % 4 != 0) out.push_back(0);
}

// begin is taken after the leading pad, so a node's length leaves out its own leading pad but
// counts the pads of its children. Example: a TextValue "CompanyName" with "Test" starts on a
// 4-byte boundary; 6 header bytes plus 24 key bytes make 30, padding makes 32, and the 10 value
// bytes give a length of 42.
void Append(std::vector<unsigned char>& out, const VersionNode& node) {
    PadTo4(out);
    std::size_t begin = out.size();
    // Placeholder zeros, overwritten by the PutU16 calls at the end.
    out.resize(begin + 6);
    for (char c : node.key) {
        out.push_back(static_cast<unsigned char>(c));
        out.push_back(0);
    }
    out.push_back(0);
    out.push_back(0);
    PadTo4(out);
    out.insert(out.end(), node.value.begin(), node.value.end());
    for (const VersionNode& child : node.children) Append(out, child);
    // For text, the size is counted in UTF-16 units, so the 10 value bytes of "Test" plus its
    // terminator give 5. Binary values are counted in bytes, so the fixed part gives 52.
    std::uint16_t units =
        static_cast<std::uint16_t>(node.type == 1 ? node.value.size() / 2 : node.value.size());
    PutU16(out, begin, node.length.value_or(static_cast<std::uint16_t>(out.size() - begin)));
    PutU16(out, begin + 2, node.valueLength.value_or(units));
    PutU16(out, begin + 4, node.type);
}

}  // namespace

VersionNode Node(const std::string& key, std::uint16_t type, std::vector<unsigned char> value) {
    VersionNode node;
    node.key = key;
    node.type = type;
    node.value = std::move(value);
    return node;
}

// Stores each UTF-16 unit little-endian and then a zero unit, so the default value length counts
// the terminator.
VersionNode TextValue(const std::string& key, const std::u16string& text) {
    VersionNode node = Node(key);
    for (char16_t c : text) {
        node.value.push_back(static_cast<unsigned char>(c & 0xFF));
        node.value.push_back(static_cast<unsigned char>(c >> 8));
    }
    node.value.push_back(0);
    node.value.push_back(0);
    return node;
}

std::vector<unsigned char> Serialize(const VersionNode& root) {
    std::vector<unsigned char> out;
    Append(out, root);
    return out;
}

VersionNode TypicalVersionInfo(const std::string& tableKey, const std::u16string& productVersion) {
    // The root is binary (type 0) and carries the 52-byte fixed part as its value.
    VersionNode fixed = Node("VS_VERSION_INFO", 0, std::vector<unsigned char>(52, 0));
    fixed.value[0] = 0xBD;  // VS_FIXEDFILEINFO signature 0xFEEF04BD
    fixed.value[1] = 0x04;
    fixed.value[2] = 0xEF;
    fixed.value[3] = 0xFE;
    VersionNode table = Node(tableKey);
    table.children = {TextValue("CompanyName", u"Test"),
                      TextValue("ProductVersion", productVersion)};
    VersionNode strings = Node("StringFileInfo");
    strings.children = {table};
    VersionNode translation = Node("Translation", 0, {0x09, 0x04, 0xB0, 0x04});
    VersionNode vars = Node("VarFileInfo");
    vars.children = {translation};
    // Children are held by value, so the earlier assignments copied table and translation.
    // StringFileInfo comes before VarFileInfo.
    fixed.children = {strings, vars};
    return fixed;
}
