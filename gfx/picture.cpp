/*
 * Checks picture sizes against the limits and allocates pixel storage. Create runs the check
 * first, so width * height is within kMaxPicturePixels before new[] sees it.
 */
#include "gfx/picture.h"

#include <new>

#include "gfx/checked_size.h"

bool PictureSizeAllowed(int64_t width, int64_t height) {
    if (width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide)
        return false;
    // Each side may pass while the product fails: 16384 x 16384 is 2^28 pixels, over the limit.
    return gfx::CheckedMul(static_cast<uint64_t>(width), static_cast<uint64_t>(height),
                           kMaxPicturePixels)
        .has_value();
}

std::optional<CPicture> CPicture::Create(int width, int height, int bitsPerPixel, bool withAlpha) {
    if (!PictureSizeAllowed(width, height)) return std::nullopt;
    CPicture pic;
    // Decoders write every pixel, so the memory is not cleared first.
    pic.m_pixels.reset(new (std::nothrow) uint32_t[static_cast<size_t>(width) * height]);
    if (!pic.m_pixels) return std::nullopt;
    pic.m_nWidth = width;
    pic.m_nHeight = height;
    pic.m_nBitsPerPixel = bitsPerPixel;
    pic.m_bAlpha = withAlpha;
    if (bitsPerPixel <= 8) pic.m_palette.assign(size_t{1} << bitsPerPixel, 0);
    return pic;
}
