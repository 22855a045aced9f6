// A tiny 5 x 7 bitmap font: capitals, digits and a little punctuation. Lower-case letters are
// drawn as capitals; anything else as a blank.
#pragma once

#include <cstdint>

namespace demo {

struct Glyph5x7 {
    uint8_t rows[7];  // top to bottom; bit 4 is the leftmost column
};

const Glyph5x7& GlyphFor(char c);

}  // namespace demo
