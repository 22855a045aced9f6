// Outline files as the launcher reads them: a 4-byte little-endian length N, then N bytes of a
// Win32 RGNDATA block (32-byte header: size 32, type 1, count, list bytes, bounds; then the
// rectangles, left, top, right, bottom, right and bottom exclusive).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/geometry.h"

namespace skin {

// One flag a pixel, rows top to bottom: non-zero is inside the outline.
struct Mask {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> inside;

    bool At(int x, int y) const { return inside[static_cast<size_t>(y) * width + x] != 0; }
};

// The mask as rectangles: each row cut into runs of inside pixels, and consecutive rows with
// exactly the same runs joined into one band. The result is sorted top to bottom, then left to
// right, and no two rectangles overlap (the banded form Windows itself produces).
std::vector<CRect> MaskToRects(const Mask& mask);

// The whole file: length, header with the bounds of all rectangles, rectangles.
std::string EncodeOutlineFile(const std::vector<CRect>& rects);

// The mask of width x height whose inside is the union of the rectangles (cut to the mask).
Mask RectsToMask(const std::vector<CRect>& rects, int width, int height);

}  // namespace skin
