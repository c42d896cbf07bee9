#include "platform/backend/Clock.h"

#include "platform/core/Log.h"

#include <thread>

namespace platform {
namespace {

using Seconds = std::chrono::duration<double>;

} // namespace

FrameClock::FrameClock(bool fixed) : fixed_(fixed) {}

float FrameClock::Tick() {
    if (fixed_) return FIXED_DELTA;
    const auto period = std::chrono::duration_cast<Clock::duration>(Seconds(FIXED_DELTA));
    Clock::time_point now = Clock::now();
    if (first_) {
        first_ = false;
        next_ = now + period;
        return FIXED_DELTA;
    }
    // Late only once the frames have caught up with their schedule: the
    // frames due meanwhile then run at once, one after another.
    const bool late = lateAllowed_ && now < next_;
    lateAllowed_ = false;
    const Clock::time_point due = late ? next_ + period * LATE_FRAMES : next_;
    if (now < due) {
        std::this_thread::sleep_until(due);
    } else if (now - next_ > std::chrono::duration_cast<Clock::duration>(Seconds(MAX_DELTA))) {
        const long long behind = static_cast<long long>((now - next_) / period);
        // Said once: a slow machine falls behind again and again.
        if (skipped_ == 0) ADV_LOG(Debug) << "frame clock: " << behind << " frames behind, going on from now";
        skipped_ += behind;
        next_ = now;
    }
    next_ += period;
    return FIXED_DELTA;
}

} // namespace platform
