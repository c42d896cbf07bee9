// Skeletal pictures rendered by their rig's own camera: both forms of Create,
// completion callbacks on the frame clock, time scale, failed loads, the
// texture and the fit of the display root, and a rendered frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adv/stage/RenderTextureSpine.h"
#include "platform/backend/SdlGraphics.h"
#include "platform/core/Log.h"
#include "platform/render/SceneRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/skeleton/SkeletonTypes.h"
#include "support/HeadlessGraphics.h"

namespace {

using namespace platform;
using Adv::RenderTextureSpine;
using testsupport::HeadlessGraphics;

// The title's petals: "animation", 4 s; at 13.333333 a frame moves 0.2222 s,
// so a loop takes 18 frames.
constexpr const char* kPetals = "Prefabs/Spine/SkeletonAnimation/title_petal";
// At 60 frames a second this turns a frame into 13.333333 / 60 = 0.2222 s of animation. A test
// that changes it must recount its frames against the 4 s length.
constexpr float kSkip = 13.333333f;

// Gathers log lines at Warn and above, so that a test can demand silence or look for a particular
// complaint.
class RenderTextureSpineTest : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessGraphics::Setup();
        // Cleared before and after a test, so that a picture or rig cached by one test cannot
        // serve the next, which matters most to the failed loads.
        Resources::ClearCache();
        SkeletonTypes::Register();
        RenderTextureSpine::RegisterTemplateType();
        Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level >= LogLevel::Warn) warnings.emplace_back(line);
        });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it has to be removed before the fixture is
        // destroyed.
        Log::SetSink(nullptr);
        HeadlessGraphics::Teardown();
        Resources::ClearCache();
    }
    static void Step(int frames) {
        for (int i = 0; i < frames; ++i) SceneManager::Instance().Frame(1.0f / 60);
    }
    bool Warned(const std::string& part) const {
        for (const auto& w : warnings)
            if (w.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> warnings;
};

// With the last argument true, Create does the whole load inside the call: the rig is returned and
// has already been handed to the callback. The argument before it is the one-shot flag, false
// here, so the animation loops.
TEST_F(RenderTextureSpineTest, SyncCreateCallsBackBeforeReturningAndLoops) {
    RenderTextureSpine* delivered = nullptr;
    int ends = 0;
    RenderTextureSpine* rig = RenderTextureSpine::Create(
        0, kPetals, "animation", [&](RenderTextureSpine* r) { delivered = r; }, [&] { ++ends; }, false, true);
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(delivered, rig);
    // The streamed warnings[0] is evaluated only when the check fails, so an empty list is never
    // indexed.
    EXPECT_TRUE(warnings.empty()) << warnings[0];
    auto texture = rig->RenderTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 1920);
    EXPECT_EQ(texture->height(), 1080);
    EXPECT_EQ(rig->TimeScale(), 1);

    rig->SetTimeScale(kSkip);
    // 17 frames reach 17 * 0.2222 = 3.78 s, just short of the end; the 18th arrives at 4 s and
    // must report it. The next 18 frames end the second loop at 8 s.
    Step(17);
    EXPECT_EQ(ends, 0);
    Step(1);
    EXPECT_EQ(ends, 1);
    Step(18);
    EXPECT_EQ(ends, 2);
}

TEST_F(RenderTextureSpineTest, OneShotCompletesOnceAndTimeScaleZeroHolds) {
    int ends = 0;
    RenderTextureSpine* rig = RenderTextureSpine::Create(0, kPetals, "animation", nullptr, [&] { ++ends; }, true, true);
    ASSERT_NE(rig, nullptr);
    rig->SetTimeScale(0);
    // Frames at scale 0 add no animation time. The full 18 frames are still needed afterwards,
    // which shows that nothing built up during the hold.
    Step(100);
    EXPECT_EQ(ends, 0);
    rig->SetTimeScale(kSkip);
    Step(18);
    EXPECT_EQ(ends, 1);
    // 60 more frames would cover three further loops of 18, so a count that stays at 1 proves the
    // track does not repeat.
    Step(60);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(rig->trackEntry->HasCompleted());
}

TEST_F(RenderTextureSpineTest, BackgroundCreateDeliversOnALaterFrame) {
    RenderTextureSpine* delivered = nullptr;
    int calls = 0;
    // In the background form the return value is null even when the load succeeds; the rig arrives
    // only through the callback, and never within the call itself.
    EXPECT_EQ(RenderTextureSpine::Create(
                  1, kPetals, "animation",
                  [&](RenderTextureSpine* r) {
                      delivered = r;
                      ++calls;
                  },
                  nullptr, false, false),
              nullptr);
    EXPECT_EQ(calls, 0);
    // Finds the loader by its root object, whose name ends in the rig index given to Create, here
    // 1.
    auto loaderAlive = [] {
        bool found = false;
        SceneManager::Instance().ForEachRoot([&](SceneObject* o) {
            if (o->name() == "RenderTextureSpine1" && o->GetComponent<Adv::RenderTextureSpineLoader>()) found = true;
        });
        return found;
    };
    EXPECT_TRUE(loaderAlive());
    // Stops at the first delivery and gives up after ten frames, so a load that never finishes
    // fails the test without hanging it.
    for (int i = 0; i < 10 && calls == 0; ++i) Step(1);
    ASSERT_EQ(calls, 1);
    ASSERT_NE(delivered, nullptr);
    EXPECT_EQ(delivered->RenderTexture()->width(), 1920);
    EXPECT_NE(delivered->skeletonAnimation.Get(), nullptr);
    // The loader is given one frame after the delivery to disappear; the same frame shows that the
    // callback is not repeated.
    Step(1);
    EXPECT_FALSE(loaderAlive());
    EXPECT_EQ(calls, 1);
}

// Each kind of failure is tried in both forms of Create. All must return null, call back exactly
// once with null, log their warning and leave the scene empty.
TEST_F(RenderTextureSpineTest, FailedLoadsCallBackWithNothing) {
    struct Row {
        const char* what;
        int idx;
        const char* path;
        bool sync;
        const char* warning;
    };
    const Row rows[] = {
        {"missing skeleton, at once", 0, "Prefabs/Spine/SkeletonAnimation/none", true, "cannot be loaded"},
        {"missing rig, at once", 7, kPetals, true, "rig template cannot be loaded"},
        {"missing skeleton, in the background", 0, "Prefabs/Spine/SkeletonAnimation/none", false, "cannot be loaded"},
        {"missing rig, in the background", 7, kPetals, false, "rig template cannot be loaded"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Warned searches every line gathered so far, so a warning left by an earlier row would
        // satisfy this one.
        warnings.clear();
        int calls = 0;
        // A marker that is not null and is never dereferenced: only a callback that really passes
        // null can change it to the value expected below.
        RenderTextureSpine* delivered = reinterpret_cast<RenderTextureSpine*>(1);
        RenderTextureSpine* result = RenderTextureSpine::Create(
            row.idx, row.path, "animation",
            [&](RenderTextureSpine* r) {
                delivered = r;
                ++calls;
            },
            nullptr, false, row.sync);
        EXPECT_EQ(result, nullptr);
        // For the rows loaded at once the callback has already run, so this loop ends without a
        // frame.
        for (int i = 0; i < 10 && calls == 0; ++i) Step(1);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(delivered, nullptr);
        EXPECT_TRUE(Warned(row.warning));
        Step(1);
        size_t roots = 0;
        SceneManager::Instance().ForEachRoot([&](SceneObject*) { ++roots; });
        EXPECT_EQ(roots, 0u); // no rig, no skeleton, no loader left behind
    }
}

// Builds the rig by hand, without Create, to reach the case of a camera that already has a target
// texture.
TEST_F(RenderTextureSpineTest, RigWithItsOwnTextureKeepsItAndFitsTheDisplayRoot) {
    SceneObject* screenCamera = SceneObject::Create("Main Camera");
    Camera* main = screenCamera->AddComponent<Camera>();
    SceneObject* rigObject = SceneObject::Create("Rig");
    SceneObject* camObject = SceneObject::Create("Camera", rigObject);
    Camera* cam = camObject->AddComponent<Camera>();
    // Only bit 8 is set. Initialising the rig must take the same bit out of the main camera's
    // mask, so that the screen does not show the skeleton a second time.
    cam->SetCullingMask(1u << 8);
    cam->SetDepth(-10);
    auto own = std::make_shared<platform::RenderTexture>(960, 540);
    cam->SetTargetTexture(own);
    SceneObject* root = SceneObject::Create("DisplayRoot", rigObject);
    root->SetLocalPosition({10, 20, 5});
    auto* rig = rigObject->AddComponent<RenderTextureSpine>();
    rig->renderCamera = cam;
    rig->displayRoot = root;

    Step(1); // its first frame initialises it without a skeleton
    EXPECT_TRUE(rig->initialized);
    EXPECT_EQ(rig->RenderTexture(), own);
    // The 960 x 540 texture is half the 1920 x 1080 layout, so the factor is 1920 / 960 = 2. It
    // applies to x and y of both scale and position, (10, 20) becoming (20, 40), while z is set to
    // 0.
    EXPECT_EQ(root->localScale(), (Vec3{2, 2, 0}));
    EXPECT_EQ(root->localPosition(), (Vec3{20, 40, 0}));
    EXPECT_EQ(main->cullingMask(), ~(1u << 8));
    EXPECT_EQ(rig->TimeScale(), 1); // no skeleton
    // Without a skeleton the setter has nothing to act on, and the getter keeps answering 1.
    rig->SetTimeScale(0);
    EXPECT_EQ(rig->TimeScale(), 1);
}

TEST_F(RenderTextureSpineTest, SkeletonIsDrawnIntoTheTextureOnly) {
    RenderTextureSpine* rig = RenderTextureSpine::Create(0, kPetals, "animation", nullptr, nullptr, false, true);
    ASSERT_NE(rig, nullptr);
    Step(1);
    ASSERT_TRUE(SceneRenderer::Instance().Render());
    SdlGraphics* g = SdlGraphics::Instance();
    ASSERT_NE(rig->RenderTexture()->gpu(), nullptr);
    // ReadPixels reads the current target, so the rig's texture is bound for the read and released
    // again before the screen is examined.
    g->SetTarget(rig->RenderTexture()->gpu());
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(g->ReadPixels(px, w, h));
    g->SetTarget(nullptr);
    // Petal 4 starts at layout (120, 600 - 120) turned 160 degrees: texture
    // pixel (1080, 60) lies inside it.
    const size_t at = (60u * static_cast<size_t>(w) + 1080) * 4;
    EXPECT_GT(px[at + 3], 128);
    EXPECT_GT(px[at + 0], 128); // pink
    size_t inked = 0;
    // Starts at 3 to visit the alpha bytes only. The bounds of 2500 and 40000 pixels catch both an
    // almost empty texture and one that is filled all over.
    for (size_t i = 3; i < px.size(); i += 4) inked += px[i] > 0;
    EXPECT_GT(inked, 5u * 500);
    EXPECT_LT(inked, 8u * 5000);

    auto screen = HeadlessGraphics::ReadOutput(w, h);
    size_t bright = 0;
    // Looks at the red byte of each screen pixel; the pink petals would show up there if they
    // leaked out of the texture.
    for (size_t i = 0; i < screen.size(); i += 4) bright += screen[i] > 20;
    EXPECT_EQ(bright, 0u);
}

} // namespace
