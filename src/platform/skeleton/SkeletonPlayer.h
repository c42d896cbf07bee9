#pragma once
// A skeleton in a scene: a component that owns one posable Skeleton and its
// AnimationState, advances the animation by the frame clock in Update and
// keeps the pose's world transforms current. The hosts that draw it (inside a
// canvas, or through a camera) read its quads; this class draws nothing.
//
// A copy made by Instantiate shares the skeleton data, the time scale and the
// colour, and starts with an empty track.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonQuads.h"

namespace platform {

class SkeletonPlayer : public Cloneable<SkeletonPlayer> {
public:
    SkeletonPlayer() = default;
    SkeletonPlayer(const SkeletonPlayer& other);
    const char* TypeName() const override { return "SkeletonPlayer"; }

    // Replaces the skeleton (setup pose, empty track); null removes it.
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    bool HasSkeleton() const { return skeleton_ != nullptr; }
    Skeleton* skeleton() const { return skeleton_.get(); }
    AnimationState* state() const { return state_.get(); }

    // Sets the animation on the track and poses its first frame at once.
    // Null (logged) for an unknown name or when there is no skeleton.
    std::shared_ptr<AnimationHandle> SetAnimation(std::string_view name, bool loop);
    void ClearTrack();

    // Kept even while there is no skeleton, and given to the next one.
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale);

    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color);

    // Appends the current pose's quads (see BuildSkeletonQuads).
    void BuildQuads(const Affine2D& toTarget, std::vector<SkeletonQuad>& out) const;

protected:
    void Update() override;

private:
    // Poses the skeleton for the track when the pose can have changed since
    // the last one, and tells the renderer.
    void Pose();

    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    float timeScale_ = 1;
    Color color_;
    // Held weakly: an expired handle still keeps its identity, so a new
    // entry is never mistaken for the posed one.
    std::weak_ptr<const AnimationHandle> posedEntry_;
    float posedTime_ = -1;
};

} // namespace platform
