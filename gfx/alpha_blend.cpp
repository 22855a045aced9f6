#include "gfx/alpha_blend.h"

#include <vector>

#if defined(__SSE2__) || defined(_M_X64)
#include <immintrin.h>
#define GFX_HAVE_SSE2 1
#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#define GFX_HAVE_AVX2 1  // chosen at run time when the processor has it
#endif
#endif

namespace gfx {
namespace {

bool BlendRowScalar(uint32_t* dst, const uint32_t* src, size_t n) {
    uint32_t diff = 0;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t s = src[i], a = s >> 24;
        if (a == 0) continue;
        const uint32_t d = dst[i];
        uint32_t out;
        if (a == 255) {
            out = s & 0xFFFFFFu;
        } else {
            const uint32_t na = 255 - a;
            out = ((s & 0xFF) * a + (d & 0xFF) * na) >> 8 |
                  (((s >> 8 & 0xFF) * a + (d >> 8 & 0xFF) * na) >> 8) << 8 |
                  (((s >> 16 & 0xFF) * a + (d >> 16 & 0xFF) * na) >> 8) << 16;
        }
        diff |= out ^ d;
        dst[i] = out;
    }
    return diff != 0;
}

// The SSE2 kernel computes, in 16-bit lanes,
//   (dst << 8) - dst + (src - dst) * a  ==  src * a + dst * (255 - a),
// whose true value lies in 0..65025, so arithmetic modulo 2^16 (one low multiply of a signed
// difference) is exact; then >> 8. Pixels of alpha 0 and 255 are then taken from dst and src.

#if GFX_HAVE_SSE2

inline __m128i BlendHalf4(__m128i s16, __m128i d16) {
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);  // alpha in 4 lanes
    __m128i t = _mm_add_epi16(_mm_sub_epi16(_mm_slli_epi16(d16, 8), d16),
                              _mm_mullo_epi16(_mm_sub_epi16(s16, d16), a));
    return _mm_srli_epi16(t, 8);
}

inline __m128i Select(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

bool BlendRowSse2(uint32_t* dst, const uint32_t* src, size_t n) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i colourBits = _mm_set1_epi32(0x00FFFFFF);
    __m128i diff = zero;
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i a = _mm_and_si128(s, alphaBits);
        const __m128i clear = _mm_cmpeq_epi32(a, zero);
        if (_mm_movemask_epi8(clear) == 0xFFFF) continue;  // all four transparent
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i opaque = _mm_cmpeq_epi32(a, alphaBits);
        __m128i out;
        if (_mm_movemask_epi8(_mm_or_si128(clear, opaque)) == 0xFFFF) {
            out = Select(clear, d, _mm_and_si128(s, colourBits));  // only clear and opaque
        } else {
            __m128i lo = BlendHalf4(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
            __m128i hi = BlendHalf4(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
            out = _mm_and_si128(Select(opaque, s, _mm_packus_epi16(lo, hi)), colourBits);
            out = Select(clear, d, out);
        }
        diff = _mm_or_si128(diff, _mm_xor_si128(out, d));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
    }
    bool changed = _mm_movemask_epi8(_mm_cmpeq_epi8(diff, zero)) != 0xFFFF;
    return BlendRowScalar(dst + i, src + i, n - i) || changed;
}

#endif  // GFX_HAVE_SSE2

#if GFX_HAVE_AVX2

// The same as BlendRowSse2, eight pixels at a time, with the products of a pair summed in one
// instruction (maddubs: unsigned bytes times signed bytes) in this form:
//   (src - 128) * a + (dst - 128) * (255 - a) + 128 * 255  ==  src * a + dst * (255 - a).
// The signed part lies in -32640..32385, so the 16-bit sums never saturate. Unpack, shuffle
// and pack stay within 128-bit halves, so the pixel order is kept.
__attribute__((target("avx2"))) bool BlendRowAvx2(uint32_t* dst, const uint32_t* src, size_t n) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaBits = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i colourBits = _mm256_set1_epi32(0x00FFFFFF);
    const __m256i bias = _mm256_set1_epi8(-128);
    const __m256i ones = _mm256_set1_epi8(-1);
    const __m256i offset = _mm256_set1_epi16(128 * 255);
    // Each pixel's alpha byte into all four of its bytes.
    const __m256i alphaOf =
        _mm256_setr_epi8(3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15, 3, 3, 3, 3, 7, 7,
                         7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
    __m256i diff = zero;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i a = _mm256_and_si256(s, alphaBits);
        const __m256i clear = _mm256_cmpeq_epi32(a, zero);
        if (_mm256_movemask_epi8(clear) == -1) continue;
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        const __m256i opaque = _mm256_cmpeq_epi32(a, alphaBits);
        __m256i out;
        if (_mm256_movemask_epi8(_mm256_or_si256(clear, opaque)) == -1) {
            out = _mm256_blendv_epi8(_mm256_and_si256(s, colourBits), d, clear);
        } else {
            const __m256i sb = _mm256_xor_si256(s, bias), db = _mm256_xor_si256(d, bias);
            const __m256i wa = _mm256_shuffle_epi8(s, alphaOf);
            const __m256i wd = _mm256_xor_si256(wa, ones);  // 255 - a
            __m256i lo =
                _mm256_maddubs_epi16(_mm256_unpacklo_epi8(wa, wd), _mm256_unpacklo_epi8(sb, db));
            __m256i hi =
                _mm256_maddubs_epi16(_mm256_unpackhi_epi8(wa, wd), _mm256_unpackhi_epi8(sb, db));
            lo = _mm256_srli_epi16(_mm256_add_epi16(lo, offset), 8);
            hi = _mm256_srli_epi16(_mm256_add_epi16(hi, offset), 8);
            out = _mm256_blendv_epi8(_mm256_packus_epi16(lo, hi), s, opaque);
            out = _mm256_blendv_epi8(_mm256_and_si256(out, colourBits), d, clear);
        }
        diff = _mm256_or_si256(diff, _mm256_xor_si256(out, d));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), out);
    }
    bool changed = _mm256_movemask_epi8(_mm256_cmpeq_epi8(diff, zero)) != -1;
    return BlendRowSse2(dst + i, src + i, n - i) || changed;
}

#endif  // GFX_HAVE_AVX2

std::vector<BlendKernel> DetectKernels() {
    std::vector<BlendKernel> kernels{{"scalar", BlendRowScalar}};
#if GFX_HAVE_SSE2
    kernels.push_back({"sse2", BlendRowSse2});  // part of every x86-64 processor
#endif
#if GFX_HAVE_AVX2
    if (__builtin_cpu_supports("avx2")) kernels.push_back({"avx2", BlendRowAvx2});
#endif
    return kernels;
}

const std::vector<BlendKernel>& Kernels() {
    static const std::vector<BlendKernel> kernels = DetectKernels();
    return kernels;
}

}  // namespace

std::span<const BlendKernel> AvailableBlendKernels() { return Kernels(); }

bool BlendRow(uint32_t* dst, const uint32_t* src, size_t n) {
    static const BlendRowFn best = Kernels().back().fn;
    return best(dst, src, n);
}

}  // namespace gfx
