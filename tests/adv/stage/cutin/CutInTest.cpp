// The stage's cut-in from the real templates: loading in the background,
// placement under the interface canvas, completion, keep and off, sound
// delays, item-mode fades, replacement and what a broken template does.
// Screenshot: <build>/screenshots/cutin_question.png.
#include "../graphics/StageFixture.h"

#include "adv/stage/cutin/StageCutIn.h"
#include "adv/stage/cutin/StageSound.h"
#include "platform/core/Log.h"
#include "platform/render/SceneRenderer.h"
#include "platform/skeleton/AnimationHandle.h"
#include "platform/skeleton/SkeletonPlayer.h"
#include "platform/ui/Canvas.h"

#include <filesystem>

namespace Adv {
namespace {

namespace fs = std::filesystem;
// Drives the stage's cut-in directly, without a script or the engine. Each test starts or closes a
// cut-in with a callback that raises a shared counter, steps frames until that counter reaches a
// total, and then looks at the object, its animation and the recorded sounds. Completion and
// removal are checked separately, so several tests step once more after the callback before they
// expect the object to be gone. Frames have to go through Step, or the sound stamps no longer
// match.
constexpr const char* BLOOD = "Prefabs/Spine/UI/cutin_blood";
constexpr const char* QUESTION = "Prefabs/Spine/UI/cutin_question";
constexpr const char* CH06 = "Prefabs/Spine/UI/cutin_ch06";

class CutInTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // The stamp is the count before Step raises it: a sound in the first frame after a reset
        // is stamped 0.
        StageSound::SetPlayerForTests([this](int n) { sounds.push_back({n, frame}); });
        cutIn = stage->CutIn();
        ASSERT_TRUE(cutIn);
        ui = stage->uiCanvas->gameObject();
    }
    void TearDown() override {
        StageSound::SetPlayerForTests(nullptr);
        StageTest::TearDown();
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            Frame();
            ++frame;
        }
    }
    // Steps until the callback count reaches `calls`; frames taken.
    int UntilCalled(int calls, int limit = 600) {
        int n = 0;
        // The target is a running total for the whole test, not a number of calls from now on; a
        // second cut-in therefore waits for 2. A callback that never comes ends the loop at the
        // limit, which then shows up as the returned count.
        while (called < calls && n < limit) {
            Step();
            ++n;
        }
        return n;
    }
    // Every action made here raises the same counter, so a callback that comes twice is noticed
    // too.
    StageApi::Action Count() {
        return [this] { ++called; };
    }
    std::string Playing() {
        platform::SkeletonPlayer* p = cutIn->CurrentSkeleton();
        auto* entry = p && p->state() ? p->state()->Current().get() : nullptr;
        return entry ? entry->AnimationName() : std::string();
    }

    StageCutIn* cutIn = nullptr;
    platform::SceneObject* ui = nullptr;
    int called = 0;
    int frame = 0;
    std::vector<std::pair<int, int>> sounds; // (number, frame)
};

TEST_F(CutInTest, PlaysOnceBehindTheInterfaceAndGoes) {
    // After the template and the animation come a flag these tests leave false, the sound number,
    // whether to keep the cut-in, the time scale, the sound delay in seconds and whether it lies
    // behind the interface.
    stage->CutIns().StartSpineEffect(Count(), BLOOD, "blood_animation", false, 0, false, 1, 0, true);
    Step();
    platform::SceneObject* o = cutIn->Current();
    ASSERT_TRUE(o) << "loaded in the background and placed";
    EXPECT_EQ(o->parent(), ui);
    // Beneath every other element but the transparent tap panel, which
    // the stage keeps first.
    EXPECT_EQ(o->GetSiblingIndex(), 1);
    EXPECT_EQ(ui->GetChild(0)->name(), "BasePanel");
    EXPECT_EQ(o->localPosition(), (platform::Vec3{0, 0, 0}));
    EXPECT_EQ(Playing(), "blood_animation");
    const int n = UntilCalled(1);
    EXPECT_LE(n, 61) << "one second of animation";
    Step();
    EXPECT_FALSE(cutIn->Current()) << "removed at its end";
    EXPECT_EQ(called, 1);
}

TEST_F(CutInTest, KeptCutInStaysUntilOff) {
    stage->CutIns().StartSpineEffect(Count(), BLOOD, "blood_animation", false, 0, true, 1, 0, true);
    UntilCalled(1);
    // Half a second past the end, so a cut-in that was merely late in going would be caught.
    Step(30);
    ASSERT_TRUE(cutIn->Current()) << "kept after its animation";
    // The off animation must be playing and the keep flag cleared when the call returns, with no
    // frame in between. With the flag cleared, the cut-in goes when this animation ends.
    stage->CutIns().OffSpineEffect(Count(), "off", 0, 1, 0);
    EXPECT_EQ(Playing(), "off");
    EXPECT_FALSE(cutIn->keepSpineEffect);
    UntilCalled(2);
    Step();
    EXPECT_FALSE(cutIn->Current());

    // An off with nothing on screen calls back within the call.
    stage->CutIns().OffSpineEffect(Count(), "off", 0, 1, 0);
    // No Step lies between the call and this check, so the callback cannot have come from a later
    // frame.
    EXPECT_EQ(called, 3);
}

TEST_F(CutInTest, InFrontAndTimeScaleAndDelayedSound) {
    stage->CutIns().StartSpineEffect(Count(), CH06, "animation", false, 0, false, 13.333333f, 0, false);
    Step();
    ASSERT_TRUE(cutIn->Current());
    EXPECT_EQ(static_cast<size_t>(cutIn->Current()->GetSiblingIndex()), ui->childCount() - 1) << "in front";
    // 1.5 s divided by 13.33 is 0.1125 s, just under seven frames; the limit leaves one to spare.
    EXPECT_LE(UntilCalled(1), 8) << "1.5 s at 13.3 times the speed";

    // Restarts the stamps so that the sound below is timed from this start. The callback counter
    // is not reset, hence the wait for 2 further down.
    frame = 0;
    stage->CutIns().StartSpineEffect(Count(), QUESTION, "ui_adv_question_rose_lose2", false, 34, false, 1, 0.95f, false);
    // Stops in the middle of the animation for the picture, well before the delayed sound is due.
    Step(30);
    {
        auto& r = platform::SceneRenderer::Instance();
        const fs::path dir = fs::path(ADV_BUILD_DIR) / "screenshots";
        fs::create_directories(dir);
        r.ForceRedraw();
        r.Render();
        EXPECT_TRUE(r.SaveScreenshot((dir / "cutin_question.png").string()));
    }
    UntilCalled(2);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].first, 34);
    // Placed in frame 1; 0.95 s later is frame 1 + 57.
    EXPECT_NEAR(sounds[0].second, 58, 1);

    stage->CutIns().StartSpineEffect(Count(), QUESTION, "question_animation", false, 33, false, 1, 0, false);
    Step();
    EXPECT_EQ(sounds.back().first, 33) << "no delay: with the cut-in";
}

TEST_F(CutInTest, NewerStartReplacesTheOlderAndTakesItsCallback) {
    int older = 0;
    stage->CutIns().StartSpineEffect([&older] { ++older; }, BLOOD, "blood_animation", false, 0, false, 1, 0, true);
    Step(10);
    // The weak pointer follows the older object itself. Current() could not tell the two apart, as
    // it gives whichever cut-in is on the stage.
    platform::WeakPtr<platform::SceneObject> first(cutIn->Current());
    stage->CutIns().StartSpineEffect(Count(), CH06, "animation", false, 0, false, 1, 0, false);
    EXPECT_TRUE(first) << "the older plays on while the newer loads";
    Step();
    EXPECT_FALSE(first);
    ASSERT_TRUE(cutIn->Current());
    EXPECT_EQ(Playing(), "animation");
    UntilCalled(1);
    // Gives the older animation, one second long, ample time to have ended, so a late callback
    // from it would still be counted.
    Step(60);
    EXPECT_EQ(older, 0) << "a replaced cut-in never completes";
    EXPECT_EQ(called, 1);
}

TEST_F(CutInTest, ItemModeFadesTheCutInOutAndBack) {
    stage->CutIns().StartSpineEffect(Count(), BLOOD, "blood_animation", false, 0, true, 1, 0, true);
    UntilCalled(1);
    platform::SkeletonPlayer* p = cutIn->CurrentSkeleton();
    ASSERT_TRUE(p);
    stage->StartItem();
    // The fade takes 0.1 a frame, and its first step is made inside StartItem: 1 becomes 0.9
    // before any frame has run.
    EXPECT_NEAR(p->GetColor().a, 0.9f, 1e-5) << "checked and lowered at once";
    Step(9);
    // Nine more steps of 0.1 use up the 0.9, but rounding can leave a tiny remainder, so only the
    // next frame is held to exactly 0.
    EXPECT_LE(p->GetColor().a, 1e-5);
    Step();
    EXPECT_FLOAT_EQ(p->GetColor().a, 0) << "set to the bound in the frame after reaching it";
    stage->EndItem();
    Step(10);
    EXPECT_FLOAT_EQ(p->GetColor().a, 1);
    // The fade may change alpha only; the colour has to come through untouched.
    EXPECT_FLOAT_EQ(p->GetColor().r, 1);
}

// Nothing to play still completes: an engine waiting for it goes on.
TEST_F(CutInTest, BrokenCutInsCompleteAtOnce) {
    std::vector<std::string> lines;
    // The sink writes into a local vector, so it must be taken out before the test returns. The
    // checks in between are EXPECTs, which do not leave early.
    platform::Log::SetSink([&lines](platform::LogLevel, std::string_view s) { lines.emplace_back(s); });
    stage->CutIns().StartSpineEffect(Count(), "Prefabs/Spine/UI/no_such_cutin", "animation", false, 0, false, 1, 0, false);
    EXPECT_LE(UntilCalled(1), 2);
    EXPECT_FALSE(cutIn->Current());

    stage->CutIns().StartSpineEffect(Count(), BLOOD, "no_such_animation", false, 0, false, 1, 0, false);
    EXPECT_LE(UntilCalled(2), 2);
    // Here the template exists and only the animation is missing, so an object may have been
    // placed; it gets one more frame to go.
    Step();
    EXPECT_FALSE(cutIn->Current()) << "not kept: removed";

    // A path that climbs out of the template folder has to complete like a missing template.
    stage->CutIns().StartSpineEffect(Count(), "../../etc/passwd", "animation", false, 0, false, 1, 0, false);
    EXPECT_LE(UntilCalled(3), 2);
    platform::Log::SetSink(nullptr);
    bool logged = false;
    for (const auto& l : lines) logged = logged || l.find("no_such_cutin") != std::string::npos;
    EXPECT_TRUE(logged);
}

} // namespace
} // namespace Adv
