// The screens' canvas-group fade: the three pacings, the exact bound, the
// pointer blocking that may follow, and a group that goes midway.
#include "common/screen/CanvasFade.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Common::CanvasFade;

// Carries the routines. It sits on the fixture's own object, so a fade can go on when the object
// of its group is destroyed.
struct Host : platform::Component {
    const char* TypeName() const override { return "Host"; }
};

// A frame time at which a 6-per-second fade moves by 0.375, exactly, so
// the bound is reached on the third step without rounding.
constexpr float kDelta = 0.0625f;

class CanvasFadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene manager is a single instance that outlives each test, so leftovers go first.
        // The raw pointers set below hold until TearDown resets the scene.
        platform::SceneManager::Instance().Reset();
        object = platform::SceneObject::Create("Screen");
        host = object->AddComponent<Host>();
        group = object->AddComponent<platform::CanvasGroup>();
    }
    void TearDown() override { platform::SceneManager::Instance().Reset(); }
    void Frame() { platform::SceneManager::Instance().Frame(kDelta); }

    platform::SceneObject* object = nullptr;
    Host* host = nullptr;
    platform::CanvasGroup* group = nullptr;
};

TEST_F(CanvasFadeTest, StepMovesByRateAndStopsExactlyAtTheBound) {
    struct Case {
        float from, rate;
        std::vector<float> alphas; // after each step, the last one at the bound
    } cases[] = {
        {0.0f, CanvasFade::ALPHA_PER_SECOND, {0.375f, 0.75f, 1.0f}},
        {1.0f, -CanvasFade::ALPHA_PER_SECOND, {0.625f, 0.25f, 0.0f}},
        {0.9f, CanvasFade::ALPHA_PER_SECOND, {1.0f}},
        {1.0f, CanvasFade::ALPHA_PER_SECOND, {1.0f}},
        {0.0f, -CanvasFade::ALPHA_PER_SECOND, {0.0f}},
    };
    for (const Case& c : cases) {
        group->SetAlpha(c.from);
        Frame(); // the step reads the frame time of the frame it runs in
        for (size_t i = 0; i < c.alphas.size(); ++i) {
            const bool there = CanvasFade::Step(group, c.rate);
            EXPECT_EQ(there, i + 1 == c.alphas.size()) << c.from << " step " << i;
            // Exact comparison works because 0.375 and 0.75 have exact binary forms and the last
            // value is the bound itself: 0.75 + 0.375 = 1.125 and 0.9 + 0.375 = 1.275 both end as
            // 1.
            EXPECT_EQ(group->alpha(), c.alphas[i]) << c.from << " step " << i;
        }
    }
    EXPECT_TRUE(CanvasFade::Step(nullptr, CanvasFade::ALPHA_PER_SECOND)) << "no group counts as there";
}

TEST_F(CanvasFadeTest, RunWaitsAFrameFirstAndReportsOneFrameAfterTheBound) {
    for (auto pointer : {CanvasFade::Pointer::Unchanged, CanvasFade::Pointer::Follows}) {
        for (bool fadeIn : {true, false}) {
            group->SetAlpha(fadeIn ? 0.0f : 1.0f);
            // Blocking starts as the opposite of fadeIn, so Follows has to change it and Unchanged
            // must not.
            group->SetBlocksRaycasts(!fadeIn);
            int doneAt = -1;
            int frame = 0;
            std::vector<float> seen;
            // Starting Run leaves alpha as set; frames 1 to 3 step it to the bound and frame 4
            // calls back. The lambda reads frame by reference, so a second, later call would
            // overwrite doneAt and fail the check.
            host->StartRoutine(CanvasFade::Run(group, fadeIn, [&] { doneAt = frame; }, pointer));
            seen.push_back(group->alpha());
            for (frame = 1; frame <= 6; ++frame) {
                Frame();
                seen.push_back(group->alpha());
            }
            const std::vector<float> want = fadeIn ? std::vector<float>{0, 0.375f, 0.75f, 1, 1, 1, 1}
                                                   : std::vector<float>{1, 0.625f, 0.25f, 0, 0, 0, 0};
            EXPECT_EQ(seen, want) << fadeIn;
            EXPECT_EQ(doneAt, 4) << "done one frame after the bound (" << fadeIn << ")";
            const bool blocks = pointer == CanvasFade::Pointer::Follows ? fadeIn : !fadeIn;
            EXPECT_EQ(group->blocksRaycasts(), blocks) << fadeIn;
        }
    }
}

TEST_F(CanvasFadeTest, ToStepsAtOnceAndEndsOnTheFrameOfTheBound) {
    group->SetAlpha(0);
    // Gives the first step its frame time of kDelta, since To steps inside StartRoutine, before
    // another frame runs.
    Frame();
    host->StartRoutine(CanvasFade::To(group, true));
    EXPECT_EQ(group->alpha(), 0.375f) << "the first step comes at once";
    Frame();
    EXPECT_EQ(group->alpha(), 0.75f);
    Frame();
    EXPECT_EQ(group->alpha(), 1.0f);
    // A fade still running would move 0.5 on to 0.875 in the next frame.
    group->SetAlpha(0.5f);
    Frame();
    EXPECT_EQ(group->alpha(), 0.5f) << "it ended with the bound";
}

TEST_F(CanvasFadeTest, AGroupThatGoesMidwayEndsTheFadeWithoutDone) {
    // The group gets an object of its own while the routine runs on host, so destroying that
    // object takes away the group and not the routine's carrier.
    platform::SceneObject* other = platform::SceneObject::Create("Other");
    auto* otherGroup = other->AddComponent<platform::CanvasGroup>();
    otherGroup->SetAlpha(0);
    bool done = false;
    host->StartRoutine(CanvasFade::Run(otherGroup, true, [&] { done = true; }));
    Frame();
    Frame();
    // Two frames have brought alpha to 0.75, one step short of the bound. The six that follow
    // would be enough for done, which a full fade reports on frame 4.
    platform::SceneObject::Destroy(other);
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_FALSE(done);
}

} // namespace
