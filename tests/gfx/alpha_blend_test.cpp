/*
 * Checks every kernel from gfx::AvailableBlendKernels against a scalar reference of the blend.
 * Each output pixel and the changed flag the kernel returns must agree with the reference. The
 * tests sweep every source, destination and alpha value, try random lengths and start offsets, and
 * repeat a draw that must then report no change.
 */
#include "gfx/alpha_blend.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

namespace {

// The blend as stated, one channel at a time.
uint32_t Reference(uint32_t src, uint32_t dst) {
    // The result's top byte is 0 except when alpha is 0. In that case dst comes back whole, with
    // its own alpha byte.
    const uint32_t a = src >> 24;
    if (a == 0) return dst;
    if (a == 255) return src & 0xFFFFFF;
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        uint32_t s = src >> shift & 0xFF, d = dst >> shift & 0xFF;
        // The blend shifts by 8 rather than dividing by 255, so white at alpha 128 over black
        // gives (255 * 128) >> 8 = 127.
        out |= ((s * a + d * (255 - a)) >> 8) << shift;
    }
    return out;
}

// Runs kernel over dst and checks every pixel and the changed flag against the reference.
void ExpectBlend(const gfx::BlendKernel& kernel, std::vector<uint32_t>& dst,
                 const std::vector<uint32_t>& src, size_t offset, size_t n, size_t& mismatches) {
    // expected starts as a full copy of dst, so a kernel that touches pixels outside [offset,
    // offset + n) makes dst != expected.
    std::vector<uint32_t> expected = dst;
    bool anyChange = false;
    for (size_t i = offset; i < offset + n; ++i) {
        expected[i] = Reference(src[i], dst[i]);
        anyChange |= expected[i] != dst[i];
    }
    bool changed = kernel.fn(dst.data() + offset, src.data() + offset, n);
    // Counts one mismatch per call instead of asserting, and each test reports the total once per
    // kernel.
    if (changed != anyChange || dst != expected) ++mismatches;
    // Leaves dst holding the reference result whatever the kernel wrote.
    dst = expected;
}

TEST(AlphaBlend, EveryKernelMatchesTheFormulaForAllValues) {
    // Row (s, d) holds all 256 alphas, so 0 and 255 sit beside other values in every vector.
    // The three channels carry different values, so a mixed-up channel shows.
    std::vector<uint32_t> src(256), dst(256);
    // Without at least one kernel, the loops below would pass having checked nothing.
    ASSERT_GE(gfx::AvailableBlendKernels().size(), 1u);
    for (const gfx::BlendKernel& kernel : gfx::AvailableBlendKernels()) {
        SCOPED_TRACE(kernel.name);
        size_t mismatches = 0;
        for (uint32_t s = 0; s < 256; ++s) {
            for (uint32_t d = 0; d < 256; ++d) {
                for (uint32_t a = 0; a < 256; ++a) {
                    src[a] = a << 24 | (255 - s) << 16 | (s ^ 0x5A) << 8 | s;
                    // The 0x5A alpha in dst survives only where the source alpha is 0, so this
                    // also checks that dst alpha is dropped everywhere else.
                    dst[a] = 0x5A000000u | (d ^ 0xA5) << 16 | (255 - d) << 8 | d;
                }
                ExpectBlend(kernel, dst, src, 0, 256, mismatches);
            }
        }
        EXPECT_EQ(mismatches, 0u);
    }
}

TEST(AlphaBlend, EveryKernelHandlesRunsTailsAndOffsets) {
    std::mt19937 rng(12345);
    for (const gfx::BlendKernel& kernel : gfx::AvailableBlendKernels()) {
        SCOPED_TRACE(kernel.name);
        size_t mismatches = 0;
        for (int round = 0; round < 3000; ++round) {
            // n runs from 0 to 40, so an empty call must return false and leave dst alone. The
            // offset of 0 to 3 shifts where the vectors start.
            const size_t n = rng() % 41, offset = rng() % 4;
            std::vector<uint32_t> src(n + offset), dst(n + offset);
            uint32_t alpha = 0;
            for (size_t i = 0; i < src.size(); ++i) {
                // Runs of one alpha, so that whole vectors of 0 or 255 occur too.
                if (rng() % 6 == 0)
                    alpha = std::array<uint32_t, 3>{0, 255,
                                                    static_cast<uint32_t>(rng() & 0xFF)}[rng() % 3];
                src[i] = alpha << 24 | (rng() & 0xFFFFFF);
                // Three times in four this repeats the previous destination pixel, which gives
                // runs of equal pixels. At i = 0 the expression reads dst[0] itself, which is
                // still 0.
                dst[i] = rng() % 4 ? dst[i - (i > 0)] : static_cast<uint32_t>(rng());
            }
            ExpectBlend(kernel, dst, src, offset, n, mismatches);
        }
        EXPECT_EQ(mismatches, 0u);
    }
}

// The first call changes the grey dst where pixels are opaque, and clear pixels leave it as it is.
// After that, opaque pixels already equal their colour without alpha, so the second call must
// return false.
TEST(AlphaBlend, RepeatingOpaqueAndClearPixelsReportsNoChange) {
    std::vector<uint32_t> src = {0xFF123456, 0, 0xFF000000, 0x00FFFFFF, 0xFFFFFFFF,
                                 0,          0, 0xFF010101, 0};
    std::vector<uint32_t> dst(src.size(), 0x00777777);
    for (const gfx::BlendKernel& kernel : gfx::AvailableBlendKernels()) {
        SCOPED_TRACE(kernel.name);
        std::vector<uint32_t> d = dst;
        EXPECT_TRUE(kernel.fn(d.data(), src.data(), d.size()));
        EXPECT_FALSE(kernel.fn(d.data(), src.data(), d.size()));
    }
}

}  // namespace
