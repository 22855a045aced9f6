/*
 * Tests CImageCache with files written into a TempDir. DrawImage decodes a path on its first draw
 * and keeps the picture in m_images under that exact path string, and later draws come from
 * memory. DeleteAll empties the map, and a failed load leaves no entry, so the path is read again
 * next time. The last test calls DecodePictureFile directly to check which formats it accepts and
 * in what order.
 */
#include "gfx/image_cache.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "gfx/picture_loader.h"
#include "gfx/tga_reader.h"
#include "tests/gfx/picture_writers.h"
#include "tests/support/temp_dir.h"

namespace {

// The alpha goes into the top byte of the colour handed to TgaPixel.
std::string SolidTga(uint32_t rgb, int depth = 24, uint32_t alpha = 0) {
    TgaFile f;
    f.depth = depth;
    f.width = f.height = 2;
    for (int i = 0; i < 4; ++i) f.pixels += TgaPixel(rgb | alpha << 24, depth);
    return Encode(f);
}

std::string SolidBmp(uint32_t rgb) {
    BmpFile f;
    f.width = f.height = 2;
    f.pixels = BmpRows({{rgb, rgb}, {rgb, rgb}}, 24);
    return Encode(f);
}

class ImageCacheTest : public ::testing::Test {
protected:
    // Draws path at (0, 0) on a cleared surface; the colour of the top-left pixel after it.
    uint32_t Draw(const char* path) {
        // Each call uses a fresh 4 x 4 surface, so a draw that loads nothing returns 0.
        surface = Surface(4, 4);
        CDC dc(&surface, surface.Bounds());
        cache.DrawImage(&dc, path, 0, 0);
        return surface.Pixel(0, 0);
    }

    TempDir dir;
    CImageCache cache;
    Surface surface;
};

TEST_F(ImageCacheTest, ReadsAPathOnceAndKeepsIt) {
    dir.Write("pic.tga", SolidTga(0x112233));
    EXPECT_EQ(Draw("pic.tga"), 0x112233u);
    std::filesystem::remove(dir.Path() / "pic.tga");
    EXPECT_EQ(Draw("pic.tga"), 0x112233u);  // from memory: the file is gone
    ASSERT_NE(cache.FindImage("pic.tga"), nullptr);
    EXPECT_EQ(cache.FindImage("pic.tga")->Width(), 2);

    cache.DeleteAll();
    EXPECT_TRUE(cache.m_images.empty());
    EXPECT_EQ(cache.FindImage("pic.tga"), nullptr);
    // The entry is gone and so is the file, so nothing is drawn.
    EXPECT_EQ(Draw("pic.tga"), 0u);
}

TEST_F(ImageCacheTest, PathsDifferingInCaseOrSlashAreSeparateEntries) {
    // Each spelling finds the same file, and reads it on its own first draw.
    dir.Write("Pics/a.tga", SolidTga(0x000001));
    EXPECT_EQ(Draw("Pics/a.tga"), 0x000001u);
    // The file is rewritten before each new spelling. Only a spelling with no entry yet reads the
    // new content, which is why the first spelling still returns 0x000001.
    dir.Write("Pics/a.tga", SolidTga(0x000002));
    EXPECT_EQ(Draw("pics/A.TGA"), 0x000002u);
    dir.Write("Pics/a.tga", SolidTga(0x000003));
    EXPECT_EQ(Draw("Pics\\a.tga"), 0x000003u);
    EXPECT_EQ(Draw("Pics/a.tga"), 0x000001u);
    EXPECT_EQ(cache.m_images.size(), 3u);
}

TEST_F(ImageCacheTest, AFailedLoadIsNotKeptAndIsRetried) {
    // A missing file, an empty path, a null path and an undecodable file all draw nothing and add
    // no entry.
    EXPECT_EQ(Draw("later.bmp"), 0u);
    EXPECT_EQ(Draw(""), 0u);
    EXPECT_EQ(Draw(nullptr), 0u);
    dir.Write("junk.tga", "not a picture at all, just some words");
    EXPECT_EQ(Draw("junk.tga"), 0u);
    EXPECT_TRUE(cache.m_images.empty());

    dir.Write("later.bmp", SolidBmp(0x445566));
    EXPECT_EQ(Draw("later.bmp"), 0x445566u);
    EXPECT_EQ(cache.m_images.size(), 1u);
}

// Byte order puts 'B' before 'a' before 'b', and "a.tga" before "a.tga2". A leading byte above
// 0x7F sorts last only if bytes compare unsigned.
TEST_F(ImageCacheTest, KeysAreOrderedByUnsignedBytes) {
    for (const char* name : {"b.tga", "B.tga", "a.tga", "\xC3\xA9.tga", "a.tga2"})
        dir.Write(name, SolidTga(0x010101));
    for (const char* name : {"b.tga", "B.tga", "a.tga", "\xC3\xA9.tga", "a.tga2"}) Draw(name);
    std::vector<std::string> keys;
    for (const auto& [key, pic] : cache.m_images) keys.push_back(key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"B.tga", "a.tga", "a.tga2", "b.tga", "\xC3\xA9.tga"}));
}

TEST_F(ImageCacheTest, BmpIsDrawnOpaqueAndTgaWithAlpha) {
    // A 32-bit BMP's fourth bytes have no effect.
    BmpFile bmp32;
    bmp32.bitCount = 32;
    // A top byte of 0 would make the pixel clear if it were read as alpha, yet it must draw white.
    bmp32.pixels = Le32(0x00FFFFFF);
    dir.Write("x.bmp", Encode(bmp32));
    dir.Write("clear.tga", SolidTga(0xFFFFFF, 32, 0));
    dir.Write("half.tga", SolidTga(0xFFFFFF, 32, 128));

    surface = Surface(4, 4);
    CDC dc(&surface, surface.Bounds());
    cache.DrawImage(&dc, "x.bmp", 0, 0);
    EXPECT_EQ(surface.Pixel(0, 0), 0xFFFFFFu);
    cache.DrawImage(&dc, "clear.tga", 1, 0);
    EXPECT_EQ(surface.Pixel(1, 0), 0u);
    cache.DrawImage(&dc, "half.tga", 2, 0);
    // 128 of white over black gives (255 * 128) >> 8 = 127.
    EXPECT_EQ(surface.Pixel(2, 0), 0x7F7F7Fu);
}

TEST(PictureLoader, TriesTgaFirstAndABmpNeverPassesAsTga) {
    const std::string bmp = SolidBmp(0x102030);
    EXPECT_FALSE(gfx::DecodeTga(Bytes(bmp)));  // its bytes 12 and 13 are a TGA width of 0
    std::optional<CPicture> fromBmp = DecodePictureFile(Bytes(bmp));
    ASSERT_TRUE(fromBmp);
    EXPECT_EQ(fromBmp->Colour(1, 1), 0x102030u);

    std::optional<CPicture> fromTga = DecodePictureFile(Bytes(SolidTga(0x405060, 32, 9)));
    ASSERT_TRUE(fromTga);
    EXPECT_TRUE(fromTga->HasAlpha());
    EXPECT_EQ(fromTga->Alpha(0, 0), 9);

    // 64 bytes of 0x7F must be accepted by neither format.
    EXPECT_FALSE(DecodePictureFile(Bytes(std::string(64, '\x7F'))));
}

}  // namespace
