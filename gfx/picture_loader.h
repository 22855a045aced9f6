// Loading picture files as the image cache does: TGA is tried first, then BMP. A BMP whose
// pixel data starts below 65536 never passes as a TGA (its TGA width reads as 0).
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "gfx/picture.h"

// Files larger than this are not read at all: no picture within the bounds needs more.
constexpr uint64_t kMaxPictureFileBytes = uint64_t{128} << 20;

// The picture in a whole file's bytes, TGA first, then BMP; nullopt when neither reads.
std::optional<CPicture> DecodePictureFile(std::span<const uint8_t> file);

// Reads the file at path (a data path: '/' or '\', any letter case) and decodes it; nullopt
// when it cannot be opened or read, is larger than kMaxPictureFileBytes, or does not decode.
std::optional<CPicture> LoadPictureFile(const char* path);
