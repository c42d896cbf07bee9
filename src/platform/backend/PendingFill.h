#pragma once
// A fill of a rectangle of the output, with one value (a clear) or with an
// opaque picture's texels (a copy of it), written only where and when it
// must be. A frame starts with a clear and then, mostly, an opaque
// background over all of it, and then pictures blended over that: the
// clear is never written where the background covers it, and the
// background's pixels are not written only to be read back by a blend
// over them, which blends over its texels instead.
//
// Of each row the pixels written since the fill was owed are one span; a
// drawing that lands apart from it has all that is owed written first.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace platform {

class PendingFill {
public:
    bool pending() const { return pending_; }
    const uint32_t* pixels() const { return pixels_; }
    // The rectangle owed.
    int left() const { return x0_; }
    int top() const { return y0_; }
    int right() const { return x1_; }
    int bottom() const { return y1_; }

    // Owes value to the w x h pixels at x, y, in rows of pitch pixels from
    // pixels. Whatever was owed before is written first.
    void Begin(uint32_t* pixels, int pitch, int x, int y, int w, int h, uint32_t value);
    // Owes the same pixels the texels of a picture, rows of sourcePitch
    // texels from source (the texel for x, y), which must stay as they are
    // until they are written.
    void BeginCopy(uint32_t* pixels, int pitch, int x, int y, int w, int h, const uint32_t* source,
                   int sourcePitch);
    // Whether the owed texels are read from the picture whose texels
    // begin at texels (which must not change while they are).
    bool ReadsFrom(const uint32_t* texels, int count) const {
        return pending_ && sourcePitch_ > 0 && source_ >= texels && source_ < texels + count;
    }

    // Pixels x0 .. x1 - 1 of row y are about to be written, every one of
    // them, without being read.
    void Reach(int y, int x0, int x1) {
        if (pending_ && y >= y0_ && y < y1_) ReachRow(y, x0, x1);
    }

    // Pixels x0 .. x1 - 1 of row y are about to be blended over. Calls
    // blend(i, n, under) for the n pixels from x0 + i: under is what they
    // are owed, to be blended over instead of what they hold, or null where
    // they hold what is to be blended over.
    template <typename Blend> void Over(int y, int x0, int x1, Blend&& blend) {
        if (x1 <= x0) return;
        if (!pending_ || y < y0_ || y >= y1_ || x1 <= x0_ || x0 >= x1_) {
            blend(0, x1 - x0, nullptr);
            return;
        }
        Part parts[5];
        const int n = Split(y, x0, x1, parts);
        for (int i = 0; i < n; ++i) blend(parts[i].x - x0, parts[i].n, parts[i].under);
    }

    // Writes all that is still owed.
    void Settle();
    // Forgets what is owed (the pixels are gone).
    void Drop() { pending_ = false; }

private:
    struct Part {
        int x, n;
        const uint32_t* under;
    };
    bool Start(uint32_t* pixels, int pitch, int x, int y, int w, int h);
    bool Apart(int y, int x0, int x1) const;
    void ReachRow(int y, int x0, int x1);
    int Split(int y, int x0, int x1, Part* parts);
    // What pixel x of row y is owed, and the next ones along the row.
    const uint32_t* Owed(int y, int x) const {
        return source_ + static_cast<std::ptrdiff_t>(y - y0_) * sourcePitch_ + (x - x0_);
    }
    // Writes what row y owes from x0 to x1 - 1 (none: x1 <= x0).
    void Write(int y, int x0, int x1);

    bool pending_ = false;
    uint32_t* pixels_ = nullptr;
    int pitch_ = 0;
    int x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;
    // The owed texels; for a value, one row of it (sourcePitch_ 0).
    const uint32_t* source_ = nullptr;
    int sourcePitch_ = 0;
    uint32_t value_ = 0;
    std::vector<uint32_t> valueRow_;
    // Per row from y0_: the span written so far (empty when from >= to).
    std::vector<std::pair<int, int>> written_;
};

} // namespace platform
