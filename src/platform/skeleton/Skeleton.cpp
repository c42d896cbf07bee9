/*
 * Holds the working copy of a skeleton's pose, in bone and slot vectors that run parallel to the
 * shared data's, so one index serves both. Construction leaves the setup pose with its world
 * transforms worked out; after that, a change to a bone's local values reaches its world transform
 * only when UpdateWorldTransform runs again.
 */
#include "platform/skeleton/Skeleton.h"

namespace platform {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    // A null argument becomes an empty skeleton, so the other methods can dereference data_
    // without a check.
    if (!data_) data_ = std::make_shared<SkeletonData>();
    bones_.resize(data_->bones.size());
    slots_.resize(data_->slots.size());
    SetToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
    const int i = data_->FindBone(name);
    return i < 0 ? nullptr : &bones_[static_cast<size_t>(i)];
}

Slot* Skeleton::FindSlot(std::string_view name) {
    const int i = data_->FindSlot(name);
    return i < 0 ? nullptr : &slots_[static_cast<size_t>(i)];
}

const RegionAttachment* Skeleton::AttachmentOf(size_t slotIndex) const {
    if (slotIndex >= slots_.size()) return nullptr;
    const int a = slots_[slotIndex].attachment;
    const auto& attachments = data_->slots[slotIndex].attachments;
    // Covers -1 for none as well as an index past the list, since callers can write to the slots.
    if (a < 0 || static_cast<size_t>(a) >= attachments.size()) return nullptr;
    return &attachments[static_cast<size_t>(a)];
}

void Skeleton::SetBonesToSetupPose() {
    for (size_t i = 0; i < bones_.size(); ++i) {
        const BoneData& d = data_->bones[i];
        Bone& b = bones_[i];
        b.x = d.x;
        b.y = d.y;
        b.rotation = d.rotation;
        b.scaleX = d.scaleX;
        b.scaleY = d.scaleY;
    }
}

void Skeleton::SetSlotsToSetupPose() {
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].color = data_->slots[i].color;
        slots_[i].attachment = data_->slots[i].attachment;
    }
}

void Skeleton::UpdateWorldTransform() {
    for (size_t i = 0; i < bones_.size(); ++i) {
        Bone& b = bones_[i];
        const Affine2D local = Affine2D::TRS({b.x, b.y}, b.rotation, {b.scaleX, b.scaleY});
        const int parent = data_->bones[i].parent;
        // The local transform applies first, then the parent's, which this same pass has already
        // refreshed.
        b.world = parent < 0 ? local : bones_[static_cast<size_t>(parent)].world * local;
    }
}

} // namespace platform
