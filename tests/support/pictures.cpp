/*
 * Builds small single-colour TGA and BMP files in memory as byte strings. One helper writes the
 * 18-byte TGA header and pixels for both depths. The BMP writer lays out its own 54-byte header
 * and row padding.
 */
#include "tests/support/pictures.h"

namespace {

void Put16(std::string& s, unsigned v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& s, unsigned v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

// Header bytes 12 to 15 hold width and height little-endian. Each pixel is written blue, green,
// red (the low byte of 0xRRGGBB first), plus alpha at 32 bits.
std::string Tga(int width, int height, uint32_t rgb, int depth, uint8_t alpha) {
    std::string s(18, '\0');
    s[2] = 2;  // uncompressed true colour
    s[12] = static_cast<char>(width & 0xFF);
    s[13] = static_cast<char>(width >> 8);
    s[14] = static_cast<char>(height & 0xFF);
    s[15] = static_cast<char>(height >> 8);
    s[16] = static_cast<char>(depth);
    s[17] = 0x20;  // top row first
    for (int i = 0; i < width * height; ++i) {
        s += static_cast<char>(rgb & 0xFF);
        s += static_cast<char>((rgb >> 8) & 0xFF);
        s += static_cast<char>((rgb >> 16) & 0xFF);
        if (depth == 32) s += static_cast<char>(alpha);
    }
    return s;
}

}  // namespace

std::string SolidTga24(int width, int height, uint32_t rgb) { return Tga(width, height, rgb, 24, 255); }

std::string SolidTga32(int width, int height, uint32_t rgb, uint8_t alpha) {
    return Tga(width, height, rgb, 32, alpha);
}

std::string SolidBmp24(int width, int height, uint32_t rgb) {
    // Rows are rounded up to a multiple of 4 bytes: width 5 gives 15 bytes, so the stride is 16.
    const int stride = (width * 3 + 3) & ~3;
    std::string s = "BM";
    // File size: 14-byte file header + 40-byte info header = 54, plus the padded rows.
    Put32(s, 54 + stride * height);
    Put32(s, 0);
    Put32(s, 54);
    Put32(s, 40);
    Put32(s, width);
    // A positive height means bottom-up; every row is the same colour, so the order of the rows
    // can't show.
    Put32(s, height);
    Put16(s, 1);
    Put16(s, 24);
    Put32(s, 0);
    Put32(s, stride * height);
    Put32(s, 0);
    Put32(s, 0);
    Put32(s, 0);
    Put32(s, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            s += static_cast<char>(rgb & 0xFF);
            s += static_cast<char>((rgb >> 8) & 0xFF);
            s += static_cast<char>((rgb >> 16) & 0xFF);
        }
        // Pads each row out to the stride, for example 1 zero byte when the width is 5.
        s.append(stride - width * 3, '\0');
    }
    return s;
}
