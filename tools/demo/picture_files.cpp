/*
 * Turns canvas rows (top row first) into TGA and BMP file bytes. Both TGA encoders share one
 * header builder and differ only in depth, descriptor and row order. The BMP encoder writes its
 * own 14-byte and 40-byte headers, then padded rows. Buffers must hold width * height * 3 (or 4)
 * bytes.
 */
#include "tools/demo/picture_files.h"

#include "tools/demo/le_bytes.h"

namespace demo {
namespace {

// 18 bytes: id length, colour-map type, image type, 5 colour-map bytes, then x and y origin,
// width, height, depth and descriptor.
std::string TgaHeader(int width, int height, int depth, uint8_t descriptor) {
    std::string h;
    h.push_back(0);  // no identification field
    h.push_back(0);  // no colour map
    h.push_back(2);  // uncompressed true colour
    Put16(h, 0);
    Put16(h, 0);
    h.push_back(0);
    Put16(h, 0);  // origin
    Put16(h, 0);
    Put16(h, static_cast<unsigned>(width));
    Put16(h, static_cast<unsigned>(height));
    h.push_back(static_cast<char>(depth));
    h.push_back(static_cast<char>(descriptor));
    return h;
}

}  // namespace

std::string EncodeTga32(int width, int height, const std::vector<uint8_t>& bgra) {
    // Bit 5 marks rows stored top first, so the canvas is copied as is; the low 4 bits give 8
    // alpha bits.
    constexpr uint8_t kTopFirstWithAlpha = 0x20 | 8;
    std::string out = TgaHeader(width, height, 32, kTopFirstWithAlpha);
    out.append(bgra.begin(), bgra.end());
    return out;
}

std::string EncodeTga24(int width, int height, const std::vector<uint8_t>& bgr) {
    std::string out = TgaHeader(width, height, 24, 0);
    const size_t row = static_cast<size_t>(width) * 3;
    // Descriptor 0 means bottom row first, so the top-first canvas is copied last row first.
    for (int y = height - 1; y >= 0; --y)
        out.append(bgr.begin() + y * row, bgr.begin() + (y + 1) * row);
    return out;
}

std::string EncodeBmp24(int width, int height, const std::vector<uint8_t>& bgr) {
    const size_t row = static_cast<size_t>(width) * 3;
    // Width 10 gives 30 bytes a row, a stride of 32, and 2 zero bytes after each row.
    const size_t stride = (row + 3) / 4 * 4;
    const uint32_t pixelBytes = static_cast<uint32_t>(stride * height);
    constexpr uint32_t kHeaders = 14 + 40;
    std::string out = "BM";
    Put32(out, kHeaders + pixelBytes);
    Put32(out, 0);
    Put32(out, kHeaders);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(width));
    Put32(out, static_cast<uint32_t>(height));  // positive: bottom row first
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);  // no compression
    Put32(out, pixelBytes);
    Put32(out, 2835);  // 72 dpi
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    for (int y = height - 1; y >= 0; --y) {
        out.append(bgr.begin() + y * row, bgr.begin() + (y + 1) * row);
        out.append(stride - row, '\0');
    }
    return out;
}

}  // namespace demo
