// Picture files the launcher reads, written from canvas rows (B, G, R[, A], top row first).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace demo {

// Uncompressed true-colour TGA. 32 bits: alpha kept, rows stored top first (descriptor bit 5);
// 24 bits: rows stored bottom first, the format's default.
std::string EncodeTga32(int width, int height, const std::vector<uint8_t>& bgra);
std::string EncodeTga24(int width, int height, const std::vector<uint8_t>& bgr);
// A 24-bit Windows bitmap with the 40-byte header, rows bottom first, padded to 4 bytes.
std::string EncodeBmp24(int width, int height, const std::vector<uint8_t>& bgr);

}  // namespace demo
