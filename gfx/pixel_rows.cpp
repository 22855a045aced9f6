#include "gfx/pixel_rows.h"

#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define GFX_HAVE_SSSE3 1  // chosen at run time when the processor has it
#endif

namespace gfx {
namespace {

void Bgr24ToRowScalar(const uint8_t* src, uint32_t* dst, size_t n) {
    size_t i = 0;
    // Four pixels from three words: fewer loads than bytewise.
    for (; i + 4 <= n; i += 4, src += 12) {
        uint32_t w0 = LoadLE32(src), w1 = LoadLE32(src + 4), w2 = LoadLE32(src + 8);
        dst[i] = w0 & 0xFFFFFFu;
        dst[i + 1] = (w0 >> 24 | w1 << 8) & 0xFFFFFFu;
        dst[i + 2] = (w1 >> 16 | w2 << 16) & 0xFFFFFFu;
        dst[i + 3] = w2 >> 8;
    }
    for (; i < n; ++i, src += 3)
        dst[i] = src[0] | src[1] << 8 | static_cast<uint32_t>(src[2]) << 16;
}

#if GFX_HAVE_SSSE3
// Four pixels a shuffle. A 16-byte load at pixel i reads up to byte 3 i + 15, inside the
// 3 n bytes while i + 6 <= n; the scalar loop does the rest.
__attribute__((target("ssse3"))) void Bgr24ToRowSsse3(const uint8_t* src, uint32_t* dst, size_t n) {
    const char z = -128;  // shuffle index that gives 0
    const __m128i spread = _mm_setr_epi8(0, 1, 2, z, 3, 4, 5, z, 6, 7, 8, z, 9, 10, 11, z);
    size_t i = 0;
    for (; i + 6 <= n; i += 4) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 3 * i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_shuffle_epi8(v, spread));
    }
    Bgr24ToRowScalar(src + 3 * i, dst + i, n - i);
}
#endif

using RowFn = void (*)(const uint8_t*, uint32_t*, size_t);

RowFn PickBgr24ToRow() {
#if GFX_HAVE_SSSE3
    if (__builtin_cpu_supports("ssse3")) return Bgr24ToRowSsse3;
#endif
    return Bgr24ToRowScalar;
}

}  // namespace

void Bgr24ToRow(const uint8_t* src, uint32_t* dst, size_t n) {
    static const RowFn convert = PickBgr24ToRow();
    convert(src, dst, n);
}

}  // namespace gfx
