#pragma once
// Bilinear scaling of 0xAARRGGBB pixels the way SDL's software scaler does
// it (weights in sevenths of a pixel's 128 parts, edge pixels repeated), for
// any rectangle of the output alone: a part comes out with the pixels that
// scaling the whole gives there. The software renderer uses it to redo only
// the part of a scaled copy whose picture changed.
#include <cstdint>
#include <vector>

namespace platform {

class LinearScale {
public:
    LinearScale(int srcWidth, int srcHeight, int dstWidth, int dstHeight);

    // Writes the output pixels x0 .. x1 - 1, y0 .. y1 - 1. src: the source
    // rectangle's first pixel; pitches in pixels.
    void Scale(const uint32_t* src, int srcPitch, uint32_t* dst, int dstPitch, int x0, int y0, int x1, int y1) const;
    // The output pixels that read any source pixel of x0 .. x1 - 1,
    // y0 .. y1 - 1 (source rectangle coordinates); false when none does.
    bool Reading(int x0, int y0, int x1, int y1, int& outX0, int& outY0, int& outX1, int& outY1) const;

private:
    // The two source pixels one output pixel reads and their weights
    // (adding up to 128).
    struct Tap {
        int i0 = 0, i1 = 0;
        uint32_t w0 = 128, w1 = 0;
    };
    static std::vector<Tap> Axis(int srcCount, int dstCount);
    static bool Range(const std::vector<Tap>& taps, int from, int to, int& first, int& last);

    std::vector<Tap> columns_, rows_;
};

} // namespace platform
