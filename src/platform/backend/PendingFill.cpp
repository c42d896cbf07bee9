#include "platform/backend/PendingFill.h"

#include <algorithm>
#include <cstring>

namespace platform {

bool PendingFill::Start(uint32_t* pixels, int pitch, int x, int y, int w, int h) {
    Settle();
    if (w <= 0 || h <= 0) return false;
    pixels_ = pixels;
    pitch_ = pitch;
    x0_ = x;
    y0_ = y;
    x1_ = x + w;
    y1_ = y + h;
    written_.assign(static_cast<size_t>(h), {0, 0});
    pending_ = true;
    return true;
}

void PendingFill::Begin(uint32_t* pixels, int pitch, int x, int y, int w, int h, uint32_t value) {
    if (!Start(pixels, pitch, x, y, w, h)) return;
    value_ = value;
    valueRow_.assign(static_cast<size_t>(w), value);
    source_ = valueRow_.data();
    sourcePitch_ = 0;
}

void PendingFill::BeginCopy(uint32_t* pixels, int pitch, int x, int y, int w, int h, const uint32_t* source,
                            int sourcePitch) {
    if (!Start(pixels, pitch, x, y, w, h)) return;
    source_ = source;
    sourcePitch_ = sourcePitch;
}

void PendingFill::Write(int y, int x0, int x1) {
    if (x0 >= x1) return;
    uint32_t* at = pixels_ + static_cast<ptrdiff_t>(y) * pitch_ + x0;
    const size_t n = static_cast<size_t>(x1 - x0);
    if (sourcePitch_ > 0) {
        std::memcpy(at, Owed(y, x0), n * 4);
        return;
    }
    // A copy: the pixels could alias the member as far as the compiler
    // knows, which would keep it from filling many at a time.
    const uint32_t value = value_;
#if defined(__x86_64__)
    // A string store fills a long span without reading it first, but takes
    // a while to start.
    if (n >= 512) {
        void* p = at;
        size_t k = n;
        asm volatile("rep stosl" : "+D"(p), "+c"(k) : "a"(value) : "memory");
        return;
    }
#endif
    std::fill(at, at + n, value);
}

// Writing the owed pixels between a drawing and what was written, just
// before the drawing, costs far more than writing them all at once in row
// order: a drawing apart from the span settles all that is owed.
bool PendingFill::Apart(int y, int x0, int x1) const {
    const auto [from, to] = written_[static_cast<size_t>(y - y0_)];
    return from < to && (x1 < from || x0 > to);
}

void PendingFill::ReachRow(int y, int x0, int x1) {
    x0 = std::max(x0, x0_);
    x1 = std::min(x1, x1_);
    if (x0 >= x1) return;
    if (Apart(y, x0, x1)) return Settle();
    auto& [from, to] = written_[static_cast<size_t>(y - y0_)];
    from = from < to ? std::min(from, x0) : x0;
    to = std::max(to, x1);
}

int PendingFill::Split(int y, int x0, int x1, Part* parts) {
    const int a = std::max(x0, x0_), b = std::min(x1, x1_);
    if (Apart(y, a, b)) {
        Settle();
        parts[0] = {x0, x1 - x0, nullptr};
        return 1;
    }
    // In order along the row: outside the fill, owed, written, owed,
    // outside; the owed parts meet the written span.
    int n = 0;
    auto& [from, to] = written_[static_cast<size_t>(y - y0_)];
    if (from >= to) from = to = a;
    const int m0 = std::max(a, from), m1 = std::min(b, to);
    if (x0 < a) parts[n++] = {x0, a - x0, nullptr};
    if (a < from) parts[n++] = {a, from - a, Owed(y, a)};
    if (m0 < m1) parts[n++] = {m0, m1 - m0, nullptr};
    if (b > to) parts[n++] = {m1, b - m1, Owed(y, m1)};
    if (b < x1) parts[n++] = {b, x1 - b, nullptr};
    from = std::min(from, a);
    to = std::max(to, b);
    return n;
}

void PendingFill::Settle() {
    if (!pending_) return;
    pending_ = false;
    for (int y = y0_; y < y1_; ++y) {
        const auto [from, to] = written_[static_cast<size_t>(y - y0_)];
        if (from >= to) {
            Write(y, x0_, x1_);
            continue;
        }
        Write(y, x0_, from);
        Write(y, to, x1_);
    }
}

} // namespace platform
