#pragma once
// One posable instance of a SkeletonData: the bones' current local values and
// world transforms, the slots' colours and attachments, and the skeleton's
// colour. World transforms are in skeleton space: y up, rotations in degrees
// counter-clockwise, like a canvas whose origin is the screen centre; a host
// maps them to its own coordinates when it builds quads.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/skeleton/SkeletonData.h"

namespace platform {

struct Bone {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    Affine2D world; // valid after Skeleton::UpdateWorldTransform
};

struct Slot {
    Color color;
    int attachment = -1; // index into the slot data's attachments, -1 for none
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& Data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& DataPtr() const { return data_; }

    std::vector<Bone>& Bones() { return bones_; }
    const std::vector<Bone>& Bones() const { return bones_; }
    std::vector<Slot>& Slots() { return slots_; }
    const std::vector<Slot>& Slots() const { return slots_; }

    // Bone or slot by name, or nullptr.
    Bone* FindBone(std::string_view name);
    Slot* FindSlot(std::string_view name);

    // The slot's current attachment, or nullptr when it shows none.
    const RegionAttachment* AttachmentOf(size_t slotIndex) const;

    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }

    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    void SetToSetupPose() {
        SetBonesToSetupPose();
        SetSlotsToSetupPose();
    }

    // Recomputes every bone's world transform from its local values; parents
    // come before their children in the data, so one pass suffices.
    void UpdateWorldTransform();

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    Color color_;
};

} // namespace platform
