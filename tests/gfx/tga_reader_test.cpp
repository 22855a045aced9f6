/*
 * Tests gfx::DecodeTga on files built with the picture_writers encoders. Tga fills the common
 * TgaFile fields, and ExpectDecodes decodes each case and compares every pixel, top row first,
 * with the expected colours. The groups cover origins and row directions, depths and colour maps,
 * alpha, run-length packets that cross rows, files that end early, and files the decoder must
 * refuse.
 */
#include "gfx/tga_reader.h"

#include <gtest/gtest.h>

#include "tests/gfx/picture_writers.h"

namespace {

// Five distinct 24-bit colours, so any misplaced pixel shows.
constexpr uint32_t A = 0x102030, B = 0x405060, C = 0x708090, D = 0xA0B0C0, E = 0xD0E0F0;

// Every other field keeps its TgaFile default: no id and no colour map.
TgaFile Tga(uint8_t type, int depth, int w, int h, std::string pixels, uint8_t descriptor = 0) {
    TgaFile f;
    f.type = type;
    f.depth = depth;
    f.width = w;
    f.height = h;
    f.pixels = std::move(pixels);
    f.descriptor = descriptor;
    return f;
}

struct Case {
    std::string name;
    std::string file;
    std::vector<uint32_t> colours;  // top row first
};

// ASSERT_TRUE ends the whole call at the first case that fails to decode.
void ExpectDecodes(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<CPicture> pic = gfx::DecodeTga(Bytes(c.file));
        ASSERT_TRUE(pic);
        EXPECT_EQ(Colours(*pic), c.colours);
    }
}

// A wide row of varied colours, so that whole vectors of pixels convert at once.
std::vector<uint32_t> WideRow() {
    std::vector<uint32_t> row;
    // Shifting right by 8 keeps each value within 24 bits, so it survives the 24-bit round trip.
    for (uint32_t i = 0; i < 37; ++i) row.push_back((i * 0x9E3779B1u) >> 8);
    return row;
}

TEST(TgaReader, OriginsAndRowDirections) {
    ExpectDecodes({
        {"bottom row first", Encode(Tga(2, 24, 2, 2, TgaPixels({C, D, A, B}, 24))), {A, B, C, D}},
        {"top row first",
         Encode(Tga(2, 24, 2, 2, TgaPixels({A, B, C, D}, 24), 0x20)),
         {A, B, C, D}},
        {"right to left",
         Encode(Tga(2, 24, 2, 2, TgaPixels({D, C, B, A}, 24), 0x10)),
         {A, B, C, D}},
        {"top first, right to left",
         Encode(Tga(2, 24, 2, 2, TgaPixels({B, A, D, C}, 24), 0x30)),
         {A, B, C, D}},
    });
}

TEST(TgaReader, DepthsAndColourMaps) {
    // Each 5-bit field is shifted left by 3: 0x7C00 has red 31, giving 0xF80000; 0x4210 has 16 in
    // each field, giving 0x808080; the top bit of 0x83E0 is ignored.
    const std::vector<uint32_t> raw16 = {0x7C00, 0x83E0, 0x001F, 0x4210};
    const std::vector<uint32_t> rgb16 = {0xF80000, 0x00F800, 0x0000F8, 0x808080};

    // Index 5 lies past the three map entries and reads as 0.
    TgaFile mapped = Tga(1, 8, 4, 1, TgaPixels({0, 1, 2, 5}, 8), 0x20);
    mapped.colourMapType = 1;
    mapped.colourMap = {A, B, C};
    mapped.colourMapEntryBits = 32;  // not consulted: entries are 3 bytes
    TgaFile grey = Tga(3, 8, 3, 1, TgaPixels({0, 0x40, 0xFF}, 8));
    grey.colourMapType = 1;  // read, then replaced by grey levels
    grey.colourMap = {A, B};
    TgaFile withId = Tga(2, 24, 1, 1, TgaPixel(E, 24));
    withId.id = "hello";
    // Depth 8 with type 2 and no map gives black for every index.
    TgaFile noMap = Tga(2, 8, 2, 1, TgaPixels({0, 9}, 8));

    ExpectDecodes({
        {"16 bits", Encode(Tga(2, 16, 4, 1, TgaPixels(raw16, 16))), rgb16},
        {"15 bits", Encode(Tga(2, 15, 4, 1, TgaPixels(raw16, 15))), rgb16},
        {"24 bits, wide", Encode(Tga(2, 24, 37, 1, TgaPixels(WideRow(), 24))), WideRow()},
        {"colour map, short", Encode(mapped), {A, B, C, 0}},
        {"grey", Encode(grey), {0, 0x404040, 0xFFFFFF}},
        {"identification skipped", Encode(withId), {E}},
        {"8 bits without a map", Encode(noMap), {0, 0}},
    });
}

TEST(TgaReader, ThirtyTwoBitsCarryAlpha) {
    std::optional<CPicture> pic = gfx::DecodeTga(Bytes(Encode(
        Tga(2, 32, 3, 1, TgaPixels({0x00000000 | A, 0x80000000 | B, 0xFF000000 | C}, 32), 0x20))));
    ASSERT_TRUE(pic);
    EXPECT_TRUE(pic->HasAlpha());
    EXPECT_EQ(Colours(*pic), (std::vector<uint32_t>{A, B, C}));
    EXPECT_EQ(pic->Alpha(0, 0), 0);
    EXPECT_EQ(pic->Alpha(1, 0), 0x80);
    EXPECT_EQ(pic->Alpha(2, 0), 0xFF);

    // A 24-bit picture reports no alpha.
    std::optional<CPicture> opaque =
        gfx::DecodeTga(Bytes(Encode(Tga(2, 24, 1, 1, TgaPixel(A, 24)))));
    ASSERT_TRUE(opaque);
    EXPECT_FALSE(opaque->HasAlpha());
}

TEST(TgaReader, RunLengthPacketsCrossRows) {
    // Type 9: a run of three index-1 pixels, then literal index 0, fills 2 x 2 as B, B, B, A.
    TgaFile mapped = Tga(9, 8, 2, 2, TgaRun(3, 1, 8) + TgaLiteral({0}, 8), 0x20);
    mapped.colourMapType = 1;
    mapped.colourMap = {A, B};

    // A 4-pixel run fills the 3-wide first row and one pixel of the next; with bottom-first
    // storage, literal A, B, C and run D make the bottom row A, B and the top row C, D; reversed
    // rows turn the stored second row A, B, C into C, B, A.
    ExpectDecodes({
        {"run crosses",
         Encode(Tga(10, 24, 3, 2, TgaRun(4, A, 24) + TgaLiteral({B, C}, 24), 0x20)),
         {A, A, A, A, B, C}},
        {"literal crosses, bottom first",
         Encode(Tga(10, 32, 2, 2, TgaLiteral({A, B, C}, 32) + TgaRun(1, D, 32))),
         {C, D, A, B}},
        {"crosses, right to left",
         Encode(Tga(10, 24, 3, 2, TgaRun(4, A, 24) + TgaLiteral({B, C}, 24), 0x30)),
         {A, A, A, C, B, A}},
        {"colour-mapped", Encode(mapped), {B, B, B, A}},
        {"grey", Encode(Tga(11, 8, 2, 1, TgaRun(2, 0x33, 8), 0x20)), {0x333333, 0x333333}},
        {"16 bits", Encode(Tga(10, 16, 1, 1, TgaRun(1, 0x7C00, 16))), {0xF80000}},
    });
}

TEST(TgaReader, FileEndingInsideTheLastRowStillReads) {
    // 27 bytes: 21 keeps 7 pixels (one of the last row), 18 keeps exactly two rows, and missing
    // pixels read as 0.
    const std::string rows = TgaPixels({A, B, C, D, E, A, B, C, D}, 24);  // 3 x 3, top first
    const std::string rle = TgaRun(3, A, 24) + TgaRun(3, B, 24) + TgaLiteral({C}, 24);

    // Bottom-first 3 x 2 with 12 bytes: the stored bottom row is A, B, C and the top row gets only
    // D.
    ExpectDecodes({
        {"one pixel of the last row",
         Encode(Tga(2, 24, 3, 3, rows.substr(0, 21), 0x20)),
         {A, B, C, D, E, A, B, 0, 0}},
        {"no byte of the last row",
         Encode(Tga(2, 24, 3, 3, rows.substr(0, 18), 0x20)),
         {A, B, C, D, E, A, 0, 0, 0}},
        {"bottom row first", Encode(Tga(2, 24, 3, 2, rows.substr(0, 12))), {D, 0, 0, A, B, C}},
        {"run-length", Encode(Tga(10, 24, 3, 3, rle, 0x20)), {A, A, A, B, B, B, C, 0, 0}},
    });

    // Missing pixels of a 32-bit picture are black and opaque.
    std::optional<CPicture> pic = gfx::DecodeTga(Bytes(Encode(Tga(2, 32, 2, 1, TgaPixel(A, 32)))));
    ASSERT_TRUE(pic);
    // The unfilled second pixel: colour 0 and alpha 255.
    EXPECT_EQ(pic->Colour(1, 0), 0u);
    EXPECT_EQ(pic->Alpha(1, 0), 255);
}

TEST(TgaReader, RefusesWhatItCannotRead) {
    const std::string rows = TgaPixels({A, B, C, D, E, A}, 24);  // 3 x 2
    // Starts from a valid 1 x 1 24-bit file and applies one change.
    auto with = [](auto change) {
        TgaFile f = Tga(2, 24, 1, 1, TgaPixel(A, 24));
        change(f);
        return Encode(f);
    };
    TgaFile mapCut = Tga(1, 24, 1, 1, "");
    mapCut.colourMapType = 1;
    mapCut.colourMap = {A, B};
    std::string mapCutFile = Encode(mapCut);
    // 18 header bytes plus 6 map bytes and no pixels; dropping the last byte cuts the map short.
    mapCutFile.pop_back();

    // The header alone is 18 bytes, so 17 is one short; 4097 x 4097 is 16785409, above 16777216; 6
    // bytes fill only 2 of the first stored row's 3 pixels, which is refused, unlike a short last
    // row.
    const std::pair<const char*, std::string> files[] = {
        {"17 bytes", with([](TgaFile&) {}).substr(0, 17)},
        {"type 0", with([](TgaFile& f) { f.type = 0; })},
        {"type 4", with([](TgaFile& f) { f.type = 4; })},
        {"type 32", with([](TgaFile& f) { f.type = 32; })},
        {"width 0", with([](TgaFile& f) { f.width = 0; })},
        {"height 0", with([](TgaFile& f) { f.height = 0; })},
        {"depth 0", with([](TgaFile& f) { f.depth = 0; })},
        {"depth 7", with([](TgaFile& f) { f.depth = 7; })},
        {"depth 31", with([](TgaFile& f) { f.depth = 31; })},
        {"map length 257", with([](TgaFile& f) { f.colourMapLength = 257; })},
        {"width over 16384", with([](TgaFile& f) { f.width = 16385; })},
        {"over 16 Mi pixels", with([](TgaFile& f) { f.width = f.height = 4097; })},
        {"ends inside an earlier row", Encode(Tga(2, 24, 3, 2, rows.substr(0, 6)))},
        {"run-length ends inside an earlier row", Encode(Tga(10, 24, 3, 2, TgaRun(2, A, 24)))},
        {"colour map cut short", mapCutFile},
    };
    for (const auto& [name, file] : files) {
        SCOPED_TRACE(name);
        // Each file must give no picture at all.
        EXPECT_FALSE(gfx::DecodeTga(Bytes(file)));
    }
}

}  // namespace
