#include "platform/backend/PendingClear.h"

#include <algorithm>
#include <cstddef>

namespace platform {

void PendingClear::Begin(uint32_t* pixels, int pitch, int x, int y, int w, int h, uint32_t value) {
    Settle();
    if (w <= 0 || h <= 0) return;
    pixels_ = pixels;
    pitch_ = pitch;
    x0_ = x;
    y0_ = y;
    x1_ = x + w;
    y1_ = y + h;
    value_ = value;
    written_.assign(static_cast<size_t>(h), {0, 0});
    pending_ = true;
}

void PendingClear::Fill(uint32_t* row, int x0, int x1) {
    // A copy: the pixels could alias the member as far as the compiler
    // knows, which would keep it from filling many at a time.
    const uint32_t value = value_;
    if (x0 >= x1) return;
#if defined(__x86_64__)
    // A string store fills a long span without reading it first, but takes
    // a while to start.
    if (x1 - x0 >= 512) {
        void* at = row + x0;
        size_t n = static_cast<size_t>(x1 - x0);
        asm volatile("rep stosl" : "+D"(at), "+c"(n) : "a"(value) : "memory");
        return;
    }
#endif
    std::fill(row + x0, row + x1, value);
}

void PendingClear::ReachRow(int y, int x0, int x1, bool covered) {
    x0 = std::max(x0, x0_);
    x1 = std::min(x1, x1_);
    if (x0 >= x1) return;
    auto& [from, to] = written_[static_cast<size_t>(y - y0_)];
    if (from < to && x0 >= from && x1 <= to) return;
    // A copy over the row's first pixels, or meeting those written, takes
    // the clear's place there.
    if (covered && (from >= to || (x1 >= from && x0 <= to))) {
        from = from < to ? std::min(from, x0) : x0;
        to = std::max(to, x1);
        return;
    }
    // Anything else reads what is below it, or would leave the clear owed
    // between: the clear is written now, all of it, row after row (which
    // costs far less than writing it in small pieces as drawing lands).
    Settle();
}

void PendingClear::Settle() {
    if (!pending_) return;
    pending_ = false;
    for (int y = y0_; y < y1_; ++y) {
        uint32_t* row = pixels_ + static_cast<ptrdiff_t>(y) * pitch_;
        const auto [from, to] = written_[static_cast<size_t>(y - y0_)];
        if (from >= to) {
            Fill(row, x0_, x1_);
            continue;
        }
        Fill(row, x0_, from);
        Fill(row, to, x1_);
    }
}

} // namespace platform
