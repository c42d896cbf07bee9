#pragma once
// The frame clock. In a window the delta is the measured frame time; in
// headless mode every frame is exactly 1/60 s, so runs are deterministic.
namespace platform {

class Time {
public:
    static float deltaTime() { return delta_; }
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static long long frameCount() { return frames_; }

    // Called by the frame loop at the start of every frame.
    static void BeginFrame(float delta) {
        delta_ = delta;
        time_ += delta;
        ++frames_;
    }
    static void Reset() {
        delta_ = 0;
        time_ = 0;
        frames_ = 0;
    }

private:
    static inline float delta_ = 0;
    static inline double time_ = 0;
    static inline long long frames_ = 0;
};

} // namespace platform
