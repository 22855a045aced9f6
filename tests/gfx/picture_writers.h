// Small BMP and TGA encoders for test fixtures: every header field can be set, so tests can
// write exactly the odd file they need.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "gfx/picture.h"

// Little-endian bytes.
std::string Le16(uint32_t v);
std::string Le32(uint32_t v);

struct BmpFile {
    bool fileHeader = true;              // false: the file starts with the information header
    std::optional<uint32_t> dataOffset;  // unset: where the pixels are written
    uint32_t headerSize = 40;            // 12 writes a core header; above 40, zero bytes follow
    int width = 1;
    int height = 1;  // negative: top row first
    int planes = 1;
    int bitCount = 24;
    uint32_t compression = 0;
    uint32_t sizeImage = 0;
    uint32_t colourCount = 0;
    std::vector<uint32_t> palette;  // 0xRRGGBB, written as 4 bytes (3 after a core header)
    std::vector<uint32_t> masks;    // written right after the header
    std::string pixels;             // stored pixel data, as is
};
std::string Encode(const BmpFile& f);

// Stored rows of an uncompressed BMP from rows given top first: 1/4/8 bits take indexes,
// 16 bits raw 16-bit values, 24 bits 0xRRGGBB, 32 bits raw 32-bit values. Rows are padded to
// 32 bits and written bottom row first unless topFirst.
std::string BmpRows(const std::vector<std::vector<uint32_t>>& rows, int bitCount,
                    bool topFirst = false);

struct TgaFile {
    uint8_t type = 2;
    int depth = 24;
    int width = 1;
    int height = 1;
    uint8_t descriptor = 0;  // 0x20 top row first, 0x10 right to left
    std::string id;
    uint8_t colourMapType = 0;
    std::optional<int> colourMapLength;  // unset: colourMap.size()
    uint8_t colourMapEntryBits = 24;
    std::vector<uint32_t> colourMap;  // 0xRRGGBB, 3 bytes each
    std::string pixels;
};
std::string Encode(const TgaFile& f);

// One TGA pixel of the depth: 8 an index, 15/16 a raw value, 24 0xRRGGBB, 32 0xAARRGGBB.
std::string TgaPixel(uint32_t v, int depth);
std::string TgaPixels(const std::vector<uint32_t>& values, int depth);
// Run-length packets: count repetitions of one pixel, or count literal pixels.
std::string TgaRun(int count, uint32_t v, int depth);
std::string TgaLiteral(const std::vector<uint32_t>& values, int depth);

// Every pixel as 0xRRGGBB, top row first.
std::vector<uint32_t> Colours(const CPicture& pic);
std::vector<uint8_t> Bytes(const std::string& s);
