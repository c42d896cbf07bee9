// libFuzzer target: random bytes as a skeleton file (built-in or from a
// downloaded content bundle): read, then every animation played on it in
// a few steps, posed and turned into the quads the renderer draws.
#include "fuzz/FuzzSupport.h"
#include "platform/core/Math.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonLoader.h"
#include "platform/skeleton/SkeletonQuads.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto skeletonData = platform::SkeletonLoader::Load(text, "fuzz skeleton");
    if (!skeletonData) return 0;
    platform::Skeleton skeleton(skeletonData);
    platform::AnimationState state(skeletonData);
    std::vector<platform::SkeletonQuad> quads;
    const platform::Affine2D toTarget;
    for (const auto& animation : skeletonData->animations) {
        for (bool loop : {false, true}) {
            if (!state.SetAnimation(animation.name, loop)) __builtin_trap();
            for (float dt : {0.0f, 0.25f, 1.0f / 60.0f, 3.0f, 1000.0f}) {
                state.Update(dt);
                state.Apply(skeleton);
                skeleton.UpdateWorldTransform();
                quads.clear();
                platform::BuildSkeletonQuads(skeleton, toTarget, quads);
            }
        }
    }
    state.ClearTrack();
    skeleton.SetToSetupPose();
    skeleton.UpdateWorldTransform();
    return 0;
}
