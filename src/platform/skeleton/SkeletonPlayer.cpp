/*
 * Owns the link between an animation track and one posable skeleton. SetSkeletonData creates the
 * Skeleton and the AnimationState together, so both exist or neither does, and the other methods
 * test for them before use. Update advances the state by the frame time, then Pose applies it to
 * the skeleton and refreshes the world transforms that BuildQuads reads. posedEntry_ and
 * posedTime_ record what was posed last, so an unchanged frame costs neither work nor a repaint.
 */
#include "platform/skeleton/SkeletonPlayer.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Time.h"

namespace platform {

// timeScale_ and color_ are initialised first because SetSkeletonData hands them to the newly
// built skeleton and state.
SkeletonPlayer::SkeletonPlayer(const SkeletonPlayer& other)
    : Cloneable<SkeletonPlayer>(other), timeScale_(other.timeScale_), color_(other.color_) {
    if (other.skeleton_) SetSkeletonData(other.skeleton_->DataPtr());
}

void SkeletonPlayer::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    posedEntry_.reset();
    posedTime_ = -1;
    if (!data) {
        skeleton_.reset();
        state_.reset();
    } else {
        skeleton_ = std::make_unique<Skeleton>(data);
        skeleton_->SetColor(color_);
        // The pointer is moved only at its second use; moving it into the Skeleton above would
        // leave null here.
        state_ = std::make_unique<AnimationState>(std::move(data));
        state_->SetTimeScale(timeScale_);
    }
    SceneManager::Instance().Invalidate();
}

std::shared_ptr<AnimationHandle> SkeletonPlayer::SetAnimation(std::string_view name, bool loop) {
    if (!state_) {
        ADV_LOG(Warn) << "skeleton player '" << (gameObject() ? gameObject()->name() : std::string())
                      << "': no skeleton for animation '" << name << "'";
        return nullptr;
    }
    auto entry = state_->SetAnimation(name, loop);
    Pose();
    return entry;
}

void SkeletonPlayer::ClearTrack() {
    if (state_) state_->ClearTrack();
    posedEntry_.reset();
}

void SkeletonPlayer::SetTimeScale(float scale) {
    if (state_) {
        state_->SetTimeScale(scale);
        // Read back, so timeScale_ matches what the state holds.
        timeScale_ = state_->TimeScale();
    } else {
        timeScale_ = scale;
    }
}

void SkeletonPlayer::SetColor(const Color& color) {
    if (color == color_) return;
    color_ = color;
    if (skeleton_) skeleton_->SetColor(color);
    SceneManager::Instance().Invalidate();
}

void SkeletonPlayer::BuildQuads(const Affine2D& toTarget, std::vector<SkeletonQuad>& out) const {
    if (skeleton_) BuildSkeletonQuads(*skeleton_, toTarget, out);
}

void SkeletonPlayer::Update() {
    if (!state_) return;
    // The completion handler may destroy this component outright; the
    // handle tells whether its memory is still there afterwards.
    const WeakPtr<SkeletonPlayer> self(this);
    state_->Update(Time::deltaTime());
    if (!self.Raw()) return;
    Pose();
}

void SkeletonPlayer::Pose() {
    if (!state_ || !skeleton_) return;
    const auto& entry = state_->Current();
    if (!entry) return;
    // A frozen or finished animation keeps its pose: nothing to redo or redraw.
    const float t = entry->AnimationTime();
    // Neither side ordering before the other means the same handle. Time alone is not enough: a
    // new entry at time 0 must still be applied after an old one posed at 0.
    const bool samePose = !posedEntry_.owner_before(entry) && !entry.owner_before(posedEntry_) && t == posedTime_;
    if (samePose) return;
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
    posedEntry_ = entry;
    posedTime_ = t;
    // With alpha 0 there are no quads to draw, so the pose stays current without a repaint;
    // SetColor invalidates when the colour changes.
    if (color_.a > 0) SceneManager::Instance().Repaint();
}

} // namespace platform
