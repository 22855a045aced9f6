// Truevision TGA reader: colour-mapped, true-colour and grey pictures (types 1, 2, 3) and their
// run-length forms (9, 10, 11); depths 8, 15, 16, 24 and 32 (with alpha); either origin and
// right-to-left rows. A file that ends before its last row fails; pixels missing from the last
// row are black (palette index 0) and opaque.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "gfx/picture.h"

namespace gfx {

// The picture in bytes (a whole file), or nullopt when it is not a readable TGA.
std::optional<CPicture> DecodeTga(std::span<const uint8_t> file);

}  // namespace gfx
