/*
 * Poses a skeleton at a given time from keyed timelines. Animation::Apply runs the bone, colour
 * and attachment timelines in turn; Locate turns the time into a key and a blend fraction, which
 * Lerp or the colour code turns into a value. Bone values build on the setup pose, slot values
 * replace what was there. Nothing is remembered between calls, so times may come in any order.
 */
#include "platform/skeleton/Animation.h"

#include <algorithm>

#include "platform/skeleton/Skeleton.h"

namespace platform {
namespace {

// Where `time` falls among the keys: the key at or before it and how far
// (0..1) it is towards the next key. Before the first key: key 0, 0.
struct KeySpan {
    size_t key = 0;
    float alpha = 0; // 0 holds key `key`; otherwise blend towards key + 1
};

KeySpan Locate(const std::vector<float>& times, const std::vector<bool>* stepped, float time) {
    // upper_bound finds the first key later than time, so among keys at equal times the last one
    // wins. With times 0, 1, 3 and time 2 it gives key 1 and alpha (2 - 1) / 2 = 0.5.
    const auto it = std::upper_bound(times.begin(), times.end(), time);
    if (it == times.begin()) return {0, 0};
    const size_t key = static_cast<size_t>(it - times.begin()) - 1;
    if (key + 1 >= times.size() || (stepped && (*stepped)[key])) return {key, 0};
    const float span = times[key + 1] - times[key];
    if (span <= 0) return {key + 1, 0};
    return {key, (time - times[key]) / span};
}

float Lerp(const std::vector<float>& v, const KeySpan& s) {
    // Alpha 0 must not touch key + 1, since the key may be the last.
    return s.alpha == 0 ? v[s.key] : v[s.key] + (v[s.key + 1] - v[s.key]) * s.alpha;
}

} // namespace

void Animation::Apply(Skeleton& skeleton, float time) const {
    const SkeletonData& data = skeleton.Data();
    auto& bones = skeleton.Bones();
    for (const BoneTimeline& tl : boneTimelines) {
        // The sign is tested before the cast, which would turn -1 into a huge index.
        if (tl.times.empty() || tl.bone < 0 || static_cast<size_t>(tl.bone) >= bones.size()) continue;
        const BoneData& setup = data.bones[static_cast<size_t>(tl.bone)];
        Bone& bone = bones[static_cast<size_t>(tl.bone)];
        const KeySpan s = Locate(tl.times, &tl.stepped, time);
        switch (tl.kind) {
        // Starts from the setup value, not the bone's current one, so repeated calls don't add up:
        // setup 30 with a keyed 15 gives 45 each time.
        case BoneTimelineKind::Rotate: bone.rotation = setup.rotation + Lerp(tl.x, s); break;
        case BoneTimelineKind::Translate:
            bone.x = setup.x + Lerp(tl.x, s);
            bone.y = setup.y + Lerp(tl.y, s);
            break;
        case BoneTimelineKind::Scale:
            bone.scaleX = setup.scaleX * Lerp(tl.x, s);
            bone.scaleY = setup.scaleY * Lerp(tl.y, s);
            break;
        }
    }
    auto& slots = skeleton.Slots();
    for (const SlotColorTimeline& tl : colorTimelines) {
        if (tl.times.empty() || tl.slot < 0 || static_cast<size_t>(tl.slot) >= slots.size()) continue;
        const KeySpan s = Locate(tl.times, &tl.stepped, time);
        const Color& c0 = tl.colors[s.key];
        if (s.alpha == 0) {
            slots[static_cast<size_t>(tl.slot)].color = c0;
        } else {
            // A nonzero alpha means Locate found a following key, so this index is within the
            // times.
            const Color& c1 = tl.colors[s.key + 1];
            const float t = s.alpha;
            slots[static_cast<size_t>(tl.slot)].color = {c0.r + (c1.r - c0.r) * t, c0.g + (c1.g - c0.g) * t,
                                                         c0.b + (c1.b - c0.b) * t, c0.a + (c1.a - c0.a) * t};
        }
    }
    for (const SlotAttachmentTimeline& tl : attachmentTimelines) {
        if (tl.times.empty() || tl.slot < 0 || static_cast<size_t>(tl.slot) >= slots.size()) continue;
        // Attachments never blend: the key at or before `time` decides.
        const KeySpan s = Locate(tl.times, nullptr, time);
        slots[static_cast<size_t>(tl.slot)].attachment = tl.attachments[s.key];
    }
}

} // namespace platform
