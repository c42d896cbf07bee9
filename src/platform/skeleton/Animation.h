#pragma once
// A named animation: keyed timelines over bones and slots, and a duration.
//
// Bone timelines are relative to the setup pose: a rotate key adds degrees to
// the bone's setup rotation, a translate key adds to its setup position, a
// scale key multiplies its setup scale. Slot timelines set the slot's colour
// and attachment outright. Between two keys a value moves linearly, unless the
// earlier key is stepped, which holds its value until the next key. Before the
// first key the first key's value holds, after the last key the last one's.
// Angles are not wrapped: keys 0 and 360 make one full turn.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Skeleton;

enum class BoneTimelineKind { Rotate, Translate, Scale };

struct BoneTimeline {
    BoneTimelineKind kind = BoneTimelineKind::Rotate;
    int bone = 0;
    std::vector<float> times; // ascending
    std::vector<float> x;     // rotate: degrees; translate and scale: x
    std::vector<float> y;     // translate and scale: y; unused for rotate
    std::vector<bool> stepped;
};

struct SlotColorTimeline {
    int slot = 0;
    std::vector<float> times;
    std::vector<Color> colors;
    std::vector<bool> stepped;
};

// Attachment changes are always stepped.
struct SlotAttachmentTimeline {
    int slot = 0;
    std::vector<float> times;
    std::vector<int> attachments; // index into the slot's attachments, -1 hides it
};

class Animation {
public:
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> boneTimelines;
    std::vector<SlotColorTimeline> colorTimelines;
    std::vector<SlotAttachmentTimeline> attachmentTimelines;

    // Poses the keyed bones and slots of `skeleton` at `time` seconds into the
    // animation. Bones and slots without a timeline are left as they are.
    void Apply(Skeleton& skeleton, float time) const;
};

} // namespace platform
