/*
 * Reads a Windows module's version resource straight from its file bytes and looks up string
 * values inside it. PeImage checks the DOS and PE headers, keeps the resource directory's RVA and
 * maps RVAs to file bytes through the section table. FindEntry then walks the resource tree's
 * three levels to the version data entry, whose bytes ExtractVersionResource copies out.
 * QueryVersionString works on such a copy: ParseNode reads one node's header, key and aligned
 * value, FindChild scans sibling nodes for a key, and TextOf turns the value found into 8-bit
 * text. Every header field is read through ReadU16 or ReadU32, which give nullopt past the buffer
 * end.
 */
#include "web/pe_version_reader.h"

#include <algorithm>

namespace {

using Bytes = std::span<const unsigned char>;

// Offsets are 64-bit so that a 32-bit field added to another never wraps.
std::optional<std::uint16_t> ReadU16(Bytes bytes, std::uint64_t offset) {
    // The first test keeps size - offset from wrapping; with a 10-byte buffer, offset 9 fails
    // because only 1 byte remains.
    if (offset > bytes.size() || bytes.size() - offset < 2) return std::nullopt;
    // Little-endian: the byte at offset is the low half.
    return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

std::optional<std::uint32_t> ReadU32(Bytes bytes, std::uint64_t offset) {
    if (offset > bytes.size() || bytes.size() - offset < 4) return std::nullopt;
    return static_cast<std::uint32_t>(bytes[offset]) |
           static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[offset + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

// --- PE image -------------------------------------------------------------------------------

constexpr std::uint16_t kDosMagic = 0x5A4D;         // "MZ"
constexpr std::uint32_t kPeSignature = 0x00004550;  // "PE\0\0"
constexpr std::uint16_t kPe32Magic = 0x10B;
constexpr std::uint16_t kPe32PlusMagic = 0x20B;
constexpr std::uint64_t kDosLfanewOffset = 0x3C;
constexpr std::uint64_t kCoffHeaderSize = 20;
constexpr std::uint64_t kSectionHeaderSize = 40;
// Where the data directories start in the optional header; the count precedes them.
constexpr std::uint64_t kPe32DataDirectories = 96;
constexpr std::uint64_t kPe32PlusDataDirectories = 112;
constexpr std::uint32_t kResourceDirectoryIndex = 2;
constexpr std::uint32_t kVersionResourceType = 16;
constexpr std::uint32_t kHighBit = 0x80000000u;

struct Section {
    std::uint32_t virtualAddress = 0;
    std::uint32_t rawSize = 0;
    std::uint32_t rawOffset = 0;
};

// A PE image's section table: translates relative virtual addresses into file bytes.
class PeImage {
public:
    explicit PeImage(Bytes image) : m_image(image) {}

    // Reads the headers; false when the image is not a PE32 or PE32+ file.
    bool Parse() {
        // A failed read gives nullopt, which never equals the magic, so a buffer too short for the
        // header also fails here.
        if (ReadU16(m_image, 0) != kDosMagic) return false;
        auto peOffset = ReadU32(m_image, kDosLfanewOffset);
        if (!peOffset || ReadU32(m_image, *peOffset) != kPeSignature) return false;
        // The COFF header follows the 4-byte signature; its section count sits at +2 and the
        // optional header's size at +16.
        std::uint64_t coff = std::uint64_t{*peOffset} + 4;
        auto sectionCount = ReadU16(m_image, coff + 2);
        auto optionalSize = ReadU16(m_image, coff + 16);
        if (!sectionCount || !optionalSize) return false;
        std::uint64_t optional = coff + kCoffHeaderSize;
        std::uint64_t directories = 0;
        auto magic = ReadU16(m_image, optional);
        if (magic == kPe32Magic) {
            directories = kPe32DataDirectories;
        } else if (magic == kPe32PlusMagic) {
            directories = kPe32PlusDataDirectories;
        } else {
            return false;
        }
        // The directory count is the field just before the first directory entry.
        auto directoryCount = ReadU32(m_image, optional + directories - 4);
        // Each directory entry is 8 bytes (RVA, size), so the resource entry sits at 96 + 2 * 8 =
        // 112 in a PE32 header and at 128 in PE32+; it must lie within the declared optional
        // header size.
        std::uint64_t resourceEntry = directories + kResourceDirectoryIndex * 8;
        if (!directoryCount || *directoryCount <= kResourceDirectoryIndex ||
            resourceEntry + 8 > *optionalSize) {
            return false;
        }
        auto resourceRva = ReadU32(m_image, optional + resourceEntry);
        if (!resourceRva) return false;
        m_nResourceRva = *resourceRva;
        // The section table follows the optional header, so its declared size, not the magic,
        // places it.
        m_nSectionTable = optional + *optionalSize;
        m_nSectionCount = *sectionCount;
        // A zero RVA means the image has no resource directory.
        return m_nResourceRva != 0;
    }

    std::uint32_t ResourceRva() const { return m_nResourceRva; }

    // The file bytes from rva to the end of the raw data of the section holding it.
    std::optional<Bytes> BytesFrom(std::uint32_t rva) const {
        auto section = SectionOf(rva);
        if (!section) return std::nullopt;
        // Cannot wrap: SectionOf only returns a section whose virtualAddress is at most rva.
        std::uint64_t into = rva - section->virtualAddress;
        // An rva past the section's raw data, in its virtual-only tail, has no file bytes.
        if (into >= section->rawSize) return std::nullopt;
        // With rawOffset 0x400, rawSize 0x200, virtualAddress 0x1000 and rva 0x1050: into is 0x50,
        // begin 0x450, end 0x600, before clamping to the file size.
        std::uint64_t begin = std::uint64_t{section->rawOffset} + into;
        std::uint64_t end = std::uint64_t{section->rawOffset} + section->rawSize;
        end = std::min<std::uint64_t>(end, m_image.size());
        if (begin >= end) return std::nullopt;
        return m_image.subspan(begin, end - begin);
    }

private:
    std::optional<Section> SectionOf(std::uint32_t rva) const {
        for (std::uint32_t i = 0; i < m_nSectionCount; ++i) {
            std::uint64_t header = m_nSectionTable + i * kSectionHeaderSize;
            auto virtualSize = ReadU32(m_image, header + 8);
            auto virtualAddress = ReadU32(m_image, header + 12);
            auto rawSize = ReadU32(m_image, header + 16);
            auto rawOffset = ReadU32(m_image, header + 20);
            // A section header that runs past the buffer ends the search with no section, rather
            // than skipping it.
            if (!virtualSize || !virtualAddress || !rawSize || !rawOffset) return std::nullopt;
            // A zero virtual size falls back to the raw size as the section's extent.
            std::uint32_t extent = *virtualSize != 0 ? *virtualSize : *rawSize;
            // Tested as a difference so virtualAddress + extent cannot overflow 32 bits.
            if (rva >= *virtualAddress && rva - *virtualAddress < extent) {
                return Section{*virtualAddress, *rawSize, *rawOffset};
            }
        }
        return std::nullopt;
    }

    Bytes m_image;
    std::uint32_t m_nResourceRva = 0;
    std::uint64_t m_nSectionTable = 0;
    std::uint32_t m_nSectionCount = 0;
};

// Entry of a resource directory: a name or id, and a subdirectory or data entry, both as
// offsets from the start of the resource tree.
struct ResourceEntry {
    std::uint32_t name = 0;
    std::uint32_t target = 0;
    // The high bit set means the target is another directory; clear means a data entry.
    bool IsDirectory() const { return (target & kHighBit) != 0; }
    std::uint32_t TargetOffset() const { return target & ~kHighBit; }
};

// The directory at offset in tree; calls visit on its entries in order until visit returns true.
template <typename Visit>
std::optional<ResourceEntry> FindEntry(Bytes tree, std::uint32_t offset, Visit visit) {
    auto named = ReadU16(tree, std::uint64_t{offset} + 12);
    auto ids = ReadU16(tree, std::uint64_t{offset} + 14);
    if (!named || !ids) return std::nullopt;
    // Named entries come first and id entries follow them, so both counts are scanned as one run.
    std::uint32_t count = std::uint32_t{*named} + *ids;
    for (std::uint32_t i = 0; i < count; ++i) {
        // Entries follow the 16-byte directory header, 8 bytes each: name or id, then target.
        std::uint64_t at = std::uint64_t{offset} + 16 + std::uint64_t{i} * 8;
        auto name = ReadU32(tree, at);
        auto target = ReadU32(tree, at + 4);
        if (!name || !target) return std::nullopt;
        ResourceEntry entry{*name, *target};
        if (visit(entry)) return entry;
    }
    return std::nullopt;
}

// --- version resource -----------------------------------------------------------------------

constexpr std::size_t kNodeHeaderSize = 6;  // wLength, wValueLength, wType
constexpr std::uint16_t kTextType = 1;

// Children and values sit on 32-bit boundaries, counted from the start of the resource.
std::size_t AlignTo4(std::size_t offset) { return (offset + 3) & ~std::size_t{3}; }

// One node of the version resource tree, bounded by its own length and its parent's end.
struct Node {
    std::size_t end = 0;
    std::size_t keyBegin = 0;
    std::size_t keyLength = 0;  // code units, without the terminator
    std::size_t valueBegin = 0;
    std::uint16_t valueLength = 0;
    std::size_t childrenBegin = 0;
};

std::optional<Node> ParseNode(Bytes block, std::size_t begin, std::size_t limit) {
    auto length = ReadU16(block, begin);
    auto valueLength = ReadU16(block, begin + 2);
    auto type = ReadU16(block, begin + 4);
    if (!length || !valueLength || !type || *length < kNodeHeaderSize) return std::nullopt;
    Node node;
    // Clamped so a node never reaches past its parent or the buffer, whatever its own length says.
    node.end = std::min(begin + *length, limit);
    node.keyBegin = begin + kNodeHeaderSize;
    std::size_t at = node.keyBegin;
    for (;;) {
        // The key is a UTF-16 string ending in a zero code unit; a key that reaches the node's end
        // without one rejects the node.
        if (at + 2 > node.end) return std::nullopt;  // a key without terminator
        if (block[at] == 0 && block[at + 1] == 0) break;
        at += 2;
    }
    node.keyLength = (at - node.keyBegin) / 2;
    // For a root at 0 with a 15-unit key, keyBegin is 6, the terminator sits at 36, and the value
    // starts at AlignTo4(38) = 40.
    node.valueBegin = AlignTo4(at + 2);
    node.valueLength = *valueLength;
    // A text value's length counts UTF-16 code units, so it is doubled; any other type counts
    // bytes.
    std::size_t valueBytes = *type == kTextType ? std::size_t{*valueLength} * 2 : *valueLength;
    node.childrenBegin = AlignTo4(node.valueBegin + valueBytes);
    return node;
}

bool KeyEquals(Bytes block, const Node& node, std::string_view name) {
    if (node.keyLength != name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        unsigned unit = block[node.keyBegin + 2 * i] | (block[node.keyBegin + 2 * i + 1] << 8);
        unsigned want = static_cast<unsigned char>(name[i]);
        if (unit >= 'A' && unit <= 'Z') unit += 'a' - 'A';
        if (want >= 'A' && want <= 'Z') want += 'a' - 'A';
        if (unit != want) return false;
    }
    return true;
}

std::optional<Node> FindChild(Bytes block, const Node& parent, std::string_view name) {
    std::size_t at = parent.childrenBegin;
    while (at < parent.end && parent.end - at >= kNodeHeaderSize) {
        auto length = ReadU16(block, at);
        // A length below the header size would leave at in place and loop for ever.
        if (!length || *length < kNodeHeaderSize) return std::nullopt;  // no progress possible
        auto child = ParseNode(block, at, parent.end);
        // A child that fails to parse is skipped by its length, not treated as the end of the
        // list.
        if (child && KeyEquals(block, *child, name)) return child;
        // A child at 40 with length 22 places the next one at AlignTo4(62) = 64.
        at = AlignTo4(at + *length);
    }
    return std::nullopt;
}

std::string TextOf(Bytes block, const Node& node) {
    std::string text;
    // A zero value length yields empty text even when bytes follow the key.
    if (node.valueLength == 0) return text;
    // The value runs to its terminator or the node's end; valueLength does not cap it.
    for (std::size_t at = node.valueBegin; at + 2 <= node.end; at += 2) {
        unsigned unit = block[at] | (block[at + 1] << 8);
        if (unit == 0) break;
        text += unit < 0x80 ? static_cast<char>(unit) : '?';
    }
    return text;
}

}  // namespace

std::vector<unsigned char> ExtractVersionResource(std::span<const unsigned char> image) {
    PeImage pe(image);
    if (!pe.Parse()) return {};
    // The tree is the rest of the section holding the resource RVA; all directory offsets below
    // count from its start.
    auto tree = pe.BytesFrom(pe.ResourceRva());
    if (!tree) return {};
    // Type, then name, then language: exactly three levels, so no offset can send the walk
    // round in a circle.
    auto type = FindEntry(*tree, 0, [](const ResourceEntry& e) {
        // Only an integer id can match; a set high bit marks a string name.
        return (e.name & kHighBit) == 0 && e.name == kVersionResourceType;
    });
    if (!type || !type->IsDirectory()) return {};
    auto first = [](const ResourceEntry&) { return true; };
    // The first entry is taken whatever its name or id; the same holds for the language below.
    auto name = FindEntry(*tree, type->TargetOffset(), first);
    if (!name || !name->IsDirectory()) return {};
    auto language = FindEntry(*tree, name->TargetOffset(), first);
    // The third level must be a data entry, not another directory.
    if (!language || language->IsDirectory()) return {};
    // The data entry holds the data's RVA and then its size; that RVA counts from the image base,
    // so it goes through the section table again rather than into the tree.
    auto dataRva = ReadU32(*tree, language->TargetOffset());
    auto dataSize = ReadU32(*tree, std::uint64_t{language->TargetOffset()} + 4);
    if (!dataRva || !dataSize || *dataSize == 0) return {};
    auto data = pe.BytesFrom(*dataRva);
    // The whole declared size must lie within the raw bytes of one section.
    if (!data || data->size() < *dataSize) return {};
    return std::vector<unsigned char>(data->begin(), data->begin() + *dataSize);
}

std::optional<std::string> QueryVersionString(std::span<const unsigned char> block,
                                              std::string_view subBlock) {
    // The root's own key is never compared; the first name in subBlock is looked up among the
    // root's children.
    auto node = ParseNode(block, 0, block.size());
    bool anyName = false;
    std::size_t at = 0;
    // For "\A\B", the leading separator gives an empty name that is skipped, then A and B are
    // looked up in turn; at then passes the end and the loop stops.
    while (node && at <= subBlock.size()) {
        std::size_t end = subBlock.find('\\', at);
        if (end == std::string_view::npos) end = subBlock.size();
        std::string_view name = subBlock.substr(at, end - at);
        at = end + 1;
        if (name.empty()) continue;
        anyName = true;
        node = FindChild(block, *node, name);
    }
    // A path that is empty or only separators names no node and so gives nullopt, not the root's
    // text.
    if (!node || !anyName) return std::nullopt;
    return TextOf(block, *node);
}
