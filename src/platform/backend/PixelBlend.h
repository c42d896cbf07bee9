#pragma once
// Straight-alpha blending of 0xAARRGGBB pixels over 0xAARRGGBB or
// 0x--RRGGBB ones, giving the pixels SDL's software blitter gives for a
// blended copy: a clear pixel leaves the destination as it is, an opaque
// one replaces it, and otherwise each channel is
//     (src * a >> 8) + (dst * (255 - a) >> 8)
// with the source's own alpha taken as 255 in the alpha channel. Rows are
// blended eight or four pixels at a time where the processor can.
#include <cstdint>

namespace platform {

// Blends n pixels of src over under into dst: under is dst itself, or the
// pixels dst is owed (none of them overlaps src).
void BlendRowOver(uint32_t* dst, const uint32_t* src, const uint32_t* under, int n);

// Blends n pixels of src over dst (the two do not overlap).
inline void BlendRow(uint32_t* dst, const uint32_t* src, int n) { BlendRowOver(dst, src, dst, n); }

// The n pixels of src with their alpha multiplied by alpha[i] (clamped to
// 0..1) times alphaScale and rounded, and their colour by r, g, b (255, 255,
// 255 leaves it as it is), written to out.
void FadeRow(const uint32_t* src, const float* alpha, float alphaScale, uint8_t r, uint8_t g, uint8_t b,
             uint32_t* out, int n);

// BlendRowOver of FadeRow's pixels with r, g, b all 255, made as they are
// blended.
void BlendFadedRowOver(uint32_t* dst, const uint32_t* src, const float* alpha, float alphaScale,
                       const uint32_t* under, int n);
inline void BlendFadedRow(uint32_t* dst, const uint32_t* src, const float* alpha, float alphaScale, int n) {
    BlendFadedRowOver(dst, src, alpha, alphaScale, dst, n);
}

// The alpha of n texels x0 .. x0 + n - 1 along a straight ramp:
//     min(max(level + slope * ((x + from) * step), 0), 1) * k
// (a value that is not a number gives 0), several at a time.
void RampRow(float* out, int x0, int n, float from, float step, float level, float slope, float k);

} // namespace platform
