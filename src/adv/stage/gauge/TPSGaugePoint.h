#pragma once
// One point of a gauge row: a small skeleton in the interface canvas that
// plays a resting loop (lit or unlit) or a one-shot (lit by a change, lost
// by a change) on its track.
#include "platform/scene/Component.h"

#include <memory>
#include <string>

namespace platform {
class AnimationHandle;
class SkeletonPlayer;
} // namespace platform

namespace Adv {

class TPSGaugePoint : public platform::Cloneable<TPSGaugePoint> {
public:
    static constexpr const char* ANIM_ON = "ui_adv_question_rose_on";
    static constexpr const char* ANIM_OFF = "ui_adv_question_rose_off";
    static constexpr const char* ANIM_APPEAR = "ui_adv_question_rose_re";
    static constexpr const char* ANIM_DISAPPEAR = "ui_adv_question_rose_lose";
    static constexpr const char* ANIM_DISAPPEAR2 = "ui_adv_question_rose_lose2";

    TPSGaugePoint() = default;
    // A copy has the same skeleton reference and no animation yet.
    TPSGaugePoint(const TPSGaugePoint& other);
    const char* TypeName() const override { return "TPSGaugePoint"; }
    static void RegisterTemplateType();
    void RemapReferences(const platform::CloneMap& map) override;

    void On() { SetAnimation(ANIM_ON, true); }
    void Off() { SetAnimation(ANIM_OFF, true); }
    void Appear() { SetAnimation(ANIM_APPEAR, false); }
    void Disappear() { SetAnimation(ANIM_DISAPPEAR, false); }
    void Disappear2() { SetAnimation(ANIM_DISAPPEAR2, false); }
    void SetAnimation(const std::string& name, bool loop);

    // Settled: no animation set yet, or the last one has played to its end
    // at least once. A hidden point does not advance, so it counts as
    // settled too: a change never waits for a point it does not show.
    bool IsComplete() const;
    // The name of the animation last set ("" before the first).
    std::string CurrentAnimation() const;

    // The point's skeleton (set in the template; else the one on the
    // point's own object).
    platform::WeakPtr<platform::SkeletonPlayer> skeletonAnimation;

private:
    platform::SkeletonPlayer* Skeleton();

    std::shared_ptr<platform::AnimationHandle> trackEntry;
};

} // namespace Adv
