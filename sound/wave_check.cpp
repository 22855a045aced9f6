#include "sound/wave_check.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

std::uint32_t Le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// a * b, or cap + 1 when the product exceeds cap: never wraps.
std::uint64_t MulCapped(std::uint64_t a, std::uint64_t b, std::uint64_t cap) {
    if (a != 0 && b > cap / a) return cap + 1;
    return std::min(a * b, cap + 1);
}

struct WaveFormat {
    std::uint16_t channels;
    std::uint32_t rate;
    std::uint16_t bits_per_sample;
};

// Peak bytes of decoding `data_bytes` of `fmt` and converting them to `out`: the converter
// works in 32-bit floats on the wider of the two channel layouts, in a buffer grown by the
// rounded-up rate ratio plus one frame of slack per input frame.
std::uint64_t DecodedBytes(const WaveFormat& fmt, std::uint64_t data_bytes, WaveOutput out) {
    const std::uint64_t cap = kMaxDecodedWaveBytes;
    // Compressed encodings declare 4 bits or fewer per sample; count them as 4, which
    // over-estimates the samples of any encoding that says less.
    const std::uint64_t bits = std::max<std::uint64_t>(fmt.bits_per_sample, 4);
    const std::uint64_t samples = data_bytes * 8 / bits;
    const std::uint64_t frames = (samples + fmt.channels - 1) / fmt.channels;
    const std::uint64_t out_rate = static_cast<std::uint64_t>(std::max(out.rate, 1));
    const std::uint64_t rate_growth = (out_rate + fmt.rate - 1) / fmt.rate + 1;
    const std::uint64_t channels = std::max<std::uint64_t>(
        fmt.channels, static_cast<std::uint64_t>(std::max(out.channels, 1)));
    std::uint64_t bytes = MulCapped(frames, channels * sizeof(float), cap);
    return MulCapped(bytes, rate_growth, cap);
}

}  // namespace

bool IsAcceptableWave(std::span<const std::uint8_t> bytes, WaveOutput out) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return false;
    }
    // The decoder takes the first "fmt " and the first "data" chunk, in either order.
    std::optional<WaveFormat> fmt;
    std::optional<std::uint64_t> data_bytes;
    std::size_t pos = 12;
    while (bytes.size() - pos >= 8 && !(fmt && data_bytes)) {
        const std::uint8_t* head = bytes.data() + pos;
        const std::uint64_t length = Le32(head + 4);
        const std::size_t body = pos + 8;
        const std::uint64_t available = bytes.size() - body;
        if (!fmt && std::memcmp(head, "fmt ", 4) == 0) {
            if (length < 16 || available < 16) return false;
            const std::uint8_t* f = bytes.data() + body;
            fmt = WaveFormat{Le16(f + 2), Le32(f + 4), Le16(f + 14)};
        } else if (!data_bytes && std::memcmp(head, "data", 4) == 0) {
            // A truncated file decodes at most what is there.
            data_bytes = std::min(length, available);
        }
        const std::uint64_t padded = length + (length & 1);
        if (padded >= available) break;
        pos = body + static_cast<std::size_t>(padded);
    }
    if (!fmt || !data_bytes || fmt->channels == 0 || fmt->rate == 0) return false;
    return DecodedBytes(*fmt, *data_bytes, out) <= kMaxDecodedWaveBytes;
}
