// A decoded picture: its size, its colours ready to draw and, for 32-bit TGA files, an alpha
// plane.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// Largest picture any reader accepts: each side at most 16384 pixels and at most 16 Mi pixels
// (64 MiB of pixels). Larger declarations fail to load before anything is allocated.
constexpr int kMaxPictureSide = 16384;
#ifndef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
constexpr uint64_t kMaxPicturePixels = uint64_t{1} << 24;
#else
// Fuzz builds only: the same checks against a smaller total, so inputs run fast.
constexpr uint64_t kMaxPicturePixels = uint64_t{1} << 20;
#endif

class CPicture {
public:
    CPicture() = default;
    CPicture(CPicture&&) = default;
    CPicture& operator=(CPicture&&) = default;

    // A picture of width x height (each 1..kMaxPictureSide, their product at most
    // kMaxPicturePixels) whose pixels are not yet written; nullopt outside the bounds or when
    // the memory cannot be had. bitsPerPixel: 1, 4 or 8 for palette indexes (the palette gets
    // 2^bits entries, all black), 24 for colour.
    static std::optional<CPicture> Create(int width, int height, int bitsPerPixel, bool withAlpha);

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    // 1, 4, 8: the file held palette indexes, shown through Palette(); 24: colour.
    int BitsPerPixel() const { return m_nBitsPerPixel; }
    bool HasAlpha() const { return m_bAlpha; }
    // 0x00RRGGBB entries; empty for colour pictures.
    std::vector<uint32_t>& Palette() { return m_palette; }
    const std::vector<uint32_t>& Palette() const { return m_palette; }

    // Row y, top row first, as drawn: B, G, R in memory (indexes already through the palette)
    // and in the fourth byte the alpha value when the picture has an alpha plane, else 0.
    uint32_t* Row(int y) { return m_pixels.get() + static_cast<size_t>(y) * m_nWidth; }
    const uint32_t* Row(int y) const { return m_pixels.get() + static_cast<size_t>(y) * m_nWidth; }

    // 0x00RRGGBB.
    uint32_t Colour(int x, int y) const { return Row(y)[x] & 0xFFFFFFu; }
    // 255 (opaque) for pictures without an alpha plane.
    uint8_t Alpha(int x, int y) const {
        return m_bAlpha ? static_cast<uint8_t>(Row(y)[x] >> 24) : 255;
    }

private:
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nBitsPerPixel = 24;
    bool m_bAlpha = false;
    std::vector<uint32_t> m_palette;
    std::unique_ptr<uint32_t[]> m_pixels;
};

// True when a picture of width x height is within the bounds above.
bool PictureSizeAllowed(int64_t width, int64_t height);
