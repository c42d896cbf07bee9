/*
 * Plays named animations on a point's skeleton and keeps the handle of the last one set. The
 * queries read that handle and not the skeleton, so a point with no handle has an empty animation
 * name and counts as settled.
 */
#include "adv/stage/gauge/TPSGaugePoint.h"

#include "platform/scene/SceneObject.h"
#include "platform/skeleton/AnimationHandle.h"
#include "platform/skeleton/SkeletonPlayer.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"

namespace Adv {

TPSGaugePoint::TPSGaugePoint(const TPSGaugePoint& other)
    : platform::Cloneable<TPSGaugePoint>(other), skeletonAnimation(other.skeletonAnimation) {}

void TPSGaugePoint::RegisterTemplateType() {
    platform::TemplateRegistry::Register<TPSGaugePoint>(
        "TPSGaugePoint", [](TPSGaugePoint& c, const platform::PropertyReader& p) {
            p.ComponentRef("skeletonAnimation", c.skeletonAnimation);
        });
}

void TPSGaugePoint::RemapReferences(const platform::CloneMap& map) {
    skeletonAnimation = map.Remap(skeletonAnimation);
}

// The found skeleton is kept for later calls. While none is found the reference stays empty, so
// the next call looks again.
platform::SkeletonPlayer* TPSGaugePoint::Skeleton() {
    if (!skeletonAnimation) skeletonAnimation = GetComponent<platform::SkeletonPlayer>();
    return skeletonAnimation.Get();
}

void TPSGaugePoint::SetAnimation(const std::string& name, bool loop) {
    platform::SkeletonPlayer* player = Skeleton();
    // An unknown animation (logged by the player) leaves no handle, so the
    // point reads as settled and a change never hangs on it.
    trackEntry = player ? player->SetAnimation(name, loop) : nullptr;
}

bool TPSGaugePoint::IsComplete() const {
    // The handle is tested before the object, so a point without an animation is settled whether
    // it is shown or not.
    if (!trackEntry || trackEntry->HasCompleted()) return true;
    return !gameObject()->activeInHierarchy();
}

std::string TPSGaugePoint::CurrentAnimation() const { return trackEntry ? trackEntry->AnimationName() : std::string(); }

} // namespace Adv
