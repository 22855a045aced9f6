// Shared by the picture fuzz targets: use every decoded pixel and draw the picture onto a
// small surface at a place that depends on the input, so the drawing paths run too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "gfx/picture.h"
#include "gfx/picture_draw.h"

inline void ExercisePicture(const std::optional<CPicture>& pic, size_t inputSize) {
    if (!pic) return;
    volatile uint32_t sum = 0;
    for (int y = 0; y < pic->Height(); ++y)
        for (int x = 0; x < pic->Width(); ++x) sum = sum + pic->Row(y)[x];
    Surface surface(48, 32);
    const int x = static_cast<int>(inputSize % 61) - 30, y = static_cast<int>(inputSize % 37) - 18;
    DrawPicture(CDC(&surface, {3, 2, 40, 30}), *pic, x, y);
    DrawPicture(CDC(&surface, surface.Bounds()), *pic, x, y);
}
