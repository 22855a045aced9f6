// Arithmetic on sizes that come from files. Every size that decides an allocation, a buffer
// index or a file position is computed through these first, in 64 bits, against a limit.
#pragma once

#include <cstdint>
#include <optional>

namespace gfx {

// a * b when the product does not exceed limit; nullopt otherwise (never wraps).
constexpr std::optional<uint64_t> CheckedMul(uint64_t a, uint64_t b, uint64_t limit) {
    if (a != 0 && b > limit / a) return std::nullopt;
    return a * b;
}

// a + b when the sum does not exceed limit; nullopt otherwise (never wraps).
constexpr std::optional<uint64_t> CheckedAdd(uint64_t a, uint64_t b, uint64_t limit) {
    if (a > limit || b > limit - a) return std::nullopt;
    return a + b;
}

// a + b, or UINT64_MAX when the sum would wrap: for positions that may point past a file's end.
constexpr uint64_t SaturatingAdd(uint64_t a, uint64_t b) {
    return b > UINT64_MAX - a ? UINT64_MAX : a + b;
}

}  // namespace gfx
