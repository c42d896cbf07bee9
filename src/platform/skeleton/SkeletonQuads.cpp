/*
 * Turns a posed skeleton into textured quads by walking its slots in order and carrying each
 * region's corners through the bone's world transform into the caller's space. The skeleton is
 * only read and out is only appended to, so several skeletons can share one vector.
 */
#include "platform/skeleton/SkeletonQuads.h"

#include "platform/skeleton/Skeleton.h"

namespace platform {

void BuildSkeletonQuads(const Skeleton& skeleton, const Affine2D& toTarget, std::vector<SkeletonQuad>& out) {
    const Color& skeletonColor = skeleton.GetColor();
    if (skeletonColor.a <= 0) return;
    const SkeletonData& data = skeleton.Data();
    const auto& slots = skeleton.Slots();
    const auto& bones = skeleton.Bones();
    for (size_t i = 0; i < slots.size(); ++i) {
        const RegionAttachment* region = skeleton.AttachmentOf(i);
        if (!region) continue;
        const Color color = skeletonColor * slots[i].color;
        if (color.a <= 0) continue;
        const Affine2D m = toTarget * bones[static_cast<size_t>(data.slots[i].bone)].world;
        SkeletonQuad& q = out.emplace_back();
        q.texturePath = region->path;
        q.color = color;
        for (int k = 0; k < 4; ++k) {
            SkeletonVertex& v = q.vertices[k];
            // Corners are a flat x, y list: k = 2 reads entries 4 and 5, the top-right corner.
            const Vec2 p = m.Apply({region->corners[k * 2], region->corners[k * 2 + 1]});
            v.x = p.x;
            v.y = p.y;
            v.u = RegionAttachment::kUVs[k * 2];
            v.v = RegionAttachment::kUVs[k * 2 + 1];
        }
    }
}

} // namespace platform
