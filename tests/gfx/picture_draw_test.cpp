/*
 * Tests DrawPicture on a Canvas whose CDC records every rectangle it is asked to present. The
 * cases cover alpha blending, clipping to the clip box and the surface, and reporting only rows
 * whose pixels actually changed.
 */
#include "gfx/picture_draw.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// A picture every pixel of which is colour 0xRRGGBB with alpha a (no alpha plane when
// alpha is unset).
CPicture Solid(int w, int h, uint32_t rgb, std::optional<uint8_t> alpha = {}) {
    // Each pixel keeps its alpha in the top byte. The rows are written without checking that
    // Create succeeded.
    std::optional<CPicture> pic = CPicture::Create(w, h, 24, alpha.has_value());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pic->Row(y)[x] = rgb | uint32_t{alpha.value_or(0)} << 24;
    return std::move(*pic);
}

struct Canvas {
    explicit Canvas(int w, int h, uint32_t fill = 0) : surface(w, h) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) surface.Row(y)[x] = fill;
    }
    CDC Dc(CRect clip) {
        // Each presented rectangle is appended in order, so tests compare the exact list.
        return CDC(&surface, clip, [this](const CRect& r) { reports.push_back(r); });
    }
    CDC Dc() { return Dc(surface.Bounds()); }
    Surface surface;
    std::vector<CRect> reports;
};

TEST(DrawPicture, AlphaBlendsOverWhatIsThere) {
    struct Case {
        uint32_t src, dst;
        uint8_t alpha;
        uint32_t expected;
    } cases[] = {
        {0xFFFFFF, 0x000000, 128, 0x7F7F7F},  // white over black
        {0x000000, 0xFFFFFF, 128, 0x7E7E7E},  // black over white
        {0xFFFFFF, 0xFFFFFF, 128, 0xFEFEFE},  // white over white
        {0x123456, 0x654321, 0, 0x654321},    // clear leaves
        {0x123456, 0x654321, 255, 0x123456},  // opaque replaces
        {0x80FF00, 0x0080FF, 64, 0x209FBE},   // per channel: (s * 64 + d * 191) >> 8
    };
    // Black over white at 128 gives (255 * 127) >> 8 = 126, and white over white gives (255 * 255)
    // >> 8 = 254, so full white darkens.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        Canvas canvas(1, 1, c.dst);
        DrawPicture(canvas.Dc(), Solid(1, 1, c.src, c.alpha), 0, 0);
        EXPECT_EQ(canvas.surface.Pixel(0, 0), c.expected);
    }
}

TEST(DrawPicture, RepeatedHalfAlphaConvergesOnItsOwnResult) {
    Canvas canvas(2, 2);
    const CPicture white = Solid(2, 2, 0xFFFFFF, 128);
    std::vector<uint32_t> seen;
    for (int i = 0; i < 10; ++i) {
        DrawPicture(canvas.Dc(), white, 0, 0);
        seen.push_back(canvas.surface.Pixel(1, 1) & 0xFF);
    }
    // The second value is (255 * 128 + 127 * 127) >> 8 = 190. The values stop at 252 because (255
    // * 128 + 252 * 127) >> 8 = 252.
    EXPECT_EQ(seen, (std::vector<uint32_t>{127, 190, 221, 237, 245, 249, 251, 252, 252, 252}));
    // Once the pixels stop changing there is nothing to present.
    canvas.reports.clear();
    DrawPicture(canvas.Dc(), white, 0, 0);
    EXPECT_TRUE(canvas.reports.empty());
}

TEST(DrawPicture, OnlyTheClipBoxChanges) {
    struct Case {
        const char* name;
        CRect clip;
        // Rectangles are left, top, right, bottom with right and bottom exclusive. A 4 x 4 picture
        // at (2, 3) therefore gives {2, 3, 6, 7}.
        int x, y;
        CRect changed;  // empty: nothing
    } cases[] = {
        {"inside", {0, 0, 8, 8}, 2, 3, {2, 3, 6, 7}},
        {"partly outside the clip box", {1, 1, 6, 6}, -2, 4, {1, 4, 2, 6}},
        {"partly off the surface", {0, 0, 8, 8}, 6, -1, {6, 0, 8, 3}},
        {"right of the clip box", {1, 1, 6, 6}, 6, 1, {}},
        {"above the clip box", {1, 1, 6, 6}, 1, -3, {}},
        {"far right", {0, 0, 8, 8}, INT_MAX - 1, 0, {}},
        {"far left", {0, 0, 8, 8}, INT_MIN, INT_MIN, {}},
    };
    // An alpha plane of 255 everywhere must give the same pixels and reports as a picture with no
    // alpha plane.
    for (bool alpha : {false, true}) {
        const CPicture pic = alpha ? Solid(4, 4, 0x00FF00, 255) : Solid(4, 4, 0x00FF00);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (alpha ? ", alpha" : ", opaque"));
            Canvas canvas(8, 8, 0x000080);
            // In the far cases, x plus the picture width does not fit in an int, and nothing may
            // be drawn.
            DrawPicture(canvas.Dc(c.clip), pic, c.x, c.y);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    ASSERT_EQ(canvas.surface.Pixel(x, y),
                              c.changed.Contains({x, y}) ? 0x00FF00u : 0x000080u)
                        << x << "," << y;
            // A change must come as exactly one rectangle covering it, and no change as no report.
            if (c.changed.IsEmpty())
                EXPECT_TRUE(canvas.reports.empty());
            else
                EXPECT_EQ(canvas.reports, (std::vector<CRect>{c.changed}));
        }
    }
}

TEST(DrawPicture, ReportsOnlyRowsThatChanged) {
    Canvas canvas(6, 6);
    DrawPicture(canvas.Dc(), Solid(4, 4, 0x445566), 1, 1);
    EXPECT_EQ(canvas.reports, (std::vector<CRect>{{1, 1, 5, 5}}));

    canvas.reports.clear();
    // The second identical draw changes no pixel and so reports nothing.
    DrawPicture(canvas.Dc(), Solid(4, 4, 0x445566), 1, 1);
    EXPECT_TRUE(canvas.reports.empty());

    // A picture that differs from the surface in its middle rows only.
    CPicture striped = Solid(4, 4, 0x445566);
    striped.Row(2)[0] = 0x010101;
    DrawPicture(canvas.Dc(), striped, 1, 1);
    // Only picture row 2 differs, and it lands on surface row 3. The report still spans the
    // picture's full width, although only x = 1 changed.
    EXPECT_EQ(canvas.reports, (std::vector<CRect>{{1, 3, 5, 4}}));
}

}  // namespace
