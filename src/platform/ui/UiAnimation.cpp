/*
 * Keeps one index into the clip list, playing_, and the time played, and moves the owning object
 * through that clip. Play samples time 0 at once, then Update adds the frame time and samples
 * again. When a clip that does not loop reaches its length, the index goes back to -1.
 */
#include "platform/ui/UiAnimation.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"

namespace platform {

void UiAnimation::AddClip(AnimationClip clip) {
    for (auto& c : clips_)
        if (c.name == clip.name) {
            // Replaced in its slot, so playing_ keeps its meaning: a clip of this name that is
            // playing goes on from the same time_ with the new data.
            c = std::move(clip);
            return;
        }
    clips_.push_back(std::move(clip));
}

const AnimationClip* UiAnimation::GetClip(const std::string& name) const {
    for (auto& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

bool UiAnimation::Play(const std::string& name) {
    for (size_t i = 0; i < clips_.size(); ++i)
        if (name.empty() || clips_[i].name == name) {
            playing_ = static_cast<int>(i);
            time_ = 0;
            if (gameObject()) clips_[i].Sample(*gameObject(), 0);
            return true;
        }
    ADV_LOG(Debug) << "animation on " << (gameObject() ? gameObject()->name() : std::string()) << ": no clip \""
                   << name << "\"";
    return false;
}

void UiAnimation::Stop() { playing_ = -1; }

bool UiAnimation::IsPlaying(const std::string& name) const {
    return playing_ >= 0 && clips_[static_cast<size_t>(playing_)].name == name;
}

void UiAnimation::Start() {
    if (playAutomatically_ && playing_ < 0 && !clips_.empty()) Play(clips_.front().name);
}

void UiAnimation::Update() {
    if (playing_ < 0 || static_cast<size_t>(playing_) >= clips_.size() || !gameObject()) return;
    const AnimationClip& clip = clips_[static_cast<size_t>(playing_)];
    time_ += Time::deltaTime();
    float len = clip.length();
    if (!clip.loop && time_ >= len) {
        // Sampled at len, not time_: with len 0.5 and time_ 0.52 the object still ends on the
        // values for 0.5.
        clip.Sample(*gameObject(), len);
        playing_ = -1;
        return;
    }
    clip.Sample(*gameObject(), time_);
}

} // namespace platform
