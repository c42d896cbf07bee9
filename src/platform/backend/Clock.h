#pragma once
// The frame clock. Headless every frame is exactly 1/60 s. In a window the
// delta is the measured time between frames; presenting waits for the
// display (vsync), and where the renderer cannot wait the clock sleeps to
// the display's rate instead, so a frame is never drawn faster than shown.
// A renderer that claims vsync but presents much faster than the display
// (some drivers ignore it) is paced by sleeping as well.
#include <chrono>

namespace platform {

class FrameClock {
public:
    static constexpr float FIXED_DELTA = 1.0f / 60.0f;
    // Longest delta handed to the game: a stall (a dragged window, a debugger)
    // must not make timed effects jump to their ends.
    static constexpr float MAX_DELTA = 0.1f;

    // fixed: the headless clock. Reads the display rate from the open window.
    explicit FrameClock(bool fixed);

    // The delta of the frame about to start. Sleeps first to the display's
    // rate when presenting did not wait for it: the renderer has no vsync,
    // or the last frame was not presented (nothing had changed).
    float Tick(bool presentedLastFrame = true);

private:
    using Clock = std::chrono::steady_clock;
    bool fixed_;
    bool pace_ = false;
    double period_ = FIXED_DELTA;
    bool first_ = true;
    int fastFrames_ = 0; // presented frames in a row well under the display period
    Clock::time_point last_;
};

} // namespace platform
