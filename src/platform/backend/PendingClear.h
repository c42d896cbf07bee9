#pragma once
// A clear of a rectangle of the output that is written only when it must
// be. A frame starts with a clear and then, mostly, an opaque background
// over all of it: the clear is owed until drawing reads what is below it
// (a blend) or lands apart from what was copied, and is then written, all
// of it at once; where the copies covered it, never.
//
// Of each row the pixels copied over are one span.
#include <cstdint>
#include <utility>
#include <vector>

namespace platform {

class PendingClear {
public:
    bool pending() const { return pending_; }
    const uint32_t* pixels() const { return pixels_; }

    // Owes value to the w x h pixels at x, y, in rows of pitch pixels from
    // pixels. Whatever was owed before is written first.
    void Begin(uint32_t* pixels, int pitch, int x, int y, int w, int h, uint32_t value);
    // Pixels x0 .. x1 - 1 of row y are about to be drawn; covered: the
    // drawing writes every one of them without reading it. Unless they lie
    // within what copies have covered, or a copy over them meets it, the
    // clear is written first.
    void Reach(int y, int x0, int x1, bool covered) {
        if (pending_ && y >= y0_ && y < y1_) ReachRow(y, x0, x1, covered);
    }
    // Writes all that is still owed.
    void Settle();
    // Forgets what is owed (the pixels are gone).
    void Drop() { pending_ = false; }

private:
    void ReachRow(int y, int x0, int x1, bool covered);
    void Fill(uint32_t* row, int x0, int x1);

    bool pending_ = false;
    uint32_t* pixels_ = nullptr;
    int pitch_ = 0;
    int x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;
    uint32_t value_ = 0;
    // Per row from y0_: the span copied over so far (empty when from >= to).
    std::vector<std::pair<int, int>> written_;
};

} // namespace platform
