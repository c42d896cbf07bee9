#include "platform/backend/Clock.h"

#include "platform/backend/Window.h"
#include "platform/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <thread>

namespace platform {

FrameClock::FrameClock(bool fixed) : fixed_(fixed) {
    if (fixed_ || !Window::sdlWindow()) return;
    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(Window::sdlWindow());
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        period_ = 1.0 / mode.refresh_rate;
    SDL_RendererInfo info{};
    if (Window::renderer() && SDL_GetRendererInfo(Window::renderer(), &info) == 0)
        pace_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) == 0;
    ADV_LOG(Debug) << "frame clock: " << 1.0 / period_ << " Hz, " << (pace_ ? "paced by sleeping" : "vsync");
}

float FrameClock::Tick(bool presentedLastFrame) {
    if (fixed_) return FIXED_DELTA;
    Clock::time_point now = Clock::now();
    if (first_) {
        first_ = false;
        last_ = now;
        return static_cast<float>(period_);
    }
    if (pace_ || !presentedLastFrame) {
        auto due = last_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(period_));
        if (now < due) {
            std::this_thread::sleep_until(due);
            now = Clock::now();
        }
    }
    double dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    if (!pace_ && presentedLastFrame) {
        fastFrames_ = dt < period_ * 0.5 ? fastFrames_ + 1 : 0;
        if (fastFrames_ >= 10) {
            pace_ = true;
            ADV_LOG(Debug) << "frame clock: presenting does not wait for the display; pacing by sleeping";
        }
    }
    return static_cast<float>(std::clamp(dt, 0.0, static_cast<double>(MAX_DELTA)));
}

} // namespace platform
