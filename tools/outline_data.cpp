/*
 * Converts between a pixel mask and the rectangle list of an outline file. MaskToRects uses
 * RowRuns to cut the mask into banded rectangles. EncodeOutlineFile wraps a list in the
 * length-prefixed header. RectsToMask paints rectangles back into a mask.
 */
#include "tools/outline_data.h"

#include <algorithm>

namespace skin {
namespace {

// 16 bytes of size, type, count and list bytes, then 16 bytes of bounds.
constexpr uint32_t kHeaderBytes = 32;
constexpr uint32_t kRectBytes = 16;
constexpr uint32_t kRectanglesType = 1;

void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutRect(std::string& out, const CRect& r) {
    PutU32(out, static_cast<uint32_t>(r.left));
    PutU32(out, static_cast<uint32_t>(r.top));
    PutU32(out, static_cast<uint32_t>(r.right));
    PutU32(out, static_cast<uint32_t>(r.bottom));
}

struct Run {
    int left;
    int right;
    bool operator==(const Run&) const = default;
};

// Half-open runs [left, right) of inside pixels; the row 01101 gives {1,3} and {4,5}.
std::vector<Run> RowRuns(const Mask& mask, int y) {
    std::vector<Run> runs;
    int x = 0;
    while (x < mask.width) {
        while (x < mask.width && !mask.At(x, y)) ++x;
        if (x == mask.width) break;
        int start = x;
        while (x < mask.width && mask.At(x, y)) ++x;
        runs.push_back({start, x});
    }
    return runs;
}

}  // namespace

std::vector<CRect> MaskToRects(const Mask& mask) {
    std::vector<CRect> rects;
    std::vector<Run> band;
    int bandTop = 0;
    auto closeBand = [&](int bottom) {
        for (const Run& r : band) rects.push_back({r.left, bandTop, r.right, bottom});
    };
    for (int y = 0; y < mask.height; ++y) {
        std::vector<Run> runs = RowRuns(mask, y);
        // A row with the same runs as the open band extends that band. A change closes it at y and
        // opens a new one, and an empty band closes with no rectangles, so empty rows add none.
        if (runs == band) continue;
        closeBand(y);
        band = std::move(runs);
        bandTop = y;
    }
    // Closes the last band at the mask's bottom. Rows 2 to 4, each with the single run {1,3}, give
    // the one rectangle {1,2,3,5}.
    closeBand(mask.height);
    return rects;
}

std::string EncodeOutlineFile(const std::vector<CRect>& rects) {
    CRect bounds;
    for (const CRect& r : rects) bounds = bounds.Union(r);
    const uint32_t listBytes = static_cast<uint32_t>(rects.size()) * kRectBytes;
    std::string out;
    // The leading length counts the bytes after it: 32 plus 16 a rectangle, so 3 rectangles give
    // 80.
    PutU32(out, kHeaderBytes + listBytes);
    PutU32(out, kHeaderBytes);
    PutU32(out, kRectanglesType);
    PutU32(out, static_cast<uint32_t>(rects.size()));
    PutU32(out, listBytes);
    PutRect(out, bounds);
    for (const CRect& r : rects) PutRect(out, r);
    return out;
}

Mask RectsToMask(const std::vector<CRect>& rects, int width, int height) {
    Mask mask{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height, 0)};
    const CRect all{0, 0, width, height};
    for (const CRect& r : rects) {
        // Cutting each rectangle to the mask keeps the fill within the buffer.
        CRect c = r.Intersect(all);
        for (int y = c.top; y < c.bottom; ++y)
            std::fill_n(mask.inside.begin() + static_cast<size_t>(y) * width + c.left, c.Width(),
                        uint8_t{1});
    }
    return mask;
}

}  // namespace skin
