/*
 * Finds attachments, bones, slots and animations by exact, case-sensitive name, scanning from the
 * front so that the first match wins. A miss gives -1 or a null pointer; a found animation's
 * pointer holds only while the animations vector is left unchanged.
 */
#include "platform/skeleton/SkeletonData.h"

namespace platform {

int SlotData::FindAttachment(std::string_view attachmentName) const {
    for (size_t i = 0; i < attachments.size(); ++i)
        if (attachments[i].name == attachmentName) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindBone(std::string_view boneName) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindSlot(std::string_view slotName) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == slotName) return static_cast<int>(i);
    return -1;
}

const Animation* SkeletonData::FindAnimation(std::string_view animationName) const {
    for (const Animation& animation : animations)
        if (animation.name == animationName) return &animation;
    return nullptr;
}

} // namespace platform
