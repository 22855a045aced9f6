// Builds outline files for tests: the 4-byte length, then the region data block (32-byte
// header, then left, top, right, bottom of each rectangle, little-endian).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/geometry.h"

inline std::string OutlineFile(const std::vector<CRect>& rects) {
    std::string bytes;
    auto put = [&bytes](int32_t value) {
        const auto v = static_cast<uint32_t>(value);
        for (int i = 0; i < 4; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    const auto count = static_cast<int32_t>(rects.size());
    put(32 + 16 * count);
    put(32);
    put(1);
    put(count);
    put(16 * count);
    CRect bound;
    for (const CRect& r : rects) bound = bound.Union(r);
    for (int32_t v : {bound.left, bound.top, bound.right, bound.bottom}) put(v);
    for (const CRect& r : rects)
        for (int32_t v : {r.left, r.top, r.right, r.bottom}) put(v);
    return bytes;
}
