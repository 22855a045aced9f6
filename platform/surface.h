// A window's retained client pixels: 32 bits a pixel, B, G, R, X in memory (cairo's RGB24),
// rows top to bottom, no padding. Hosts present it; drawing contexts write into it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/geometry.h"

class Surface {
public:
    Surface() = default;
    Surface(int width, int height) { Resize(width, height); }

    // New pixels are black; a size that is not positive gives an empty surface.
    void Resize(int width, int height) {
        m_nWidth = width > 0 && height > 0 ? width : 0;
        m_nHeight = m_nWidth ? height : 0;
        m_pixels.assign(static_cast<size_t>(m_nWidth) * m_nHeight, 0);
    }

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    CRect Bounds() const { return {0, 0, m_nWidth, m_nHeight}; }
    int StrideBytes() const { return m_nWidth * 4; }

    uint32_t* Row(int y) { return m_pixels.data() + static_cast<size_t>(y) * m_nWidth; }
    const uint32_t* Row(int y) const { return m_pixels.data() + static_cast<size_t>(y) * m_nWidth; }

    // 0x00RRGGBB as a number: B, G, R, X in memory on little-endian hosts.
    uint32_t Pixel(int x, int y) const { return Row(y)[x] & 0xFFFFFFu; }

private:
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::vector<uint32_t> m_pixels;
};
