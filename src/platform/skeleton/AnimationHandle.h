#pragma once
// One animation set on an animation state's track, and the handle its caller
// keeps. The handle stays valid (and answers HasCompleted) after the track has
// moved on to another animation or was cleared; it is then simply no longer
// advanced.
#include <functional>
#include <string>

namespace platform {

class Animation;

class AnimationHandle {
public:
    using CompleteHandler = std::function<void(AnimationHandle&)>;

    AnimationHandle(const Animation& animation, bool loop) : animation_(&animation), loop_(loop) {}

    const std::string& AnimationName() const;
    float Duration() const;
    bool Loop() const { return loop_; }

    // Seconds of (scaled) time since the animation was set.
    double TrackTime() const { return trackTime_; }
    // Where in the animation the pose is: wrapped for a loop, held at the
    // end for a one-shot.
    float AnimationTime() const;

    // True once the animation has played to its end at least once.
    bool HasCompleted() const { return completedLoops_ > 0; }
    long CompletedLoops() const { return completedLoops_; }

    // Called at the end of every loop, or once at the end of a one-shot.
    void SetCompleteHandler(CompleteHandler handler) { onComplete_ = std::move(handler); }

private:
    friend class AnimationState;

    const Animation* animation_;
    bool loop_;
    double trackTime_ = 0;
    long completedLoops_ = 0;
    CompleteHandler onComplete_;
};

} // namespace platform
