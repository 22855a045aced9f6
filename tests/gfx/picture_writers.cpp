/*
 * Builds byte strings for BMP and TGA test files. Le16 and Le32 write little-endian integers, and
 * Bgr writes a 0xRRGGBB colour as blue, green, red. Encode(BmpFile) puts together the information
 * header, masks and palette. It then adds an optional 14-byte file header whose size and offset
 * are worked out from those parts. BmpRows and the Tga pixel and packet helpers make the strings
 * that go into the pixels fields, which the Encode functions copy unchanged. Colours and Bytes
 * turn decoded pictures and strings into forms that tests compare.
 */
#include "tests/gfx/picture_writers.h"

std::string Le16(uint32_t v) {
    // Only the low 16 bits are kept: 0x12345 gives the bytes 0x45, 0x23.
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)};
}
// Low half first, so 0x11223344 gives 44 33 22 11.
std::string Le32(uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }

namespace {
// 0x102030 gives the bytes 0x30, 0x20, 0x10.
std::string Bgr(uint32_t rgb) {
    return {static_cast<char>(rgb & 0xFF), static_cast<char>(rgb >> 8 & 0xFF),
            static_cast<char>(rgb >> 16 & 0xFF)};
}
}  // namespace

std::string Encode(const BmpFile& f) {
    std::string info;
    // The core header stores width and height in 16 bits each, so a negative height keeps only its
    // low 16 bits.
    if (f.headerSize == 12) {
        info = Le32(12) + Le16(f.width) + Le16(f.height) + Le16(f.planes) + Le16(f.bitCount);
    } else {
        info = Le32(f.headerSize) + Le32(f.width) + Le32(f.height) + Le16(f.planes) +
               Le16(f.bitCount) + Le32(f.compression) + Le32(f.sizeImage) + Le32(2835) +
               Le32(2835) + Le32(f.colourCount) + Le32(0);
        // A headerSize below 40 (other than 12) still writes the full 40-byte block while
        // declaring the smaller size.
        if (f.headerSize > 40) info.append(f.headerSize - 40, '\0');
    }
    for (uint32_t m : f.masks) info += Le32(m);
    for (uint32_t c : f.palette)
        info += Bgr(c) + (f.headerSize == 12 ? "" : std::string(1, '\x77'));
    const uint32_t headerBytes = f.fileHeader ? 14 : 0;
    // By default the pixels start right after the headers: 14 + 40 = 54 with no masks or palette.
    const uint32_t offset = f.dataOffset.value_or(headerBytes + static_cast<uint32_t>(info.size()));
    std::string out;
    if (f.fileHeader)
        out = "BM" + Le32(headerBytes + static_cast<uint32_t>(info.size() + f.pixels.size())) +
              Le32(0) + Le32(offset);
    return out + info + f.pixels;
}

std::string BmpRows(const std::vector<std::vector<uint32_t>>& rows, int bitCount, bool topFirst) {
    std::string out;
    for (size_t k = 0; k < rows.size(); ++k) {
        // When not topFirst, k = 0 takes the last given row, so the bottom row is stored first.
        const std::vector<uint32_t>& row = rows[topFirst ? k : rows.size() - 1 - k];
        std::string bytes;
        if (bitCount < 8) {
            // Packed rows round up to whole bytes: 3 pixels at 4 bits are 12 bits, so 2 bytes.
            bytes.assign((row.size() * bitCount + 7) / 8, '\0');
            for (size_t i = 0; i < row.size(); ++i) {
                size_t bit = i * bitCount;
                // Pixels fill each byte from its high bits: at 4 bits, pixel 0 is shifted by 4 and
                // pixel 1 by 0.
                bytes[bit / 8] =
                    static_cast<char>(bytes[bit / 8] | row[i] << (8 - bitCount - bit % 8));
            }
        } else {
            for (uint32_t v : row) {
                // Widths of 8 or more other than 8, 16, 24 and 32 add no bytes.
                if (bitCount == 8) bytes += static_cast<char>(v);
                if (bitCount == 16) bytes += Le16(v);
                if (bitCount == 24) bytes += Bgr(v);
                if (bitCount == 32) bytes += Le32(v);
            }
        }
        // Pads each row to a multiple of 4 bytes: 3 pixels at 24 bits are 9 bytes, padded to 12.
        bytes.resize((bytes.size() + 3) / 4 * 4, '\0');
        out += bytes;
    }
    return out;
}

std::string Encode(const TgaFile& f) {
    std::string out;
    // The id length takes a single byte.
    out += static_cast<char>(f.id.size());
    out += static_cast<char>(f.colourMapType);
    out += static_cast<char>(f.type);
    // The 16-bit field before the map length is zero; the length falls back to the number of map
    // entries.
    out += Le16(0) + Le16(f.colourMapLength.value_or(static_cast<int>(f.colourMap.size())));
    out += static_cast<char>(f.colourMapEntryBits);
    out += Le16(0) + Le16(0) + Le16(f.width) + Le16(f.height);
    out += static_cast<char>(f.depth);
    out += static_cast<char>(f.descriptor);
    out += f.id;
    // Entries are always 3 bytes, whatever colourMapEntryBits says.
    for (uint32_t c : f.colourMap) out += Bgr(c);
    return out + f.pixels;
}

std::string TgaPixel(uint32_t v, int depth) {
    switch (depth) {
        case 8:
            return std::string(1, static_cast<char>(v));
        case 15:
        case 16:
            return Le16(v);
        case 24:
            return Bgr(v);
        // Depth 32 and any unlisted depth take four bytes.
        default:
            return Le32(v);
    }
}

std::string TgaPixels(const std::vector<uint32_t>& values, int depth) {
    std::string out;
    for (uint32_t v : values) out += TgaPixel(v, depth);
    return out;
}

std::string TgaRun(int count, uint32_t v, int depth) {
    // The header byte has the high bit set and holds count - 1, so a count of 3 gives 0x82; counts
    // outside 1..128 do not fit.
    return static_cast<char>(0x80 | (count - 1)) + TgaPixel(v, depth);
}

std::string TgaLiteral(const std::vector<uint32_t>& values, int depth) {
    // A literal header has the high bit clear: {B, C} gives 0x01.
    return static_cast<char>(values.size() - 1) + TgaPixels(values, depth);
}

std::vector<uint32_t> Colours(const CPicture& pic) {
    std::vector<uint32_t> out;
    for (int y = 0; y < pic.Height(); ++y)
        for (int x = 0; x < pic.Width(); ++x) out.push_back(pic.Colour(x, y));
    return out;
}

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
