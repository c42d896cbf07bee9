#pragma once
// The frame clock. The game runs at a fixed 60 frames a second whatever the
// display's rate (waits, typing and key repeat count frames of 1/60 s), so
// every frame's delta is FIXED_DELTA. Headless, frames follow each other at
// once. In a window, frames are due on a fixed schedule of 1/60 s steps and
// Tick sleeps until the next one; presenting (which may wait for vsync) is
// separate from it, so a faster display does not make the story faster and
// a still screen costs one short frame of logic every 1/60 s. A program
// that falls more than MAX_DELTA behind (a dragged window, a debugger)
// takes up the schedule from now instead of running the missed frames.
//
// On a still screen (a frame that drew nothing and took no input) the next
// frame may wait for the two after it and run just before them: the
// program then wakes 20 times a second instead of 60 and runs three frames
// each time, one after another, which costs far less than three wakes (most
// of what a still screen costs), and still runs every frame, 60 a second.
// Input that comes meanwhile is taken at most two frames later.
#include <chrono>

namespace platform {

class FrameClock {
public:
    static constexpr float FIXED_DELTA = 1.0f / 60.0f;
    static constexpr float MAX_DELTA = 0.1f;
    // How many frames a frame after a still one may wait beyond its time.
    static constexpr int LATE_FRAMES = 2;

    // fixed: the headless clock, which never waits.
    explicit FrameClock(bool fixed);

    // Waits until the next frame is due; returns its delta.
    float Tick();
    // The frame just run was still: the next Tick may wait until the frame
    // LATE_FRAMES after the next is due. Not while frames are due already,
    // so that late frames come one in LATE_FRAMES + 1 at most.
    void LetNextRunLate() {
        if (!fixed_) lateAllowed_ = true;
    }
    // Frames left out after falling behind.
    long long skipped() const { return skipped_; }

private:
    using Clock = std::chrono::steady_clock;
    bool fixed_;
    bool first_ = true;
    bool lateAllowed_ = false;
    long long skipped_ = 0;
    Clock::time_point next_;
};

} // namespace platform
