/*
 * Drives gfx::DecodeBmp with files built by the BmpFile writer and Encode. It compares width,
 * height, the missing alpha plane and the decoded colours against expected values. The colours are
 * listed top row first. The cases cover every accepted bit count and compression, header sizes and
 * placement, RLE escapes, pixel data that stops early, and a list of files that must be refused.
 */
#include "gfx/bmp_reader.h"

#include <gtest/gtest.h>

#include "tests/gfx/picture_writers.h"

namespace {

using Rows = std::vector<std::vector<uint32_t>>;

// Distinct colours for palette entries.
uint32_t P(uint32_t i) { return (i * 37 & 0xFF) << 16 | (255 - i) << 8 | (i ^ 0x5A); }
// The first n entries from P, used both to write a palette and to predict decoded colours.
std::vector<uint32_t> Pal(int n) {
    std::vector<uint32_t> p;
    for (int i = 0; i < n; ++i) p.push_back(P(i));
    return p;
}
// Rows of indexes (or colours, with no palette) as the colours a picture should show.
std::vector<uint32_t> Through(const Rows& rows, const std::vector<uint32_t>& palette = {}) {
    std::vector<uint32_t> out;
    // Flattens rows in order, so the result is top row first and has width times height entries.
    for (const auto& row : rows)
        for (uint32_t v : row) out.push_back(palette.empty() ? v : palette[v]);
    return out;
}

// colours must hold width times height entries, top row first, as Colours returns them.
struct Case {
    std::string name;
    std::string file;
    int width;
    int height;
    std::vector<uint32_t> colours;
};

// ASSERT_TRUE returns from this helper, so one file that fails to decode skips the cases after it.
void ExpectDecodes(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<CPicture> pic = gfx::DecodeBmp(Bytes(c.file));
        ASSERT_TRUE(pic);
        EXPECT_EQ(pic->Width(), c.width);
        EXPECT_EQ(pic->Height(), c.height);
        // No BMP case decodes to a picture with alpha, 32-bit files included.
        EXPECT_FALSE(pic->HasAlpha());
        EXPECT_EQ(Colours(*pic), c.colours);
    }
}

BmpFile Bmp(int bits, int w, int h, std::string pixels, std::vector<uint32_t> palette = {}) {
    BmpFile f;
    f.bitCount = bits;
    f.width = w;
    f.height = h;
    f.pixels = std::move(pixels);
    f.palette = std::move(palette);
    return f;
}

TEST(BmpReader, DecodesEveryBitCountUpright) {
    // Ten 1-bit pixels need a second byte that is only partly used.
    const Rows bits1 = {{1, 0, 1, 1, 0, 0, 1, 0, 1, 1}, {0, 1, 0, 0, 1, 1, 0, 1, 0, 0}};
    const Rows bits4 = {{0, 5, 15}, {9, 1, 2}};
    const Rows bits8 = {{0, 200, 255}, {17, 34, 51}};
    // In 5-5-5 each 5-bit field moves up by 3 with its low bits zero. 0x7C00 becomes 0xF80000,
    // 0x4210 becomes 0x808080, and the unused top bit of 0xFFFF gives 0xF8F8F8.
    const Rows raw16 = {{0x7C00, 0x03E0, 0x001F}, {0xFFFF, 0x0000, 0x4210}};
    const std::vector<uint32_t> rgb555 = {0xF80000, 0x00F800, 0x0000F8, 0xF8F8F8, 0, 0x808080};
    // With 5-6-5 masks, green moves up by 2. 0x07E0 gives 0x00FC00, and 0x0841 (fields 1, 2, 1)
    // gives 0x080808.
    const Rows raw565 = {{0xF800, 0x07E0, 0x001F}, {0xFFFF, 0x0841, 0}};
    // With 4-bit masks each field moves up by 4, so 0x0123 gives 0x102030. 0xF000 lies outside all
    // three masks and gives black.
    const Rows raw444 = {{0x0FFF, 0x0123, 0xF000}};
    const Rows rgb24 = {{0x010203, 0x040506, 0x070809}, {0xFFFFFF, 0, 0x800000}};
    Rows wide24(2);
    // 29 pixels make 87-byte rows, padded by one byte. The product only spreads colours over 24
    // bits.
    for (uint32_t i = 0; i < 58; ++i) wide24[i / 29].push_back((i * 0x9E3779B1u) >> 8);
    // The fourth bytes differ, yet every pixel must decode to rgb32.
    const Rows raw32 = {{0xFF010203, 0x12040506}, {0x00070809, 0xAB0A0B0C}};
    const std::vector<uint32_t> rgb32 = {0x010203, 0x040506, 0x070809, 0x0A0B0C};
    const std::vector<uint32_t> pal2 = {0x112233, 0xAABBCC};

    BmpFile bitfields565 = Bmp(16, 3, 2, BmpRows(raw565, 16));
    bitfields565.compression = 3;
    bitfields565.masks = {0xF800, 0x07E0, 0x001F};
    BmpFile bitfields444 = Bmp(16, 3, 1, BmpRows(raw444, 16));
    bitfields444.compression = 3;
    bitfields444.masks = {0x0F00, 0x00F0, 0x000F};
    BmpFile other16 = Bmp(16, 3, 2, BmpRows(raw16, 16));
    other16.compression = 5;  // not bit fields: 5-5-5
    BmpFile fields32 = Bmp(32, 2, 2, BmpRows(raw32, 32));
    fields32.compression = 3;  // masks are neither read nor applied
    // With a zero data offset, the pixels sit where the header ends, so reading mask words here
    // would shift every pixel.
    fields32.dataOffset = 0;

    ExpectDecodes({
        {"1 bit", Encode(Bmp(1, 10, 2, BmpRows(bits1, 1), pal2)), 10, 2, Through(bits1, pal2)},
        {"4 bits", Encode(Bmp(4, 3, 2, BmpRows(bits4, 4), Pal(16))), 3, 2, Through(bits4, Pal(16))},
        {"8 bits", Encode(Bmp(8, 3, 2, BmpRows(bits8, 8), Pal(256))), 3, 2,
         Through(bits8, Pal(256))},
        {"16 bits 5-5-5", Encode(Bmp(16, 3, 2, BmpRows(raw16, 16))), 3, 2, rgb555},
        {"16 bits, other compression", Encode(other16), 3, 2, rgb555},
        {"16 bits 5-6-5 fields",
         Encode(bitfields565),
         3,
         2,
         {0xF80000, 0x00FC00, 0x0000F8, 0xF8FCF8, 0x080808, 0}},
        {"16 bits 4-4-4 fields", Encode(bitfields444), 3, 1, {0xF0F0F0, 0x102030, 0}},
        {"24 bits", Encode(Bmp(24, 3, 2, BmpRows(rgb24, 24))), 3, 2, Through(rgb24)},
        {"24 bits, wide", Encode(Bmp(24, 29, 2, BmpRows(wide24, 24))), 29, 2, Through(wide24)},
        {"32 bits, fourth byte ignored", Encode(Bmp(32, 2, 2, BmpRows(raw32, 32))), 2, 2, rgb32},
        {"32 bits with bit fields", Encode(fields32), 2, 2, rgb32},
    });
}

TEST(BmpReader, HeaderFormsAndPlacement) {
    const Rows rgb = {{0x010203, 0x040506, 0x070809}, {0xFFFFFF, 0, 0x800000}};
    const Rows idx = {{0, 255}, {7, 128}};

    // The true argument stores the top row first. The negative height must still give the same
    // top-first colours as an upright file.
    BmpFile topDown = Bmp(24, 3, -2, BmpRows(rgb, 24, true));
    BmpFile core = Bmp(8, 2, 2, BmpRows(idx, 8), Pal(256));
    // A 12-byte header, as used with the 3-byte palette entries noted below.
    core.headerSize = 12;
    core.dataOffset = 0;  // pixels right after 3-byte palette entries
    BmpFile os2 = Bmp(24, 3, 2, BmpRows(rgb, 24));
    os2.headerSize = 64;
    os2.dataOffset = 0;
    BmpFile v4 = Bmp(24, 3, 2, BmpRows(rgb, 24));
    v4.headerSize = 108;
    // 108-byte headers are refused with an image size of 0. Two rows of 3 pixels take 9 bytes
    // each, padded to 12, which gives 24.
    v4.sizeImage = 2 * 12;
    BmpFile bare = Bmp(24, 3, 2, BmpRows(rgb, 24));
    // The file then begins directly with the info header.
    bare.fileHeader = false;
    BmpFile manyColours = Bmp(8, 2, 2, BmpRows(idx, 8), Pal(300));
    manyColours.colourCount = 300;  // entries past 256 are passed over
    manyColours.dataOffset = 0;
    BmpFile fewColours = Bmp(8, 2, 2, BmpRows(idx, 8), Pal(8));
    fewColours.colourCount = 8;  // the rest of the palette is black

    ExpectDecodes({
        {"negative height", Encode(topDown), 3, 2, Through(rgb)},
        {"core header", Encode(core), 2, 2, Through(idx, Pal(256))},
        {"64-byte header", Encode(os2), 3, 2, Through(rgb)},
        {"108-byte header, plain", Encode(v4), 3, 2, Through(rgb)},
        {"no file header", Encode(bare), 3, 2, Through(rgb)},
        {"colour count above 256", Encode(manyColours), 2, 2, Through(idx, Pal(256))},
        {"colour count below 256", Encode(fewColours), 2, 2, {P(0), 0, P(7), 0}},
    });
}

TEST(BmpReader, PaletteIsKeptWithThePicture) {
    // With 5 listed colours at 4 bits, Palette() must hold all 16 entries, the last 11 zero.
    BmpFile f = Bmp(4, 2, 1, BmpRows({{3, 4}}, 4), Pal(5));
    f.colourCount = 5;
    std::optional<CPicture> pic = gfx::DecodeBmp(Bytes(Encode(f)));
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->BitsPerPixel(), 4);
    std::vector<uint32_t> expected = Pal(5);
    expected.resize(16, 0);
    EXPECT_EQ(pic->Palette(), expected);
}

// Turns each int into one raw byte, so 250 and 255 land as bytes above 127.
std::string Rle(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s += static_cast<char>(b);
    return s;
}

TEST(BmpReader, RunLengthEscapes) {
    // RLE8, 6 x 4, stored bottom row first.
    BmpFile rle8 = Bmp(8, 6, 4, Rle({3,  1,              // run: three of index 1
                                     0,  3, 2, 3, 4, 0,  // absolute 2, 3, 4, padded to 16 bits
                                     0,  0,              // end of line
                                     0,  2, 2, 1,        // delta: right 2, up 1 (row 1 is skipped)
                                     10, 5,              // run cut at the right edge
                                     0,  0,              // end of line
                                     0,  4, 6, 7, 8, 9,  // absolute, even
                                     0,  1,              // end of bitmap
                                     2,  11}),           // never read
                       Pal(256));
    // Rows never written keep index 0, whose colour is P(0), not black. The delta leaves the
    // second row from the bottom that way.
    rle8.compression = 1;
    // RLE4, 6 x 2.
    BmpFile rle4 = Bmp(4, 6, 2,
                       Rle({0, 5, 0x12, 0x34, 0x50, 0,  // absolute 1..5, padded to 16 bits
                            1, 0x60,                    // run: one of 6
                            0, 0,                       // end of line
                            0, 2, 1, 0,                 // delta: right 1
                            4, 0x78,                    // run alternating 7 and 8
                            0, 1}),
                       Pal(16));
    // Compression 2 is RLE4: a run of 0x78 alternates its high and low nibbles, and an absolute
    // run of 5 packs its nibbles into 3 bytes.
    rle4.compression = 2;
    // Runs and deltas that leave the picture write nothing.
    BmpFile outside =
        Bmp(8, 3, 2, Rle({0,   2, 250, 0,                // delta past the right edge
                          255, 3, 0,   3, 4, 4,   4, 0,  // a run and an absolute run there
                          0,   0, 0,   2, 0, 250,        // next row, then delta past the top
                          255, 5}),
            Pal(256));
    // The data ends without an end-of-bitmap escape, and the picture still decodes.
    outside.compression = 1;
    // A file that ends inside an absolute run keeps the pixels it has.
    BmpFile cut = Bmp(8, 4, 1, Rle({0, 4, 9, 8}), Pal(256));
    // The absolute run asks for four pixels but only two follow, and the data ends there with no
    // end marker.
    cut.compression = 1;
    // A top-down RLE picture is turned upright like any other.
    BmpFile topDown = Bmp(8, 1, 2, Rle({1, 3, 0, 0, 1, 4, 0, 1}), Pal(256));
    topDown.compression = 1;
    // The first decoded row lands on top, so 3 sits above 4.
    topDown.height = -2;

    auto p = [](const Rows& rows) { return Through(rows, Pal(256)); };
    ExpectDecodes({
        {"RLE8", Encode(rle8), 6, 4,
         p({{6, 7, 8, 9, 0, 0}, {0, 0, 5, 5, 5, 5}, {0, 0, 0, 0, 0, 0}, {1, 1, 1, 2, 3, 4}})},
        {"RLE4", Encode(rle4), 6, 2, Through({{0, 7, 8, 7, 8, 0}, {1, 2, 3, 4, 5, 6}}, Pal(16))},
        {"outside", Encode(outside), 3, 2, p({{0, 0, 0}, {0, 0, 0}})},
        {"cut absolute run", Encode(cut), 4, 1, p({{9, 8, 0, 0}})},
        {"top-down RLE", Encode(topDown), 1, 2, p({{3}, {4}})},
    });
}

TEST(BmpReader, MissingPixelsAreIndexZeroOrBlack) {
    const Rows rgb = {{0x111111, 0x222222}, {0x333333, 0x444444}, {0x555555, 0x666666}};
    // Rows of 2 pixels take 6 bytes, padded to 8. The first stored row is the bottom one.
    std::string stored = BmpRows(rgb, 24);
    const Rows idx = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    // Stored 8-bit rows are 4 bytes, so 6 bytes give the whole bottom row and the first two pixels
    // of the top row. Missing indexed pixels are index 0, which shows as P(0).
    std::string stored8 = BmpRows(idx, 8);
    BmpFile beyond = Bmp(24, 2, 3, "");
    // The offset lies far past the end of the file, so no pixel data is read at all and every
    // pixel comes out black.
    beyond.dataOffset = 100000;

    ExpectDecodes({
        {"24 bits, one row",
         Encode(Bmp(24, 2, 3, stored.substr(0, 8))),
         2,
         3,
         {0, 0, 0, 0, 0x555555, 0x666666}},
        {"8 bits, row and a half", Encode(Bmp(8, 4, 2, stored8.substr(0, 6), Pal(256))), 4, 2,
         Through({{1, 2, 0, 0}, {5, 6, 7, 8}}, Pal(256))},
        {"data offset past the end", Encode(beyond), 2, 3, std::vector<uint32_t>(6, 0)},
    });
}

TEST(BmpReader, RefusesWhatItCannotRead) {
    auto with = [](auto change) {
        // The base file is 24-bit 2 x 2 with two zeroed 8-byte rows. Each case changes one thing
        // about it.
        BmpFile f = Bmp(24, 2, 2, std::string(16, '\0'));
        change(f);
        return Encode(f);
    };
    const std::string plain = with([](BmpFile&) {});
    // The cases include unsupported bit counts, compressions that do not fit the bit count, sizes
    // outside the limits, unsupported header sizes and fields a 108-byte header may not carry. For
    // "over 16 Mi pixels", 4097 * 4097 = 16,785,409, just above 16,777,216.
    const std::pair<const char*, std::string> files[] = {
        {"13 bytes", plain.substr(0, 13)},
        {"header cut short", plain.substr(0, 14 + 39)},
        {"bit count 2", with([](BmpFile& f) { f.bitCount = 2; })},
        {"bit count 0", with([](BmpFile& f) { f.bitCount = 0; })},
        {"bit count 48", with([](BmpFile& f) { f.bitCount = 48; })},
        {"24 bits RLE", with([](BmpFile& f) { f.compression = 1; })},
        {"32 bits RLE4", with([](BmpFile& f) { f.bitCount = 32, f.compression = 2; })},
        {"8 bits bit fields", with([](BmpFile& f) { f.bitCount = 8, f.compression = 3; })},
        {"4 bits compression 4", with([](BmpFile& f) { f.bitCount = 4, f.compression = 4; })},
        {"width 0", with([](BmpFile& f) { f.width = 0; })},
        {"height 0", with([](BmpFile& f) { f.height = 0; })},
        {"negative width", with([](BmpFile& f) { f.width = -2; })},
        {"width over 16384", with([](BmpFile& f) { f.width = 16385; })},
        {"height under -16384", with([](BmpFile& f) { f.height = -16385; })},
        {"over 16 Mi pixels", with([](BmpFile& f) { f.width = f.height = 4097; })},
        {"header size 20", with([](BmpFile& f) { f.headerSize = 20; })},
        {"header size 0", with([](BmpFile& f) { f.headerSize = 0; })},
        {"108 bytes, image size 0", with([](BmpFile& f) { f.headerSize = 108; })},
        {"108 bytes, two planes",
         with([](BmpFile& f) { f.headerSize = 108, f.sizeImage = 16, f.planes = 2; })},
        {"108 bytes, colour count",
         with([](BmpFile& f) { f.headerSize = 108, f.sizeImage = 16, f.colourCount = 1; })},
        {"108 bytes, sizes past 32 bits", with([](BmpFile& f) {
             // Rows of 0x7FFFFFFF pixels at 0xFFFF bits give sizes past 32 bits, and such a file
             // must be refused.
             f.headerSize = 108, f.width = f.height = 0x7FFFFFFF, f.bitCount = 0xFFFF;
         })},
        {"108 bytes, negative height",
         with([](BmpFile& f) { f.headerSize = 108, f.sizeImage = 16, f.height = -2; })},
    };
    for (const auto& [name, file] : files) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(gfx::DecodeBmp(Bytes(file)));
    }
    // The plain form of the last cases does read.
    EXPECT_TRUE(
        gfx::DecodeBmp(Bytes(with([](BmpFile& f) { f.headerSize = 108, f.sizeImage = 16; }))));
}

}  // namespace
