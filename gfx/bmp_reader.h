// Windows bitmap (BMP) reader: core (12), standard (40), OS/2 (64) and larger headers; 1, 4, 8
// bits with palette, uncompressed or RLE8/RLE4; 16 bits 5-5-5 or bit fields; 24 and 32 bits.
// Pixels a file does not supply are palette index 0, or black. Other bit counts are refused.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "gfx/picture.h"

namespace gfx {

// The picture in bytes (a whole file), or nullopt when it is not a readable BMP.
std::optional<CPicture> DecodeBmp(std::span<const uint8_t> file);

}  // namespace gfx
