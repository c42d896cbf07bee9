#pragma once
// Plays one animation at a time on a single track, with a time scale, and
// reports each completion.
//
//   auto entry = state.SetAnimation("press_animation", true);
//   if (entry) entry->SetCompleteHandler([](AnimationHandle&) { ... });
//   every frame: state.Update(dt); state.Apply(skeleton); skeleton.UpdateWorldTransform();
//
// Completion is checked in Update: a loop completes each time its track time
// passes a multiple of the duration, a one-shot once when it reaches the end,
// after which its last pose stays. Times within a microsecond of an end count
// as reaching it, so a whole number of fixed frames lands on the end exactly.
// When one update passes several loop ends (a very short animation at a high
// time scale) the handler is called once for that update; CompletedLoops
// counts them all.
#include <memory>
#include <string_view>

#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/AnimationHandle.h"

namespace platform {

class Skeleton;

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    // Replaces what the track plays, starting at time 0. An unknown name is
    // logged, empties the track and returns nullptr.
    std::shared_ptr<AnimationHandle> SetAnimation(std::string_view name, bool loop);
    void ClearTrack();
    const std::shared_ptr<AnimationHandle>& Current() const { return current_; }

    // True when the track holds nothing or its animation has completed at
    // least once.
    bool HasCompleted() const { return !current_ || current_->HasCompleted(); }

    // 0 freezes the animation; negative and non-finite values count as 0.
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale);

    // Advances the track by dt seconds times the time scale and calls the
    // completion handler when an end was reached. The handler may set another
    // animation, clear the track or destroy this state's owner: nothing in
    // this object is touched after it returns.
    void Update(float dt);

    // Poses `skeleton` for the track's animation: bones and slots go back to
    // the setup pose, then the timelines apply. Does nothing (the last pose
    // stays) when the track is empty. Returns whether it posed.
    bool Apply(Skeleton& skeleton) const;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::shared_ptr<AnimationHandle> current_;
    float timeScale_ = 1;
};

} // namespace platform
