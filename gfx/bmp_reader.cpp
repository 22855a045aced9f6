#include "gfx/bmp_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "gfx/byte_reader.h"
#include "gfx/checked_size.h"
#include "gfx/pixel_rows.h"

namespace gfx {
namespace {

static_assert(std::endian::native == std::endian::little, "headers are read by copying bytes");

#pragma pack(push, 1)
struct BitmapInfoHeader {
    uint32_t size;
    int32_t width;
    int32_t height;  // negative: rows stored top row first
    uint16_t planes;
    uint16_t bitCount;
    uint32_t compression;
    uint32_t sizeImage;
    int32_t xPelsPerMeter;
    int32_t yPelsPerMeter;
    uint32_t colourCount;
    uint32_t coloursImportant;
};
struct BitmapCoreHeader {
    uint32_t size;
    uint16_t width;
    uint16_t height;
    uint16_t planes;
    uint16_t bitCount;
};
#pragma pack(pop)
static_assert(sizeof(BitmapInfoHeader) == 40);
static_assert(sizeof(BitmapCoreHeader) == 12);

enum class Compression : uint32_t { None = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kOs2HeaderSize = 64;

// Bytes in one stored row: bits rounded up to whole 32-bit words. Small for any size that
// passes the picture bounds; the caller checks those bounds before using it for memory.
int64_t StoredRowBytes(int64_t bitCount, int64_t width) { return (bitCount * width + 31) / 32 * 4; }

// Headers longer than 40 bytes (other than 64) are taken only in their plainest form: one
// plane, no compression, no colour count, and an image size equal to height x stored row
// bytes with the height as declared (a negative height never matches). Sizes whose product
// passes 32 bits never match either; no picture that large is within the bounds anyway.
bool LargerHeaderAccepted(const BitmapInfoHeader& h) {
    if (h.planes != 1 || h.compression != 0 || h.colourCount != 0) return false;
    if (h.height < 0 || h.width < 0) return false;
    std::optional<uint64_t> size =
        CheckedMul(static_cast<uint64_t>(h.height),
                   static_cast<uint64_t>(StoredRowBytes(h.bitCount, h.width)), UINT32_MAX);
    return size && *size == h.sizeImage;
}

bool CompressionAccepted(int bitCount, uint32_t compression) {
    switch (bitCount) {
        case 1:
        case 4:
        case 8:
            return compression <= static_cast<uint32_t>(Compression::Rle4);
        case 16:
            return true;
        case 24:
            return compression == static_cast<uint32_t>(Compression::None);
        case 32:
            return compression == static_cast<uint32_t>(Compression::None) ||
                   compression == static_cast<uint32_t>(Compression::BitFields);
        default:
            return false;  // other bit counts are refused
    }
}

// One colour channel of a 16-bit pixel: its bits moved so the mask's top bit lands on bit 7;
// bits that fall below bit 0 are dropped, the low bits stay zero (no replication).
struct MaskChannel {
    uint32_t mask = 0;
    int shift = 0;  // right shift when positive, left when negative

    explicit MaskChannel(uint32_t m) : mask(m), shift(m ? 31 - std::countl_zero(m) - 7 : 0) {}
    uint32_t Apply(uint32_t v) const {
        uint32_t bits = v & mask;
        return shift >= 0 ? bits >> shift : bits << -shift;  // always <= 0xFF
    }
};

struct Layout {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bitCount = 0;
    uint32_t compression = 0;
    uint64_t pixelStart = 0;
    uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};  // red, green, blue
};

// A stored row (available: the bytes the file has of it, possibly fewer than a full row) into
// a picture row; pixels past the available bytes get fill.
void DecodeRow(const Layout& L, std::span<const uint8_t> src, const uint32_t* palette,
               uint32_t* dst) {
    const size_t w = static_cast<size_t>(L.width);
    const uint8_t* s = src.data();
    size_t n = 0;
    switch (L.bitCount) {
        case 1:
            n = std::min(w, src.size() * 8);
            for (size_t i = 0; i < n; ++i) dst[i] = palette[(s[i >> 3] >> (7 - (i & 7))) & 1];
            break;
        case 4:
            n = std::min(w, src.size() * 2);
            for (size_t i = 0; i < n; ++i) dst[i] = palette[(s[i >> 1] >> (i & 1 ? 0 : 4)) & 15];
            break;
        case 8:
            n = std::min(w, src.size());
            Index8ToRow(s, palette, dst, n);
            break;
        case 16: {
            n = std::min(w, src.size() / 2);
            const MaskChannel r(L.masks[0]), g(L.masks[1]), b(L.masks[2]);
            for (size_t i = 0; i < n; ++i) {
                uint32_t v = s[2 * i] | s[2 * i + 1] << 8;
                dst[i] = r.Apply(v) << 16 | g.Apply(v) << 8 | b.Apply(v);
            }
            break;
        }
        case 24:
            n = std::min(w, src.size() / 3);
            Bgr24ToRow(s, dst, n);
            break;
        case 32:
            n = std::min(w, src.size() / 4);
            for (size_t i = 0; i < n; ++i) dst[i] = LoadLE32(s + 4 * i) & 0xFFFFFFu;
            break;
    }
    std::fill(dst + n, dst + w, L.bitCount <= 8 ? palette[0] : 0u);
}

void DecodeUncompressed(std::span<const uint8_t> file, const Layout& L, CPicture& pic) {
    const uint64_t stride = static_cast<uint64_t>(StoredRowBytes(L.bitCount, L.width));
    const uint32_t* palette = pic.Palette().data();
    for (int i = 0; i < L.height; ++i) {
        uint64_t start = SaturatingAdd(L.pixelStart, stride * static_cast<uint64_t>(i));
        std::span<const uint8_t> src;
        if (start < file.size())
            src =
                file.subspan(static_cast<size_t>(start),
                             static_cast<size_t>(std::min<uint64_t>(stride, file.size() - start)));
        DecodeRow(L, src, palette, pic.Row(L.topDown ? i : L.height - 1 - i));
    }
}

// RLE8 (one index byte a pixel) or RLE4 (one half-byte a pixel). Runs, absolute runs and
// deltas that reach past the picture's right or top edge are cut there; skipped pixels keep
// palette index 0.
void DecodeRle(std::span<const uint8_t> file, const Layout& L, bool rle4, CPicture& pic) {
    const uint32_t* palette = pic.Palette().data();
    const uint32_t indexMask = (1u << L.bitCount) - 1;  // an index never leaves the palette
    const int w = L.width, h = L.height;
    for (int y = 0; y < h; ++y) std::fill(pic.Row(y), pic.Row(y) + w, palette[0]);
    if (L.pixelStart >= file.size()) return;

    const uint8_t* d = file.data();
    const size_t n = file.size();
    size_t p = static_cast<size_t>(L.pixelStart);
    int x = 0, y = 0;  // y counts stored rows
    auto row = [&](int storedRow) { return pic.Row(L.topDown ? storedRow : h - 1 - storedRow); };

    while (y < h && n - p >= 2) {  // p <= n always holds here
        const uint8_t count = d[p], value = d[p + 1];
        p += 2;
        if (count > 0) {  // encoded run
            int k = std::min<int>(count, w - x);
            uint32_t* out = row(y) + x;
            if (!rle4) {
                std::fill(out, out + k, palette[value & indexMask]);
            } else {
                const uint32_t c[2] = {palette[(value >> 4) & indexMask],
                                       palette[value & 15 & indexMask]};
                for (int i = 0; i < k; ++i) out[i] = c[i & 1];
            }
            x = std::min(w, x + count);
            continue;
        }
        switch (value) {
            case 0:  // end of line
                x = 0;
                ++y;
                break;
            case 1:  // end of bitmap
                return;
            case 2:  // delta: right and up (onward in stored row order)
                if (n - p < 2) return;
                x = std::min(w, x + d[p]);
                y += d[p + 1];
                p += 2;
                break;
            default: {  // absolute run of `value` pixels, padded to a 16-bit boundary
                const size_t bytes = rle4 ? (value + 1u) / 2 : value;
                const size_t have = std::min(bytes, n - p);
                const size_t pixels = std::min<size_t>(rle4 ? have * 2 : have, value);
                const int k = std::min<int>(static_cast<int>(pixels), w - x);
                uint32_t* out = row(y) + x;
                for (int i = 0; i < k; ++i) {
                    uint8_t b = rle4 ? d[p + i / 2] >> (i & 1 ? 0 : 4) : d[p + i];
                    out[i] = palette[b & indexMask];
                }
                x = std::min(w, x + value);
                p += std::min((bytes + 1) & ~size_t{1}, n - p);
                break;
            }
        }
    }
}

}  // namespace

std::optional<CPicture> DecodeBmp(std::span<const uint8_t> file) {
    if (file.size() < kFileHeaderSize) return std::nullopt;
    ByteReader r(file);
    uint32_t dataOffset = 0;  // 0: pixels follow the headers and colour table
    if (file[0] == 'B' && file[1] == 'M') {
        r.Seek(10);
        dataOffset = r.U32();
    } else {
        r.Seek(0);  // no file header: the information header starts the file
    }

    const uint64_t headerStart = r.Position();
    if (r.Remaining() < kInfoHeaderSize) return std::nullopt;
    BitmapInfoHeader h;
    r.Read(&h, sizeof h);

    int64_t width = h.width, height = h.height;
    int bitCount = h.bitCount;
    uint32_t compression = h.compression, colourCount = h.colourCount;
    size_t paletteEntryBytes = 4;
    switch (h.size) {
        case kInfoHeaderSize:
            break;
        case kCoreHeaderSize: {
            BitmapCoreHeader core;
            std::memcpy(&core, &h, sizeof core);
            width = core.width;
            height = core.height;
            bitCount = core.bitCount;
            compression = 0;
            colourCount = 0;
            paletteEntryBytes = 3;
            r.Seek(headerStart + kCoreHeaderSize);
            break;
        }
        case kOs2HeaderSize:
            r.Seek(headerStart + kOs2HeaderSize);
            break;
        default:
            if (h.size < kInfoHeaderSize || !LargerHeaderAccepted(h)) return std::nullopt;
            r.Seek(headerStart + h.size);
            break;
    }

    Layout L;
    L.topDown = height < 0;
    if (L.topDown) height = -height;
    if (!CompressionAccepted(bitCount, compression)) return std::nullopt;
    if (!PictureSizeAllowed(width, height)) return std::nullopt;
    L.width = static_cast<int>(width);
    L.height = static_cast<int>(height);
    L.bitCount = bitCount;
    L.compression = compression;

    std::optional<CPicture> pic =
        CPicture::Create(L.width, L.height, bitCount <= 8 ? bitCount : 24, false);
    if (!pic) return std::nullopt;

    if (bitCount <= 8) {
        if (colourCount == 0) colourCount = 1u << bitCount;
        // Entries beyond the palette's 2^bits are passed over, never stored.
        const uint64_t tableStart = r.Position();
        std::vector<uint32_t>& palette = pic->Palette();
        const size_t stored = std::min<size_t>(colourCount, palette.size());
        for (size_t i = 0; i < stored; ++i) {
            uint8_t e[4];
            r.Read(e, paletteEntryBytes);
            palette[i] = e[0] | e[1] << 8 | static_cast<uint32_t>(e[2]) << 16;
        }
        r.Seek(tableStart + uint64_t{colourCount} * paletteEntryBytes);
    } else if (bitCount == 16 && compression == static_cast<uint32_t>(Compression::BitFields)) {
        for (uint32_t& m : L.masks) m = r.U32();
    }
    L.pixelStart = dataOffset ? dataOffset : r.Position();

    if (bitCount <= 8 && compression == static_cast<uint32_t>(Compression::Rle8))
        DecodeRle(file, L, false, *pic);
    else if (bitCount <= 8 && compression == static_cast<uint32_t>(Compression::Rle4))
        DecodeRle(file, L, true, *pic);
    else
        DecodeUncompressed(file, L, *pic);
    return pic;
}

}  // namespace gfx
