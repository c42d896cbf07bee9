/*
 * Plays one animation at a time on a skeleton. SetAnimation makes a handle shared between the
 * track and the caller, Update advances its time and counts completions, and Apply poses the
 * skeleton at the time the handle reports. Update doesn't touch the skeleton, so a frame calls
 * Update and then Apply to show the new time.
 */
#include "platform/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/skeleton/Skeleton.h"

namespace platform {
namespace {
// In seconds. It absorbs rounding in the summed track time: at 3.9999995 a 2 s loop already counts
// as ended twice.
constexpr double kEndTolerance = 1e-6;

long LoopsReached(double trackTime, float duration) {
    if (duration <= 0) return -1; // callers treat a zero-length animation themselves
    return static_cast<long>(std::floor((trackTime + kEndTolerance) / duration));
}
} // namespace

const std::string& AnimationHandle::AnimationName() const { return animation_->name; }
float AnimationHandle::Duration() const { return animation_->duration; }

float AnimationHandle::AnimationTime() const {
    const double duration = animation_->duration;
    if (duration <= 0) return 0;
    if (!loop_) return static_cast<float>(std::min(trackTime_, duration));
    // The remainder alone would be 0 at a loop's end. With a duration of 2, track time 4 gives 2
    // and track time 4.5 gives 0.5, while track time 0 stays at 0.
    double t = std::fmod(trackTime_, duration);
    // A loop that has just reached its end shows the end pose, not the start.
    if (trackTime_ > 0 && duration - t <= kEndTolerance) t = duration;
    else if (t <= kEndTolerance && trackTime_ >= duration) t = duration;
    return static_cast<float>(t);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    // Null data becomes an empty set, so later code can read data_ without a check.
    if (!data_) data_ = std::make_shared<SkeletonData>();
}

std::shared_ptr<AnimationHandle> AnimationState::SetAnimation(std::string_view name, bool loop) {
    const Animation* animation = data_->FindAnimation(name);
    if (!animation) {
        ADV_LOG(Warn) << "skeleton '" << data_->name << "': no animation '" << name << "'";
        // An unknown name also stops the animation that was playing; Apply then returns false.
        current_.reset();
        return nullptr;
    }
    current_ = std::make_shared<AnimationHandle>(*animation, loop);
    return current_;
}

void AnimationState::ClearTrack() { current_.reset(); }

void AnimationState::SetTimeScale(float scale) {
    // Zero, negative and non-finite scales all freeze the track, so its time can't run backwards.
    timeScale_ = (std::isfinite(scale) && scale > 0) ? scale : 0;
}

void AnimationState::Update(float dt) {
    if (!current_) return;
    const double step = (std::isfinite(dt) && dt > 0) ? static_cast<double>(dt) * timeScale_ : 0.0;
    AnimationHandle& entry = *current_;
    const float duration = entry.animation_->duration;
    entry.trackTime_ += step;

    bool completed = false;
    if (duration <= 0) {
        // A zero-length loop ends on every update that moves time; a
        // zero-length one-shot ends on its first update.
        if (entry.loop_ ? step > 0 : entry.completedLoops_ == 0) {
            ++entry.completedLoops_;
            completed = true;
        }
    } else if (entry.loop_) {
        const long reached = LoopsReached(entry.trackTime_, duration);
        // A long step may pass several ends: the count jumps to the total, but the handler runs
        // once.
        if (reached > entry.completedLoops_) {
            entry.completedLoops_ = reached;
            completed = true;
        }
    } else if (entry.completedLoops_ == 0 && LoopsReached(entry.trackTime_, duration) >= 1) {
        entry.completedLoops_ = 1;
        completed = true;
    }

    // Comes last, so the handler sees the updated count and no member is used after it returns.
    if (completed && entry.onComplete_) {
        // Keep the entry and the handler alive through the call: the handler
        // may replace the track or destroy this state.
        std::shared_ptr<AnimationHandle> keep = current_;
        AnimationHandle::CompleteHandler handler = entry.onComplete_;
        handler(*keep);
    }
}

bool AnimationState::Apply(Skeleton& skeleton) const {
    if (!current_) return false;
    // Compares the pointer, not the contents, as timelines hold indices into this very data.
    if (skeleton.DataPtr() != data_) {
        ADV_LOG(Warn) << "skeleton '" << data_->name << "': animation state applied to another skeleton";
        return false;
    }
    // Clears what an earlier pose left on bones and slots this animation has no keys for.
    skeleton.SetToSetupPose();
    current_->animation_->Apply(skeleton, current_->AnimationTime());
    return true;
}

} // namespace platform
