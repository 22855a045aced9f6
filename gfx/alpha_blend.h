// The per-pixel alpha blend of 32-bit pictures, run on whole rows. For each pixel with source
// colour src, alpha a (the source's fourth byte) and destination dst, per channel:
//   a = 0: dst is left as it is (all four bytes);
//   a = 255: src;
//   otherwise (src * a + dst * (255 - a)) >> 8.
// Written pixels get 0 in their fourth byte. Every kernel gives exactly these values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace gfx {

// Blends n source pixels over dst in place; true when any destination pixel changed.
using BlendRowFn = bool (*)(uint32_t* dst, const uint32_t* src, size_t n);

struct BlendKernel {
    const char* name;
    BlendRowFn fn;
};

// The kernels this processor can run, plainest first; BlendRow uses the last.
std::span<const BlendKernel> AvailableBlendKernels();

bool BlendRow(uint32_t* dst, const uint32_t* src, size_t n);

}  // namespace gfx
