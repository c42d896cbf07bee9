#pragma once
// Named clips played one at a time ("FadeIn", "UpDown" ...): Play starts a
// clip from its beginning, a clip that does not loop stops at its end
// (leaving its last values), Stop leaves the values where they are.
// Templates name it "Animation" (the skeleton module has its own
// Animation class).
#include "platform/scene/Component.h"
#include "platform/ui/AnimationClip.h"

#include <string>
#include <vector>

namespace platform {

class UiAnimation : public Cloneable<UiAnimation> {
public:
    const char* TypeName() const override { return "Animation"; }

    void AddClip(AnimationClip clip);
    const AnimationClip* GetClip(const std::string& name) const;
    std::vector<AnimationClip>& clips() { return clips_; }
    // Starts the named clip (or the first one, with an empty name); false
    // when there is none of that name.
    bool Play(const std::string& name = "");
    void Stop();
    bool isPlaying() const { return playing_ >= 0; }
    bool IsPlaying(const std::string& name) const;
    bool playAutomatically() const { return playAutomatically_; }
    void SetPlayAutomatically(bool on) { playAutomatically_ = on; }
    float time() const { return time_; }

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<AnimationClip> clips_;
    int playing_ = -1;
    float time_ = 0;
    bool playAutomatically_ = false;
};

} // namespace platform
