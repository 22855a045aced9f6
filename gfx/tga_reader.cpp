#include "gfx/tga_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "gfx/byte_reader.h"
#include "gfx/pixel_rows.h"

namespace gfx {
namespace {

static_assert(std::endian::native == std::endian::little, "headers are read by copying bytes");

#pragma pack(push, 1)
struct TgaHeader {
    uint8_t idLength;
    uint8_t colourMapType;
    uint8_t imageType;
    uint16_t colourMapFirst;  // not consulted
    uint16_t colourMapLength;
    uint8_t colourMapEntryBits;  // not consulted: entries are always 3 bytes
    uint16_t xOrigin;
    uint16_t yOrigin;
    uint16_t width;
    uint16_t height;
    uint8_t pixelDepth;
    uint8_t descriptor;
};
#pragma pack(pop)
static_assert(sizeof(TgaHeader) == 18);

enum class TgaImageType : uint8_t {
    ColourMapped = 1,
    TrueColour = 2,
    Grey = 3,
    RleColourMapped = 9,
    RleTrueColour = 10,
    RleGrey = 11,
};

constexpr uint8_t kRightToLeft = 0x10;  // descriptor bit 4
constexpr uint8_t kTopFirst = 0x20;     // descriptor bit 5
constexpr int kMaxColourMapLength = 256;

bool IsKnownType(uint8_t t) {
    switch (static_cast<TgaImageType>(t)) {
        case TgaImageType::ColourMapped:
        case TgaImageType::TrueColour:
        case TgaImageType::Grey:
        case TgaImageType::RleColourMapped:
        case TgaImageType::RleTrueColour:
        case TgaImageType::RleGrey:
            return true;
    }
    return false;
}

bool IsRunLength(uint8_t t) { return t >= static_cast<uint8_t>(TgaImageType::RleColourMapped); }
bool IsGrey(uint8_t t) {
    return t == static_cast<uint8_t>(TgaImageType::Grey) ||
           t == static_cast<uint8_t>(TgaImageType::RleGrey);
}

// Converts file pixels of one depth into drawable values: alpha, when there is one, stays in
// the fourth byte.
class PixelFormat {
public:
    PixelFormat(int depth, const uint32_t* palette)
        : m_nDepth(depth), m_nBytes((depth + 7) / 8), m_pPalette(palette) {}

    size_t Bytes() const { return m_nBytes; }
    // What a pixel the file does not supply becomes.
    uint32_t Missing() const {
        return m_nDepth == 8 ? m_pPalette[0] : m_nDepth == 32 ? 0xFF000000u : 0;
    }

    uint32_t One(const uint8_t* s) const {
        switch (m_nDepth) {
            case 8:
                return m_pPalette[s[0]];
            case 15:
            case 16:
                return Rgb555ToColour(s[0] | s[1] << 8);
            case 24:
                return s[0] | s[1] << 8 | static_cast<uint32_t>(s[2]) << 16;
            default:
                return LoadLE32(s);
        }
    }
    // n whole pixels from src.
    void Many(const uint8_t* src, uint32_t* dst, size_t n) const {
        switch (m_nDepth) {
            case 8:
                Index8ToRow(src, m_pPalette, dst, n);
                break;
            case 24:
                Bgr24ToRow(src, dst, n);
                break;
            case 32:
                if (n) std::memcpy(dst, src, n * 4);
                break;
            default:
                for (size_t i = 0; i < n; ++i) dst[i] = One(src + 2 * i);
        }
    }

private:
    int m_nDepth;
    size_t m_nBytes;
    const uint32_t* m_pPalette;
};

// Reads up to count pixels into dst; returns how many the file had.
size_t ReadPixels(ByteReader& r, const PixelFormat& f, uint32_t* dst, size_t count) {
    std::span<const uint8_t> got = r.Take(count * f.Bytes());
    size_t n = got.size() / f.Bytes();
    f.Many(got.data(), dst, n);
    return n;
}

// The run-length packet being read; a packet may carry over into the next row.
struct PacketState {
    size_t left = 0;  // pixels of the current packet not yet placed
    bool repeat = false;
    uint32_t value = 0;
};

// One row of run-length data in file order; returns false when the data ran out in it.
bool ReadRleRow(ByteReader& r, const PixelFormat& f, PacketState& st, uint32_t* dst, size_t w) {
    size_t x = 0;
    while (x < w) {
        if (st.left == 0) {
            if (r.Remaining() == 0) {
                r.Take(1);  // marks the end as hit, as the header read would
                break;
            }
            uint8_t head = r.U8();
            st.left = (head & 0x7Fu) + 1;
            st.repeat = head & 0x80u;
            if (st.repeat) {
                uint32_t v;
                if (ReadPixels(r, f, &v, 1) != 1) {
                    st.left = 0;
                    break;
                }
                st.value = v;
            }
        }
        size_t k = std::min(st.left, w - x);
        if (st.repeat) {
            std::fill_n(dst + x, k, st.value);
        } else {
            size_t got = ReadPixels(r, f, dst + x, k);
            if (got != k) {
                x += got;
                st.left = 0;
                break;
            }
        }
        x += k;
        st.left -= k;
    }
    std::fill(dst + x, dst + w, f.Missing());
    return x == w;
}

}  // namespace

std::optional<CPicture> DecodeTga(std::span<const uint8_t> file) {
    ByteReader r(file);
    if (r.Remaining() < sizeof(TgaHeader)) return std::nullopt;
    TgaHeader h;
    r.Read(&h, sizeof h);

    if (!IsKnownType(h.imageType)) return std::nullopt;
    if (h.width == 0 || h.height == 0 || h.pixelDepth == 0) return std::nullopt;
    if (h.colourMapLength > kMaxColourMapLength) return std::nullopt;
    const int depth = h.pixelDepth;
    if (depth != 8 && depth != 15 && depth != 16 && depth != 24 && depth != 32) return std::nullopt;

    r.Skip(h.idLength);
    std::optional<CPicture> pic =
        CPicture::Create(h.width, h.height, depth == 8 ? 8 : 24, depth == 32);
    if (!pic) return std::nullopt;

    std::vector<uint32_t> map(256, 0);  // entries the file does not supply stay black
    if (h.colourMapType != 0) {
        for (int i = 0; i < h.colourMapLength; ++i) {
            uint8_t e[3];
            r.Read(e, 3);
            map[i] = e[0] | e[1] << 8 | static_cast<uint32_t>(e[2]) << 16;
        }
    }
    if (depth == 8) {
        if (IsGrey(h.imageType))
            for (uint32_t i = 0; i < 256; ++i) map[i] = i * 0x010101u;
        pic->Palette() = map;
    }

    const PixelFormat format(depth, map.data());
    const size_t w = h.width;
    const bool topFirst = h.descriptor & kTopFirst;
    const bool rightToLeft = h.descriptor & kRightToLeft;
    const bool rle = IsRunLength(h.imageType);
    PacketState packet;
    for (int i = 0; i < h.height; ++i) {
        if (r.HitEnd()) return std::nullopt;  // an earlier row or the colour map ran short
        uint32_t* row = pic->Row(topFirst ? i : h.height - 1 - i);
        if (rle) {
            ReadRleRow(r, format, packet, row, w);
        } else {
            size_t n = ReadPixels(r, format, row, w);
            std::fill(row + n, row + w, format.Missing());
        }
        if (rightToLeft) std::reverse(row, row + w);
    }
    return pic;
}

}  // namespace gfx
