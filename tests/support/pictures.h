// Tiny picture files for tests.
#pragma once

#include <cstdint>
#include <string>

// An uncompressed 24-bit TGA, top row first, every pixel 0xRRGGBB.
std::string SolidTga24(int width, int height, uint32_t rgb);
// An uncompressed 32-bit TGA, top row first, every pixel colour 0xRRGGBB with alpha a.
std::string SolidTga32(int width, int height, uint32_t rgb, uint8_t alpha);
// A 24-bit bottom-up BMP, every pixel 0xRRGGBB.
std::string SolidBmp24(int width, int height, uint32_t rgb);
