/*
 * Tests ApplyRegionFile by writing a region file into a temporary directory and reading back the
 * window's region. A file is a 4-byte length followed by a block. The block holds a 32-byte header
 * (header size, type, count, rectangle bytes and four bound values) and then 16 bytes per
 * rectangle. The window starts with a sentinel region, so a rejected file (no region) can be told
 * apart from a missing file (sentinel kept).
 */
#include "gfx/region_file.h"

#include <gtest/gtest.h>

#include "platform/wnd.h"
#include "tests/support/temp_dir.h"

namespace {

std::string Le32(uint32_t v) {
    std::string s;
    // Converting to uint32_t lets negative rectangle coordinates pass through as their
    // two's-complement bytes.
    for (int i = 0; i < 4; ++i) s += static_cast<char>(v >> (8 * i) & 0xFF);
    return s;
}

// A region data block: header then rectangles.
std::string Block(const std::vector<CRect>& rects, uint32_t count, uint32_t headerSize = 32,
                  uint32_t type = 1) {
    // count may disagree with rects.size(), but the byte-size field always follows rects.size();
    // the four bounds are fixed at 0, 0, 100, 80.
    std::string s = Le32(headerSize) + Le32(type) + Le32(count) +
                    Le32(static_cast<uint32_t>(16 * rects.size())) + Le32(0) + Le32(0) + Le32(100) +
                    Le32(80);
    for (const CRect& r : rects) s += Le32(r.left) + Le32(r.top) + Le32(r.right) + Le32(r.bottom);
    return s;
}
std::string Block(const std::vector<CRect>& rects) {
    return Block(rects, static_cast<uint32_t>(rects.size()));
}
// An outline file: the length, then the block.
std::string File(const std::string& block) {
    // The length prefix counts only the block, not itself.
    return Le32(static_cast<uint32_t>(block.size())) + block;
}

const std::vector<CRect> kTwo = {{0, 0, 100, 50}, {0, 50, 60, 80}};
// Differs from every expected outcome, so an untouched window is recognisable.
const Region kSentinel{{{7, 7, 8, 8}}};

// What the window's region is after applying a file holding bytes (none: no region).
std::optional<Region> Apply(const std::optional<std::string>& bytes) {
    TempDir dir;
    // With no bytes nothing is written, so the path does not exist.
    if (bytes) dir.Write("Ini/PlayMask.rgn", *bytes);
    CWnd wnd;
    wnd.SetWindowRgn(kSentinel, false);
    ApplyRegionFile(&wnd, "Ini/PlayMask.rgn");
    return wnd.GetWindowRgn();
}

TEST(RegionFile, TheUnionOfTheRectanglesBecomesTheOutline) {
    std::optional<Region> r = Apply(File(Block(kTwo)));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->rects, kTwo);
    // Right and bottom are exclusive: 99, 49 is the upper rectangle's last pixel; 60, 60 lies just
    // right of the lower one; 0, 80 lies just below it.
    EXPECT_TRUE(r->Contains({99, 49}));
    EXPECT_TRUE(r->Contains({59, 79}));
    EXPECT_FALSE(r->Contains({60, 60}));
    EXPECT_FALSE(r->Contains({0, 80}));
}

TEST(RegionFile, Cases) {
    const std::string two = Block(kTwo);
    std::string longer = two + std::string(16, '\x55');  // more bytes than the rectangles need
    // A length one past kMaxRegionDataBytes, followed by an otherwise valid block.
    std::string big = Le32(kMaxRegionDataBytes + 1) + two;
    struct Case {
        const char* name;
        std::string file;
        std::optional<std::vector<CRect>> rects;  // none: the window gets no region
    } cases[] = {
        {"bytes after the block", File(two) + "trailing junk", kTwo},
        {"block longer than its rectangles", File(longer), kTwo},
        {"no rectangles", File(Block({})), std::vector<CRect>{}},
        {"empty rectangles skipped", File(Block({{5, 5, 5, 9}, {1, 2, 3, 4}, {10, 10, 0, 0}})),
         std::vector<CRect>{{1, 2, 3, 4}}},
        {"negative coordinates", File(Block({{-5, -5, 5, 5}})), std::vector<CRect>{{-5, -5, 5, 5}}},
        {"shorter than the header", File(two.substr(0, 16)), {}},
        {"length 0", Le32(0) + two, {}},
        {"too short for its count", File(two.substr(0, 48)), {}},
        {"count times 16 wraps 32 bits", File(Block(kTwo, 0x10000002)), {}},
        {"header size 40", File(Block(kTwo, 2, 40)), {}},
        {"type 2", File(Block(kTwo, 2, 32, 2)), {}},
        {"file shorter than 4 bytes", std::string("\x40\x00", 2), {}},
        {"file ends before the block does", Le32(64) + two.substr(0, 40), {}},
        {"length over the bound", big, {}},
        {"length 0xFFFFFFFF", Le32(0xFFFFFFFF) + two, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<Region> r = Apply(c.file);
        // Presence must match before the rectangles are compared; the wrapping case uses count
        // 0x10000002, whose 16-fold, 0x100000020, wraps to 32, exactly two rectangles' bytes.
        ASSERT_EQ(r.has_value(), c.rects.has_value());
        if (r) {
            EXPECT_EQ(r->rects, *c.rects);
        }
    }
}

TEST(RegionFile, AMissingFileLeavesTheWindowAsItWas) {
    std::optional<Region> r = Apply(std::nullopt);
    ASSERT_TRUE(r);
    // A missing file leaves the sentinel in place instead of clearing the region.
    EXPECT_EQ(r->rects, kSentinel.rects);
}

}  // namespace
