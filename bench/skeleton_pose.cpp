// One frame of skeleton work for a busy screen: 10 skeletons of 30 bones each
// advanced, posed, transformed and turned into quads. Budget: 0.5 ms a frame.
#include <memory>
#include <sstream>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/backend/SdlGraphics.h"
#include "platform/core/Paths.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/CanvasSkeleton.h"
#include "platform/skeleton/SkeletonPlayer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonLoader.h"
#include "platform/skeleton/SkeletonQuads.h"

namespace {

using namespace platform;

// 30 bones in three chains of ten under the root's first bone, one slot each,
// every bone rotating, every third also moving and scaling, every fifth slot
// changing colour and attachment.
std::string ThirtyBoneRig() {
    std::ostringstream j;
    j << R"({"bones": [{"name": "b0"})";
    for (int i = 1; i < 30; ++i) {
        // Bones 1, 11 and 21 hang from b0 and the others from the bone just before them: i = 11
        // gives (11 - 1) % 10 == 0 and so parent b0, while i = 12 gives b11. A parent is thus
        // written ahead of its children.
        const int parent = (i - 1) % 10 == 0 ? 0 : i - 1;
        j << R"(, {"name": "b)" << i << R"(", "parent": "b)" << parent << R"(", "x": 12, "rotation": )" << (i * 7)
          << "}";
    }
    j << R"(], "slots": [)";
    for (int i = 0; i < 30; ++i) {
        // Slot i sits on bone i and starts with attachment a. Attachment b is there for the
        // attachment timelines written further down, which switch to it by name.
        j << (i ? ", " : "") << R"({"name": "s)" << i << R"(", "bone": "b)" << i
          << R"(", "attachment": "a", "attachments": {"a": {"path": "Spine/Images/disc", "width": 20, "height": 20, "x": 4},)"
          << R"( "b": {"path": "Spine/Images/square", "width": 10, "height": 10}}})";
    }
    j << R"(], "animations": {"animation": {"duration": 2, "bones": {)";
    for (int i = 0; i < 30; ++i) {
        // The keys span the whole 2 seconds of the animation and end on the value they start with,
        // so the looped playback has no jump where it wraps.
        j << (i ? ", " : "") << R"("b)" << i << R"(": {"rotate": [{"time": 0, "value": 0}, {"time": 0.5, "value": 30},)"
          << R"( {"time": 1, "value": -20}, {"time": 2, "value": 0}])";
        if (i % 3 == 0)
            j << R"(, "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 5, "y": 3}, {"time": 2, "x": 0, "y": 0}])"
              << R"(, "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 1.2, "y": 0.9}, {"time": 2, "x": 1, "y": 1}])";
        j << "}";
    }
    j << R"(}, "slots": {)";
    // Picks slots 0, 5, 10, 15, 20 and 25. Their last keys are at 1, half way through the
    // animation, so a loop runs through frames with either attachment.
    for (int i = 0; i < 30; i += 5) {
        j << (i ? ", " : "") << R"("s)" << i << R"(": {"color": [{"time": 0, "color": "ffffffff"}, {"time": 1, "color": "ff808080"}],)"
          << R"( "attachment": [{"time": 0, "name": "a"}, {"time": 1, "name": "b", "curve": "stepped"}]})";
    }
    // Closes, from the inside out, the slots, the animation, the list of animations and the root
    // object.
    j << "}}}}";
    return j.str();
}

// One playing skeleton: the state keeps the playback position and the skeleton receives the pose.
// Both are built from the same data, which the ten instances share.
struct Instance {
    explicit Instance(const std::shared_ptr<const SkeletonData>& data) : skeleton(data), state(data) {}
    Skeleton skeleton;
    AnimationState state;
};

void BM_PoseTenSkeletonsOfThirtyBones(benchmark::State& bench) {
    const auto data = SkeletonLoader::Load(ThirtyBoneRig(), "bench");
    // The bone count is checked too, so that a rig that loaded with bones missing cannot give a
    // flattering time.
    if (!data || data->bones.size() != 30) {
        bench.SkipWithError("rig did not load");
        return;
    }
    std::vector<std::unique_ptr<Instance>> instances;
    for (int i = 0; i < 10; ++i) {
        instances.push_back(std::make_unique<Instance>(data));
        instances.back()->state.SetAnimation("animation", true);
        // Start times run from 0 to 1.17 seconds, inside the 2-second loop, so the instances are
        // between different keys in the same frame.
        instances.back()->state.Update(0.13f * static_cast<float>(i)); // out of step with each other
    }
    // Turns y from up to down and puts the origin at (960, 540), the middle of a 1920 x 1080
    // screen.
    const Affine2D toScreen{1, 0, 0, -1, 960, 540};
    std::vector<SkeletonQuad> quads;
    // At one quad a slot the ten rigs make 300, so the vector need not grow while timed; clear()
    // keeps this capacity from frame to frame.
    quads.reserve(400);
    for (auto _ : bench) {
        quads.clear();
        for (auto& inst : instances) {
            // The order matters: the time moves on, the pose for that time is written to the
            // skeleton, the world transforms are worked out from that pose, and the quads are
            // built from them. Building quads earlier would use the previous frame's transforms.
            inst->state.Update(1.0f / 60.0f);
            inst->state.Apply(inst->skeleton);
            inst->skeleton.UpdateWorldTransform();
            BuildSkeletonQuads(inst->skeleton, toScreen, quads);
        }
        // Together with ClobberMemory this makes the compiler treat the quads as read, so the work
        // that fills them cannot be dropped.
        benchmark::DoNotOptimize(quads.data());
        benchmark::ClobberMemory();
    }
    bench.counters["quads"] = static_cast<double>(quads.size());
}
BENCHMARK(BM_PoseTenSkeletonsOfThirtyBones)->Unit(benchmark::kMicrosecond);

// The same ten skeletons as scene objects in a canvas: one frame of the scene
// (the players' updates), and, with draw, also the headless software drawing
// of the frame.
void SceneFrame(benchmark::State& bench, bool draw) {
    Paths::SetAssetsDir(std::string(ADV_BUILD_DIR) + "/assets");
    SdlGraphics::CreateHeadless(1920, 1080);
    // The benchmarks share one process and one scene manager, so objects left by an earlier run
    // must go before new ones are made.
    SceneManager::Instance().Reset();
    SceneRenderer::Install();
    const auto data = SkeletonLoader::Load(ThirtyBoneRig(), "bench");
    if (!data) {
        bench.SkipWithError("rig did not load");
        return;
    }
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < 10; ++i) {
        SceneObject* o = SceneObject::Create("Skeleton", canvas);
        // Places the ten skeletons side by side, 160 apart, from x = -800 to x = 640.
        o->AddComponent<RectTransform>()->SetAnchoredPosition({-800.0f + 160.0f * static_cast<float>(i), 0});
        auto* player = o->AddComponent<SkeletonPlayer>();
        player->SetSkeletonData(data);
        o->AddComponent<CanvasSkeleton>();
        player->SetAnimation("animation", true);
    }
    // One frame and one drawing run untimed, even when draw is false, so that work done on first
    // use stays out of the figures.
    SceneManager::Instance().Frame(1.0f / 60.0f);
    SceneRenderer::Instance().Render();
    for (auto _ : bench) {
        SceneManager::Instance().Frame(1.0f / 60.0f);
        if (draw) SceneRenderer::Instance().Render();
    }
    SceneManager::Instance().Reset();
}

void BM_SceneFrameTenSkeletons(benchmark::State& bench) { SceneFrame(bench, false); }
void BM_SceneFrameAndSoftwareDrawTenSkeletons(benchmark::State& bench) { SceneFrame(bench, true); }
BENCHMARK(BM_SceneFrameTenSkeletons)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneFrameAndSoftwareDrawTenSkeletons)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
