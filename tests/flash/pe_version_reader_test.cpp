/*
 * Tests two readers. QueryVersionString walks a serialized version-info tree along a backslash
 * path to a string value. ExtractVersionResource finds that tree inside a PE module's resource
 * section. Hand-built trees vary lengths, types, key case and table order, and prefixes of every
 * length check that nothing is read past the buffer. Modules built by the mingw-w64 tools are read
 * whole, cut short and patched at header and resource fields whose offsets LayoutOf computes, and
 * every damaged copy must yield an empty resource.
 */
#include "web/pe_version_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/flash/version_block_builder.h"

namespace {

using Bytes = std::vector<unsigned char>;
// The path of the value the installer reads. The table key 040904B0 is matched ignoring case.
constexpr const char* kQuery = "\\StringFileInfo\\040904B0\\ProductVersion";

// --- version resources built by hand -------------------------------------------------------

VersionNode& TableOf(VersionNode& info) { return info.children[0].children[0]; }

TEST(QueryVersionString, FindsTheValueThroughTheTree) {
    struct Case {
        const char* name;
        VersionNode info;
        std::optional<std::string> value;
    };
    // Only shortens the rows below.
    auto typical = [](const std::string& table, const std::u16string& value) {
        return TypicalVersionInfo(table, value);
    };
    VersionNode germanFirst = typical("040904B0", u"9,0,115,0");
    // A table from a second tree is inserted before the searched one, so the reader must skip a
    // table whose key does not match.
    germanFirst.children[0].children.insert(
        germanFirst.children[0].children.begin(),
        typical("040704B0", u"1,0,0,0").children[0].children[0]);
    VersionNode bytesLength = typical("040904B0", u"9,0,115,0");
    // "9,0,115,0" is 9 units plus a terminator, so 10 units or 20 bytes, and it must still read as
    // the same string.
    TableOf(bytesLength).children[1].valueLength = 20;  // some compilers count bytes
    VersionNode noValue = typical("040904B0", u"9,0,115,0");
    // A zero value length gives an empty string, not nullopt.
    TableOf(noValue).children[1].valueLength = 0;
    VersionNode binaryValue = typical("040904B0", u"9,0,115,0");
    // The type is marked binary, yet the value is still read as text.
    TableOf(binaryValue).children[1].type = 0;
    VersionNode textTypedValue = typical("040904B0", u"9,0,115,0");
    // The StringFileInfo node gets a value of its own, so the reader must step over it, padded, to
    // reach the tables.
    textTypedValue.children[0].value = {'a', 0, 'b', 0, 'c', 0};  // 3 units, children follow

    // A lone non-matching table gives nullopt, and each non-ASCII UTF-16 unit becomes one '?'.
    const Case cases[] = {
        {"typical", typical("040904B0", u"9,0,115,0"), "9,0,115,0"},
        {"key case ignored", typical("040904b0", u"10,0,22,87"), "10,0,22,87"},
        {"only a German table", typical("040704B0", u"9,0,115,0"), std::nullopt},
        {"German table first", germanFirst, "9,0,115,0"},
        {"non-ASCII text", typical("040904B0", u"9,\u00e9\u4e2d,1"), "9,??,1"},
        {"value length in bytes", bytesLength, "9,0,115,0"},
        {"value length 0", noValue, ""},
        {"binary type", binaryValue, "9,0,115,0"},
        {"text-typed value before the children", textTypedValue, "9,0,115,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QueryVersionString(Serialize(c.info), kQuery), c.value);
    }
}

TEST(QueryVersionString, SurvivesBrokenLengths) {
    struct Case {
        const char* name;
        VersionNode info;
        std::optional<std::string> value;
    };
    VersionNode zeroSibling = TypicalVersionInfo("040904B0", u"9,0,115,0");
    TableOf(zeroSibling).children[0].length = 0;  // CompanyName: no way past it
    VersionNode hugeSibling = TypicalVersionInfo("040904B0", u"9,0,115,0");
    TableOf(hugeSibling).children[0].length = 0xFFFF;  // swallows its parent's rest
    VersionNode shortRoot = TypicalVersionInfo("040904B0", u"9,0,115,0");
    shortRoot.length = 40;  // ends inside its own fixed part
    VersionNode hugeValue = TypicalVersionInfo("040904B0", u"9,0,115,0");
    hugeValue.valueLength = 0xFFFF;  // children would start past the end
    VersionNode unterminated =
        Node("ProductVersion", 1, {'9', 0, ',', 0, '1', 0});  // no terminator
    VersionNode table = Node("040904B0");
    table.children = {unterminated};
    VersionNode strings = Node("StringFileInfo");
    strings.children = {table};
    VersionNode root = Node("VS_VERSION_INFO", 0);
    root.children = {strings};

    const Case cases[] = {
        {"zero-length sibling", zeroSibling, std::nullopt},
        {"sibling longer than its parent", hugeSibling, std::nullopt},
        {"root shorter than its content", shortRoot, std::nullopt},
        {"value longer than the node", hugeValue, std::nullopt},
        {"text without terminator at the end", root, "9,1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QueryVersionString(Serialize(c.info), kQuery), c.value);
    }
    // Empty input gives nothing, and so does a query of just a backslash.
    EXPECT_EQ(QueryVersionString({}, kQuery), std::nullopt);
    EXPECT_EQ(QueryVersionString(Serialize(TypicalVersionInfo("040904B0", u"9")), "\\"),
              std::nullopt);
}

TEST(QueryVersionString, ATruncatedResourceGivesNothingOrAPrefix) {
    Bytes block = Serialize(TypicalVersionInfo("040904B0", u"9,0,115,0"));
    // Every shorter prefix is tried. Any result must be a prefix of the real value, so cuts may
    // shorten the text but never invent it.
    for (std::size_t size = 0; size < block.size(); ++size) {
        Bytes cut(block.begin(), block.begin() + size);
        std::optional<std::string> value = QueryVersionString(cut, kQuery);
        if (value) {
            EXPECT_TRUE(std::string("9,0,115,0").starts_with(*value)) << size;
        }
    }
}

// --- modules built by the mingw-w64 tools --------------------------------------------------

std::optional<Bytes> LoadFixture(const std::string& name) {
    // FLASH_FIXTURE_DIR is a compile definition naming the folder of built modules.
    std::ifstream in(std::string(FLASH_FIXTURE_DIR) + "/" + name, std::ios::binary);
    if (!in) return std::nullopt;
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::uint32_t U32At(const Bytes& b, std::size_t at) {
    // The value is read little-endian. The top byte is widened first, so shifting it by 24 does
    // not go through a signed int.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

void PutU32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

void PutU16(Bytes& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<unsigned char>(v);
    b[at + 1] = static_cast<unsigned char>(v >> 8);
}

// Where the headers and the resource tree of a well-formed module are.
struct Layout {
    std::size_t coff = 0;
    std::size_t optional = 0;
    std::size_t directories = 0;
    std::size_t resourceTree = 0;        // file offset of the root directory
    std::size_t nameDirectoryEntry = 0;  // the type directory's first entry
    std::size_t dataEntry = 0;
};

Layout LayoutOf(const Bytes& dll) {
    Layout l;
    // The value at 0x3C points at the 4-byte PE signature, and the COFF header follows it.
    l.coff = U32At(dll, 0x3C) + 4;
    // The optional header follows the 20-byte COFF header.
    l.optional = l.coff + 20;
    // Magic 0x20B marks PE32+, whose data directories start at 112 instead of 96.
    bool plus = (dll[l.optional] | dll[l.optional + 1] << 8) == 0x20B;
    l.directories = l.optional + (plus ? 112 : 96);
    // Directory entries take 8 bytes, so +16 is the third entry, the resource directory's RVA.
    std::uint32_t rva = U32At(dll, l.directories + 16);
    // The section table starts after the optional header, whose size is at COFF+16.
    std::size_t sections = l.optional + (dll[l.coff + 16] | dll[l.coff + 17] << 8);
    // Section headers take 40 bytes: VirtualSize at +8, VirtualAddress at +12, PointerToRawData at
    // +20.
    for (std::size_t s = sections;; s += 40) {
        std::uint32_t va = U32At(dll, s + 12);
        if (rva >= va && rva < va + U32At(dll, s + 8)) {
            // The file offset is the section's raw data offset plus the RVA's distance into the
            // section.
            l.resourceTree = U32At(dll, s + 20) + (rva - va);
            break;
        }
    }
    // The first entry of each directory sits after its 16-byte header. Its offset, at +20, has the
    // high bit set for a subdirectory, which is masked off.
    std::size_t typeDirectory = l.resourceTree + (U32At(dll, l.resourceTree + 20) & 0x7FFFFFFF);
    l.nameDirectoryEntry = typeDirectory + 16;
    std::size_t nameDirectory = l.resourceTree + (U32At(dll, typeDirectory + 20) & 0x7FFFFFFF);
    // The last step is a leaf, so its offset is used unmasked.
    l.dataEntry = l.resourceTree + U32At(dll, nameDirectory + 20);
    return l;
}

std::optional<std::string> ProductVersionOf(const Bytes& image) {
    // An empty block means the module has no usable version resource.
    Bytes block = ExtractVersionResource(image);
    if (block.empty()) return std::nullopt;
    return QueryVersionString(block, kQuery);
}

class PeFixture : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef FLASH_FIXTURES_PE32PLUS
        // Skipping in SetUp also skips the test body.
        GTEST_SKIP() << "x86_64-w64-mingw32-windres/-gcc not found: no test modules were built";
#endif
    }
    Bytes Load(const std::string& name) {
        auto bytes = LoadFixture(name);
        EXPECT_TRUE(bytes) << "missing test module " << name;
        return bytes.value_or(Bytes{});
    }
    std::vector<std::string> Modules() {
        std::vector<std::string> names = {"product_9_0_115_0_x64.dll"};
#ifdef FLASH_FIXTURES_PE32
        // The 32-bit module is listed only when it was built.
        names.push_back("product_9_0_115_0_x86.dll");
#endif
        return names;
    }
};

TEST_F(PeFixture, ReadsTheProductVersionOfModules) {
    struct Case {
        const char* module;
        std::optional<std::string> value;
    };
    std::vector<Case> cases = {
        {"product_9_0_115_0_x64.dll", "9,0,115,0"},
        {"product_10_0_22_87_x64.dll", "10,0,22,87"},
        {"no_us_table_x64.dll", std::nullopt},
        {"product_points_x64.dll", "9.0.124.0"},
    };
#ifdef FLASH_FIXTURES_PE32
    // Also checks PE32 headers, whose data directories start 16 bytes earlier.
    cases.push_back({"product_9_0_115_0_x86.dll", "9,0,115,0"});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        Bytes dll = Load(c.module);
        EXPECT_FALSE(ExtractVersionResource(dll).empty());
        EXPECT_EQ(ProductVersionOf(dll), c.value);
    }
}

TEST_F(PeFixture, ATruncatedModuleHasNoVersionResource) {
    for (const std::string& name : Modules()) {
        SCOPED_TRACE(name);
        Bytes dll = Load(name);
        Layout l = LayoutOf(dll);
        std::size_t dataEnd = l.resourceTree;  // any cut before the data's end loses it
        std::uint32_t dataRva = U32At(dll, l.dataEntry);
        std::uint32_t treeRva = U32At(dll, l.directories + 16);
        // The data's file end is tree offset + (data RVA − tree RVA) + size. A tree at 0x600 with
        // RVA 0x3000, and data at RVA 0x3100 of 0x300 bytes, ends at 0xA00.
        dataEnd += dataRva - treeRva + U32At(dll, l.dataEntry + 4);
        ASSERT_LE(dataEnd, dll.size());
        // Every cut before that end must lose the resource. ASSERT stops at the first size that
        // fails.
        for (std::size_t size = 0; size < dataEnd; ++size) {
            Bytes cut(dll.begin(), dll.begin() + size);
            ASSERT_TRUE(ExtractVersionResource(cut).empty()) << size;
        }
        // Exactly dataEnd bytes are enough to read the value.
        EXPECT_EQ(ProductVersionOf(Bytes(dll.begin(), dll.begin() + dataEnd)), "9,0,115,0");
    }
}

TEST_F(PeFixture, ACorruptedModuleHasNoVersionResource) {
    struct Case {
        const char* name;
        void (*corrupt)(Bytes&, const Layout&);
    };
    // Each case breaks one field that the extractor must check, from the DOS and PE headers
    // through the resource tree to the data entry.
    const Case cases[] = {
        {"DOS magic", [](Bytes& b, const Layout&) { b[1] = 'X'; }},
        {"PE header offset past the end",
         [](Bytes& b, const Layout&) { PutU32(b, 0x3C, 0xFFFFFFF0); }},
        {"PE header offset at the last bytes",
         [](Bytes& b, const Layout&) {
             // The offset lands 2 bytes before the end, so the 4-byte signature cannot fit.
             PutU32(b, 0x3C, static_cast<std::uint32_t>(b.size() - 2));
         }},
        {"PE signature", [](Bytes& b, const Layout& l) { b[l.coff - 2] = 'X'; }},
        {"optional header magic", [](Bytes& b, const Layout& l) { PutU16(b, l.optional, 0x30B); }},
        {"two data directories",
         [](Bytes& b, const Layout& l) { PutU32(b, l.directories - 4, 2); }},
        {"optional header too short", [](Bytes& b, const Layout& l) { PutU16(b, l.coff + 16, 0); }},
        {"no sections", [](Bytes& b, const Layout& l) { PutU16(b, l.coff + 2, 0); }},
        {"resource directory outside every section",
         [](Bytes& b, const Layout& l) { PutU32(b, l.directories + 16, 0xFFFFFF00); }},
        {"no version type", [](Bytes& b, const Layout& l) { PutU32(b, l.resourceTree + 16, 17); }},
        {"version type names data, not a directory",
         [](Bytes& b, const Layout& l) { b[l.resourceTree + 23] &= 0x7F; }},
        {"name level points back at the root",
         [](Bytes& b, const Layout& l) { PutU32(b, l.nameDirectoryEntry + 4, 0x80000000); }},
        {"directory offset past the end",
         [](Bytes& b, const Layout& l) { PutU32(b, l.nameDirectoryEntry + 4, 0xFFFFFFF0); }},
        {"data larger than the file",
         [](Bytes& b, const Layout& l) { PutU32(b, l.dataEntry + 4, 0x7FFFFFFF); }},
        {"data outside every section",
         [](Bytes& b, const Layout& l) { PutU32(b, l.dataEntry, 0xFFFFFF00); }},
        {"data of size 0", [](Bytes& b, const Layout& l) { PutU32(b, l.dataEntry + 4, 0); }},
    };
    for (const std::string& name : Modules()) {
        Bytes dll = Load(name);
        Layout layout = LayoutOf(dll);
        for (const Case& c : cases) {
            SCOPED_TRACE(name + ": " + c.name);
            // Each corruption is applied to a fresh copy, so every case tests one fault alone.
            Bytes bad = dll;
            c.corrupt(bad, layout);
            EXPECT_TRUE(ExtractVersionResource(bad).empty());
        }
    }
}

}  // namespace
