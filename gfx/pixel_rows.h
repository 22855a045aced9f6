// Row converters shared by the readers: file pixels to drawable 0x00RRGGBB values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace gfx {

inline uint32_t LoadLE32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;  // the hosts we build for are little-endian (see static_assert in the readers)
}

// n pixels of blue, green, red bytes (src holds 3 n bytes).
void Bgr24ToRow(const uint8_t* src, uint32_t* dst, size_t n);

// n pixels of one palette index byte each.
inline void Index8ToRow(const uint8_t* src, const uint32_t* palette, uint32_t* dst, size_t n) {
    for (size_t i = 0; i < n; ++i) dst[i] = palette[src[i]];
}

// A 16-bit value with 5 bits each of red (10-14), green (5-9) and blue (0-4), each moved to the
// top of its 8-bit channel with the low 3 bits zero; bit 15 is ignored.
inline uint32_t Rgb555ToColour(uint32_t v) {
    return (v & 0x7C00u) << 9 | (v & 0x03E0u) << 6 | (v & 0x001Fu) << 3;
}

}  // namespace gfx
