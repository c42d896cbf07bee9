#pragma once
// The shared, read-only description of a skeleton: its bones, slots with their
// attachments, and named animations. One SkeletonData serves every Skeleton and
// AnimationState made from it; load it with SkeletonLoader.
#include <string>
#include <string_view>
#include <vector>

#include "platform/skeleton/Animation.h"
#include "platform/skeleton/RegionAttachment.h"
#include "platform/core/Math.h"

namespace platform {

struct BoneData {
    std::string name;
    int parent = -1; // always an earlier bone, or -1 for a root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
    std::string name;
    int bone = 0;
    Color color;
    int attachment = -1; // index into attachments shown in the setup pose, or -1
    std::vector<RegionAttachment> attachments;

    int FindAttachment(std::string_view attachmentName) const;
};

class SkeletonData {
public:
    std::string name;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots; // in draw order: the first is drawn first, at the back
    std::vector<Animation> animations;

    int FindBone(std::string_view boneName) const;
    int FindSlot(std::string_view slotName) const;
    const Animation* FindAnimation(std::string_view animationName) const;
};

} // namespace platform
