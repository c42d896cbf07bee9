/*
 * Works out once, per output column and row, which two source pixels to mix and in what
 * proportion; Scale then blends any rectangle from those tables. They depend on the full sizes
 * alone, which is why a part matches the whole. Reading goes the other way, from changed source
 * pixels to the output that needs redoing.
 */
#include "platform/backend/LinearScale.h"

#include <algorithm>
#include <cstddef>

namespace platform {

LinearScale::LinearScale(int srcWidth, int srcHeight, int dstWidth, int dstHeight)
    : columns_(Axis(srcWidth, dstWidth)), rows_(Axis(srcHeight, dstHeight)) {}

std::vector<LinearScale::Tap> LinearScale::Axis(int srcCount, int dstCount) {
    std::vector<Tap> taps(static_cast<size_t>(std::max(dstCount, 0)));
    if (srcCount <= 0 || dstCount <= 0) return taps;
    // 16.16 fixed point: the source step per output pixel, and the first
    // output pixel's centre in source pixels, rounded as SDL rounds it.
    const int64_t step = (static_cast<int64_t>(srcCount) << 16) / dstCount;
    // For 4 pixels to 2, step is 131072 (2.0) and start 32768 (0.5): output 0 mixes source 0 and 1
    // by 64 each, output 1, at 2.5, mixes 2 and 3.
    const int64_t start = ((step * 32768 + 32768) >> 16) - 32768;
    for (int k = 0; k < dstCount; ++k) {
        const int64_t at = start + step * k;
        Tap& t = taps[static_cast<size_t>(k)];
        if (at < 0) {
            t = {0, 0, 128, 0};
            continue;
        }
        const int i = static_cast<int>(at >> 16);
        // The last source pixel has no right neighbour to mix with. A source one pixel wide takes
        // this branch for each position from 0 up.
        if (i > srcCount - 2) {
            t = {srcCount - 1, srcCount - 1, 128, 0};
            continue;
        }
        const auto f = static_cast<uint32_t>(at >> 9 & 127);
        t = {i, i + 1, 128 - f, f};
    }
    return taps;
}

void LinearScale::Scale(const uint32_t* src, int srcPitch, uint32_t* dst, int dstPitch, int x0, int y0, int x1,
                        int y1) const {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, static_cast<int>(columns_.size()));
    y1 = std::min(y1, static_cast<int>(rows_.size()));
    for (int y = y0; y < y1; ++y) {
        const Tap& r = rows_[static_cast<size_t>(y)];
        const uint32_t* top = src + static_cast<std::ptrdiff_t>(r.i0) * srcPitch;
        const uint32_t* bottom = src + static_cast<std::ptrdiff_t>(r.i1) * srcPitch;
        uint32_t* out = dst + static_cast<std::ptrdiff_t>(y) * dstPitch;
        for (int x = x0; x < x1; ++x) {
            const Tap& c = columns_[static_cast<size_t>(x)];
            const uint32_t a = top[c.i0], b = top[c.i1], d = bottom[c.i0], e = bottom[c.i1];
            // Down the columns first, then across, rounding once at the end;
            // two channels at a time, 32 bits apart, which no sum outgrows.
            uint32_t p = 0;
            for (int shift = 0; shift < 16; shift += 8) {
                auto lanes = [shift](uint32_t v) {
                    return static_cast<uint64_t>(v >> shift & 255) | static_cast<uint64_t>(v >> (shift + 16) & 255) << 32;
                };
                const uint64_t left = lanes(a) * r.w0 + lanes(d) * r.w1;
                const uint64_t right = lanes(b) * r.w0 + lanes(e) * r.w1;
                // Each weight pair adds up to 128, so a lane reaches at most 255 × 16384 =
                // 4177920, and shifting by 14 brings it back to 0 .. 255.
                const uint64_t v = (left * c.w0 + right * c.w1) >> 14;
                p |= static_cast<uint32_t>(v & 255) << shift | static_cast<uint32_t>(v >> 32 & 255) << (shift + 16);
            }
            out[x] = p;
        }
    }
}

// Source positions never go backwards, so the matches form one run, first .. last - 1. A neighbour
// of weight 0 counts as read too. Without a match, first is -1 and last stays untouched.
bool LinearScale::Range(const std::vector<Tap>& taps, int from, int to, int& first, int& last) {
    first = -1;
    for (int k = 0; k < static_cast<int>(taps.size()); ++k) {
        const Tap& t = taps[static_cast<size_t>(k)];
        if (std::max(t.i0, t.i1) < from || std::min(t.i0, t.i1) >= to) continue;
        if (first < 0) first = k;
        last = k + 1;
    }
    return first >= 0;
}

bool LinearScale::Reading(int x0, int y0, int x1, int y1, int& outX0, int& outY0, int& outX1, int& outY1) const {
    return Range(columns_, x0, x1, outX0, outX1) && Range(rows_, y0, y1, outY0, outY1);
}

} // namespace platform
