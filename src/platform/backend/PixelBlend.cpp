/*
 * Blends rows of pixels, fades them and works out ramps of alpha, with plain loops and vector
 * versions of the same formulas. On x86, BlendRowOver, BlendFadedRowOver and RampRow ask once
 * whether the processor has AVX2 and keep the answer in a static; elsewhere the plain loops do the
 * work. Vector loops take whole groups of pixels and leave the rest of the row to a masked step or
 * to the plain loop. The versions have to agree: a change of rounding or clamping in one belongs
 * in the others too, or a pixel would depend on the processor and on its place in the row.
 */
#include "platform/backend/PixelBlend.h"

#include <algorithm>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ADV_BLEND_X86 1
#endif

namespace platform {

namespace {

inline uint32_t BlendPixel(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    // The formula can't stand in for this case: 255 * 255 >> 8 is 254, so an opaque pixel would
    // come out one darker in each full channel.
    if (a == 255) return s;
    const uint32_t na = 255 - a;
    // Half-clear red 0x80FF0000 over opaque blue 0xFF0000FF has a = 128 and na = 127: alpha is 127
    // + 126 = 253, red 127, blue 126, giving 0xFD7F007E. The two weights add up to 255, so a sum
    // is at most 254 and can't carry into the next channel.
    uint32_t out = (((s >> 24) * 255 >> 8) + ((d >> 24) * na >> 8)) << 24;
    for (int shift = 0; shift < 24; shift += 8)
        out |= (((s >> shift & 255) * a >> 8) + ((d >> shift & 255) * na >> 8)) << shift;
    return out;
}

void BlendScalar(uint32_t* dst, const uint32_t* src, const uint32_t* under, int n) {
    for (int i = 0; i < n; ++i) dst[i] = BlendPixel(src[i], under[i]);
}

void RampScalar(float* out, int x0, int n, float from, float step, float level, float slope, float k) {
    for (int i = 0; i < n; ++i) {
        // With from 0.5, step 0.25, level 0 and slope 1, x = 0 gives 0.125 and x = 4 gives 1.125,
        // which is clamped to 1. The comparisons are written so that a value that is not a number
        // fails l > 0 and ends as 0.
        const float l = level + slope * ((static_cast<float>(x0 + i) + from) * step);
        out[i] = (l > 0 ? (l < 1 ? l : 1) : 0) * k;
    }
}

#ifdef ADV_BLEND_X86

// Each pixel's channels are blended two at a time in 16-bit halves of its
// 32 bits (blue with red, green with alpha), as BlendPixel blends them: the
// source's channels times a (times 255 in the alpha channel) and the
// destination's times 255 - a, each shifted down by 8 before they are
// added; the opaque and clear ones are then put back. The multipliers are
// kept shifted up by 8, so that the high half of each 16-bit product is the
// product shifted down by 8. What is below comes from under, which is dst
// itself or other pixels (those dst is owed).

// All eight pixels of s blended over d.
__attribute__((target("avx2"))) inline __m256i Mix8(__m256i s, __m256i d) {
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i low = _mm256_set1_epi32(0x00FF00FF);
    const __m256i a = _mm256_and_si256(s, alphaMask);
    // The alpha now stands in the high byte of both 16-bit halves: 0x80 gives 0x80008000. The high
    // half of 255 * 0x8000 is 127, the same as 255 * 128 >> 8.
    const __m256i a8 = _mm256_or_si256(a, _mm256_srli_epi32(a, 16));
    // Flipping all bits of a byte gives 255 minus it, so 0x80008000 becomes 0x7F007F00, the weight
    // 127 for what is below.
    const __m256i na8 = _mm256_xor_si256(a8, _mm256_set1_epi32(static_cast<int>(0xFF00FF00u)));
    // The upper half, which multiplies the source's alpha, becomes 255 << 8; the lower half, for
    // green, keeps a.
    const __m256i aAlpha8 = _mm256_or_si256(a8, alphaMask);
    const __m256i rb = _mm256_add_epi16(_mm256_mulhi_epu16(_mm256_and_si256(s, low), a8),
                                        _mm256_mulhi_epu16(_mm256_and_si256(d, low), na8));
    // Shifting each half down by 8 brings green and alpha to where blue and red were, so the same
    // multiplication serves them.
    const __m256i ga = _mm256_add_epi16(_mm256_mulhi_epu16(_mm256_srli_epi16(s, 8), aAlpha8),
                                        _mm256_mulhi_epu16(_mm256_srli_epi16(d, 8), na8));
    const __m256i out = _mm256_or_si256(rb, _mm256_slli_epi16(ga, 8));
    // Lanes with alpha 255 take s and lanes with alpha 0 take d unchanged, since the arithmetic
    // would lose one from a full channel in both cases.
    return _mm256_blendv_epi8(_mm256_blendv_epi8(out, s, _mm256_cmpeq_epi32(a, alphaMask)), d,
                              _mm256_cmpeq_epi32(a, _mm256_setzero_si256()));
}

// Eight pixels blended into dst, those wholly clear or wholly opaque
// without the arithmetic.
__attribute__((target("avx2"))) inline void Blend8(uint32_t* dst, __m256i s, const uint32_t* under) {
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i a = _mm256_and_si256(s, alphaMask);
    if (_mm256_testz_si256(a, a)) {
        // Where under is dst the pixels are already right and the store is saved. Otherwise dst
        // still lacks the pixels it is owed and they have to be copied, although nothing is drawn
        // over them.
        if (under != dst)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst),
                                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(under)));
        return;
    }
    // A result of -1 means that all 32 bytes compared equal, so all eight pixels are opaque and
    // under need not be read.
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, alphaMask)) == -1) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), s);
        return;
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst),
                        Mix8(s, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(under))));
}

// The first n (fewer than 8) lanes.
__attribute__((target("avx2"))) inline __m256i Lanes(int n) {
    // For n = 3 the comparison 3 > 0, 1, 2, 3 ... sets all bits of the first three lanes and none
    // of the others; the masked loads and stores go by the top bit of each lane.
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// The last pixels of a row, fewer than eight, blended as the others are:
// only the lanes in mask are read or written.
__attribute__((target("avx2"))) inline void BlendLast(uint32_t* dst, __m256i s, const uint32_t* under, __m256i mask) {
    // Lanes outside the mask load as zero without their memory being touched, so a row may end
    // right at the end of its buffer. Mix8 works on them too, but the masked store drops the
    // result.
    const __m256i d = _mm256_maskload_epi32(reinterpret_cast<const int*>(under), mask);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(dst), mask, Mix8(s, d));
}

__attribute__((target("avx2"))) void BlendAvx2(uint32_t* dst, const uint32_t* src, const uint32_t* under, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8)
        Blend8(dst + i, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)), under + i);
    // A row of 19 pixels is two groups of eight and a mask of three; a row of 16 ends here.
    if (i == n) return;
    const __m256i mask = Lanes(n - i);
    BlendLast(dst + i, _mm256_maskload_epi32(reinterpret_cast<const int*>(src + i), mask), under + i, mask);
}

// FadeRow's pixels (white) made eight at a time and blended at once.
__attribute__((target("avx2"))) inline __m256i Faded8(__m256i p, __m256 alpha, __m256 scale) {
    // The zero has to stay the second operand of max: that is the one it returns when alpha is not
    // a number, which makes the pixel clear.
    const __m256 f = _mm256_min_ps(_mm256_max_ps(alpha, _mm256_setzero_ps()), _mm256_set1_ps(1));
    // The factors are multiplied in the order FadeRow uses, f by scale first, so that both round
    // alike. Adding 0.5 before the truncation below rounds to the nearest: 255 * 0.5 + 0.5 is 128.
    const __m256 a = _mm256_add_ps(_mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_srli_epi32(p, 24)), _mm256_mul_ps(f, scale)),
                                   _mm256_set1_ps(0.5f));
    return _mm256_or_si256(_mm256_slli_epi32(_mm256_cvttps_epi32(a), 24),
                           _mm256_and_si256(p, _mm256_set1_epi32(0xFFFFFF)));
}

__attribute__((target("avx2"))) void BlendFadedAvx2(uint32_t* dst, const uint32_t* src, const float* alpha,
                                                    float alphaScale, const uint32_t* under, int n) {
    const __m256 scale = _mm256_set1_ps(alphaScale);
    int i = 0;
    for (; i + 8 <= n; i += 8)
        Blend8(dst + i,
               Faded8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)), _mm256_loadu_ps(alpha + i), scale),
               under + i);
    if (i == n) return;
    const __m256i mask = Lanes(n - i);
    // Both the pixels and their alpha factors are loaded through the mask, as either array may end
    // with the row.
    const __m256i p = _mm256_maskload_epi32(reinterpret_cast<const int*>(src + i), mask);
    BlendLast(dst + i, Faded8(p, _mm256_maskload_ps(alpha + i, mask), scale), under + i, mask);
}

// The arithmetic of Mix8, four pixels at a time, with the shortcuts of Blend8 for groups wholly
// clear or wholly opaque.
void BlendSse2(uint32_t* dst, const uint32_t* src, const uint32_t* under, int n) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i low = _mm_set1_epi32(0x00FF00FF);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i a = _mm_and_si128(s, alphaMask);
        const __m128i opaque = _mm_cmpeq_epi32(a, alphaMask);
        const __m128i clear = _mm_cmpeq_epi32(a, zero);
        if (_mm_movemask_epi8(clear) == 0xFFFF) {
            // The row starts are compared, which is enough because dst and under advance together.
            if (under != dst) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_loadu_si128(reinterpret_cast<const __m128i*>(under + i)));
            continue;
        }
        if (_mm_movemask_epi8(opaque) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(under + i));
        const __m128i a8 = _mm_or_si128(a, _mm_srli_epi32(a, 16));
        const __m128i na8 = _mm_xor_si128(a8, _mm_set1_epi32(static_cast<int>(0xFF00FF00u)));
        const __m128i aAlpha8 = _mm_or_si128(a8, alphaMask);
        const __m128i rb =
            _mm_add_epi16(_mm_mulhi_epu16(_mm_and_si128(s, low), a8), _mm_mulhi_epu16(_mm_and_si128(d, low), na8));
        const __m128i ga =
            _mm_add_epi16(_mm_mulhi_epu16(_mm_srli_epi16(s, 8), aAlpha8), _mm_mulhi_epu16(_mm_srli_epi16(d, 8), na8));
        __m128i out = _mm_or_si128(rb, _mm_slli_epi16(ga, 8));
        // SSE2 has no blend by mask, so each choice is made with and, and-not and or. A lane can't
        // be both opaque and clear, so the order of the two choices doesn't matter.
        out = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, out));
        out = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
    }
    // Up to three pixels are left over, and the plain loop gives them the same values.
    BlendScalar(dst + i, src + i, under + i, n - i);
}

// min and max give their second operand where the first is not a number.
__attribute__((target("avx2"))) void RampAvx2(float* out, int x0, int n, float from, float step, float level,
                                              float slope, float k) {
    const __m256 vFrom = _mm256_set1_ps(from), vStep = _mm256_set1_ps(step), vLevel = _mm256_set1_ps(level);
    const __m256 vSlope = _mm256_set1_ps(slope), vK = _mm256_set1_ps(k), one = _mm256_set1_ps(1);
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        // The positions are added as integers and then converted, as in RampScalar, instead of
        // adding up a step that would gather rounding errors along the row.
        const __m256 x = _mm256_cvtepi32_ps(_mm256_add_epi32(_mm256_set1_epi32(x0 + i), lanes));
        const __m256 l = _mm256_add_ps(vLevel, _mm256_mul_ps(vSlope, _mm256_mul_ps(_mm256_add_ps(x, vFrom), vStep)));
        _mm256_storeu_ps(out + i, _mm256_mul_ps(_mm256_min_ps(_mm256_max_ps(l, _mm256_setzero_ps()), one), vK));
    }
    // The rest is given x0 + i as its start, so the ramp goes on where the last group ended.
    RampScalar(out + i, x0 + i, n - i, from, step, level, slope, k);
}

void RampSse2(float* out, int x0, int n, float from, float step, float level, float slope, float k) {
    const __m128 vFrom = _mm_set1_ps(from), vStep = _mm_set1_ps(step), vLevel = _mm_set1_ps(level);
    const __m128 vSlope = _mm_set1_ps(slope), vK = _mm_set1_ps(k), one = _mm_set1_ps(1);
    const __m128i lanes = _mm_setr_epi32(0, 1, 2, 3);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128 x = _mm_cvtepi32_ps(_mm_add_epi32(_mm_set1_epi32(x0 + i), lanes));
        const __m128 l = _mm_add_ps(vLevel, _mm_mul_ps(vSlope, _mm_mul_ps(_mm_add_ps(x, vFrom), vStep)));
        _mm_storeu_ps(out + i, _mm_mul_ps(_mm_min_ps(_mm_max_ps(l, _mm_setzero_ps()), one), vK));
    }
    RampScalar(out + i, x0 + i, n - i, from, step, level, slope, k);
}

bool HasAvx2() {
    // The builtin check needs this first if it may run before the program's constructors have;
    // calling it again does no harm.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

#endif

} // namespace

void BlendRowOver(uint32_t* dst, const uint32_t* src, const uint32_t* under, int n) {
#ifdef ADV_BLEND_X86
    // Chosen on the first call, with the locking C++ gives a local static; later calls go straight
    // through the pointer.
    static const auto blend = HasAvx2() ? BlendAvx2 : BlendSse2;
    blend(dst, src, under, n);
#else
    BlendScalar(dst, src, under, n);
#endif
}

void BlendFadedRowOver(uint32_t* dst, const uint32_t* src, const float* alpha, float alphaScale,
                       const uint32_t* under, int n) {
#ifdef ADV_BLEND_X86
    static const bool avx2 = HasAvx2();
    if (avx2) return BlendFadedAvx2(dst, src, alpha, alphaScale, under, n);
#endif
    // Without AVX2 the faded pixels pass through a small buffer on the stack, so no row length
    // needs an allocation: 600 pixels go as 256, 256 and 88.
    uint32_t faded[256];
    for (int i = 0; i < n; i += 256) {
        const int k = std::min(256, n - i);
        FadeRow(src + i, alpha + i, alphaScale, 255, 255, 255, faded, k);
        BlendRowOver(dst + i, faded, under + i, k);
    }
}

void RampRow(float* out, int x0, int n, float from, float step, float level, float slope, float k) {
#ifdef ADV_BLEND_X86
    static const auto ramp = HasAvx2() ? RampAvx2 : RampSse2;
    ramp(out, x0, n, from, step, level, slope, k);
#else
    RampScalar(out, x0, n, from, step, level, slope, k);
#endif
}

void FadeRow(const uint32_t* src, const float* alpha, float alphaScale, uint8_t r, uint8_t g, uint8_t b,
             uint32_t* out, int n) {
    // Colour in 0..256 fixed point.
    const uint32_t cr = r + (r >> 7u), cg = g + (g >> 7u), cb = b + (b >> 7u);
    // A full component is 256 in the fixed point above, and c * 256 >> 8 is c, so white would
    // change nothing and its multiplications are skipped.
    const bool white = r == 255 && g == 255 && b == 255;
    int x = 0;
#ifdef ADV_BLEND_X86
    // Four at a time, with the same single-precision steps as below: the
    // pixels come out the same either way.
    const __m128i zero = _mm_setzero_si128();
    const __m128i rgbMask = _mm_set1_epi32(0xFFFFFF);
    // The arguments run from the highest lane to the lowest, so after unpacking, the low lane of
    // each pixel is blue, then green, red and alpha. The alpha lane is already masked to 0 in rgb
    // and is set from faded instead.
    const __m128i tint = _mm_set_epi16(0, static_cast<short>(cr), static_cast<short>(cg), static_cast<short>(cb), 0,
                                       static_cast<short>(cr), static_cast<short>(cg), static_cast<short>(cb));
    const __m128 scale = _mm_set1_ps(alphaScale), one = _mm_set1_ps(1), half = _mm_set1_ps(0.5f);
    for (; x + 4 <= n; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        // max gives its second operand where the first is not a number.
        const __m128 f = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(alpha + x), _mm_setzero_ps()), one);
        const __m128 a = _mm_add_ps(_mm_mul_ps(_mm_cvtepi32_ps(_mm_srli_epi32(p, 24)), _mm_mul_ps(f, scale)), half);
        const __m128i faded = _mm_slli_epi32(_mm_cvttps_epi32(a), 24);
        __m128i rgb = _mm_and_si128(p, rgbMask);
        if (!white) {
            // The largest product, 255 * 256 = 65280, still fits 16 bits, so the low half is the
            // whole product and the shift leaves at most 255 for the packing.
            const __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(rgb, zero), tint), 8);
            const __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(rgb, zero), tint), 8);
            rgb = _mm_packus_epi16(lo, hi);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_or_si128(faded, rgb));
    }
#endif
    for (; x < n; ++x) {
        const uint32_t p = src[x];
        float f = alpha[x];
        f = f > 0 ? (f < 1 ? f : 1) : 0; // not a number: 0
        // Converted through a signed integer, cutting off the fraction as the vector conversion
        // does.
        const uint32_t a = static_cast<uint32_t>(static_cast<int32_t>(static_cast<float>(p >> 24) * (f * alphaScale) + 0.5f));
        uint32_t rgb = p & 0xFFFFFF;
        // Red 200 with r = 128 has cr = 129, and 200 * 129 >> 8 is 100.
        if (!white) rgb = ((p >> 16 & 255) * cr >> 8) << 16 | ((p >> 8 & 255) * cg >> 8) << 8 | ((p & 255) * cb >> 8);
        out[x] = a << 24 | rgb;
    }
}

} // namespace platform
