// Outline files from masks and back: the rectangles cover exactly the mask, in bands, and the
// launcher's own region reader accepts what skintool writes.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "gfx/region_file.h"
#include "tests/support/temp_dir.h"
#include "tools/commands.h"
#include "tools/outline_data.h"
#include "tools/png_io.h"

namespace {

using skin::Mask;

// Builds a w × h mask that is 1 inside the ellipse filling the frame, less a hole 8 pixels wide
// and 6 high at its centre.
Mask EllipseWithHole(int w, int h) {
    Mask m{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // dx and dy scale each pixel's centre to −1 to 1 across the frame, so dx² + dy² ≤ 1 is
            // inside the ellipse.
            const double dx = (x + 0.5 - w / 2.0) / (w / 2.0), dy = (y + 0.5 - h / 2.0) / (h / 2.0);
            // For 64 × 48, the hole covers x 28 to 35 and y 21 to 26.
            const bool hole = x >= w / 2 - 4 && x < w / 2 + 4 && y >= h / 2 - 3 && y < h / 2 + 3;
            m.inside[y * w + x] = dx * dx + dy * dy <= 1 && !hole;
        }
    return m;
}

TEST(Outline, RectanglesCoverExactlyTheMaskInBands) {
    const Mask mask = EllipseWithHole(64, 48);
    const std::vector<CRect> rects = skin::MaskToRects(mask);

    // Painting the rectangles back must give the mask bit for bit.
    EXPECT_EQ(skin::RectsToMask(rects, 64, 48).inside, mask.inside);
    // At most two runs a row (the hole splits one), joined where rows repeat.
    EXPECT_LE(rects.size(), 2u * 48);
    // Every pair is checked: no two rectangles may share a pixel.
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_TRUE(rects[i].Intersect(rects[j]).IsEmpty()) << i << " overlaps " << j;

    // Rows with the same runs become one rectangle: a plain L shape is two.
    Mask l{100, 80, std::vector<uint8_t>(100 * 80)};
    // Rows 0 to 49 are 100 pixels wide and rows 50 to 79 are 60 wide.
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < (y < 50 ? 100 : 60); ++x) l.inside[y * 100 + x] = 1;
    // The expected values read as left, top, right, bottom with right and bottom exclusive: {0,
    // 50, 60, 80} covers rows 50 to 79.
    EXPECT_EQ(skin::MaskToRects(l), (std::vector<CRect>{{0, 0, 100, 50}, {0, 50, 60, 80}}));
}

TEST(Outline, TheLaunchersReaderTakesTheFileAsWritten) {
    const std::vector<CRect> rects = {{0, 0, 100, 50}, {0, 50, 60, 80}};
    const std::string file = skin::EncodeOutlineFile(rects);
    // 4-byte prefix + 32-byte header + 16 bytes for each of the two rectangles = 68.
    ASSERT_EQ(file.size(), 4u + 32 + 16 * 2);
    EXPECT_EQ(static_cast<uint8_t>(file[0]), 64);  // N = 32 + 16 * 2

    // The reader gets the block after the 4-byte prefix.
    const std::vector<uint8_t> block(file.begin() + 4, file.end());
    const std::optional<Region> region = CreateRegionFromData(block);
    ASSERT_TRUE(region);
    EXPECT_EQ(region->rects, rects);
}

class RgnCommand : public ::testing::Test {
protected:
    int Run(const skin::Args& args) {
        out.str({});
        err.str({});
        return skin::RunSkintool(args, out, err);
    }
    // ASSERT in a void helper returns only from the helper; the test goes on.
    void WritePicture(const std::string& name, const skin::RgbaImage& image) {
        std::string error;
        ASSERT_TRUE(skin::WritePng(name, image, &error)) << error;
    }
    // Draws an outline back into a picture with skintool and reads it as a mask: opaque white is
    // inside and fully transparent is outside, and any other pixel fails the test.
    Mask DrawnBack(const std::string& rgn, int w, int h) {
        EXPECT_EQ(Run({"rgn", "--draw", rgn, "back.png", std::to_string(w), std::to_string(h)}), 0)
            << err.str();
        std::string error;
        std::optional<skin::RgbaImage> back = skin::ReadPng("back.png", &error);
        Mask m{w, h, {}};
        // On a read failure, the returned mask has no pixels, so the caller's comparison fails
        // too.
        if (!back) {
            ADD_FAILURE() << error;
            return m;
        }
        EXPECT_EQ(back->width, w);
        for (int i = 0; i < w * h; ++i) {
            // Four bytes a pixel, in RGBA order.
            const uint8_t* p = &back->rgba[i * 4];
            EXPECT_TRUE(p[3] == 0 || (p[0] == 255 && p[1] == 255 && p[2] == 255 && p[3] == 255));
            m.inside.push_back(p[3] == 255);
        }
        return m;
    }

    TempDir dir;
    std::ostringstream out, err;
};

TEST_F(RgnCommand, RoundTripsAnAlphaMaskAndAColourKeyedMask) {
    const Mask mask = EllipseWithHole(64, 48);
    skin::RgbaImage alpha{64, 48, std::vector<uint8_t>(64 * 48 * 4)};
    skin::RgbaImage keyed = alpha;
    for (int i = 0; i < 64 * 48; ++i) {
        // Alpha: soft values either side of the threshold. Keyed: magenta is outside.
        alpha.rgba[i * 4 + 3] = mask.inside[i] ? 128 : 127;
        const uint8_t key[4] = {0xFF, 0x00, 0xFF, 255}, ink[4] = {0x10, 0x20, 0x30, 0};
        // Inside pixels get ink with alpha 0, so only the colour key, not alpha, can make the
        // keyed mask come out right.
        std::copy_n(mask.inside[i] ? ink : key, 4, &keyed.rgba[i * 4]);
    }
    WritePicture("alpha.png", alpha);
    WritePicture("keyed.png", keyed);

    ASSERT_EQ(Run({"rgn", "alpha.png", "alpha.rgn"}), 0) << err.str();
    EXPECT_NE(out.str().find("rectangles"), std::string::npos);
    EXPECT_EQ(DrawnBack("alpha.rgn", 64, 48).inside, mask.inside);

    // FF00FF names magenta as the colour that lies outside.
    ASSERT_EQ(Run({"rgn", "keyed.png", "keyed.rgn", "--colour-key", "FF00FF"}), 0) << err.str();
    EXPECT_EQ(DrawnBack("keyed.rgn", 64, 48).inside, mask.inside);
}

TEST_F(RgnCommand, ErrorsNameTheFile) {
    // A GIF signature is refused, and no output file is created.
    dir.Write("fake.png", "GIF89a not a png");
    EXPECT_EQ(Run({"rgn", "fake.png", "out.rgn"}), 1);
    EXPECT_NE(err.str().find("fake.png: not a PNG"), std::string::npos) << err.str();
    EXPECT_FALSE(dir.Exists("out.rgn"));

    // Two rectangles announced, room for one: region creation rejects it.
    std::string bad = skin::EncodeOutlineFile({{0, 0, 10, 10}});
    // The count at offset 12 now says 2, but only one 16-byte rectangle follows.
    bad[4 + 8] = 2;
    dir.Write("bad.rgn", bad);
    EXPECT_EQ(Run({"rgn", "--draw", "bad.rgn", "bad.png"}), 1);
    EXPECT_NE(err.str().find("bad.rgn: region creation rejects"), std::string::npos) << err.str();

    // Exit 2 for usage errors: no output name, or a colour key that isn't hex digits.
    EXPECT_EQ(Run({"rgn", "a.png"}), 2);
    EXPECT_EQ(Run({"rgn", "a.png", "b.rgn", "--colour-key", "red"}), 2);
}

}  // namespace
