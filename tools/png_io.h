// PNG files for the tools: 8-bit RGBA pixels, rows top to bottom, alpha not premultiplied.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace skin {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // 4 bytes a pixel: R, G, B, A

    const uint8_t* At(int x, int y) const {
        return rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
    }
    uint8_t* At(int x, int y) { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
};

// Sides above this are refused before anything is decoded.
inline constexpr int kMaxPngSide = 16384;

// Reads a PNG file (any colour type, converted to RGBA); nullopt with a reason otherwise.
std::optional<RgbaImage> ReadPng(const std::string& path, std::string* error);
// Writes the picture; false with a reason when the file cannot be written.
bool WritePng(const std::string& path, const RgbaImage& image, std::string* error);

}  // namespace skin
