// The track on the frame clock: completion events of loops and one-shots at
// the time scales the game uses, the handle's lifetime, and handlers that
// change or destroy the state they are called from.
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "SkeletonTestFixture.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonLoader.h"

namespace {

using namespace platform;
using skeleton_test::kRigJson;
using skeleton_test::LogCapture;

// The float nearest to 1/60 lies slightly above it, so 60 exact steps come to about 1.00000005 s.
// That is why a 1 s end is expected on frame 60 and not on frame 61.
constexpr float kFrame = 1.0f / 60.0f;

// One run of "second" at a given time scale. The frames list gives three expectations at once:
// when the handler runs, how many loops are counted, and whether the state reports completion,
// which an empty list denies.
struct CompletionRow {
    float timeScale;
    bool loop;
    std::vector<int> frames; // frames (from 1) on which the handler runs
};

// "second" lasts 1 s. At 13.333333 a frame moves 0.2222 s, so loop ends fall
// at 4.5, 9, 13.5 and 18 frames: the frames that pass them are 5, 9, 14, 18.
const CompletionRow kCompletionRows[] = {
    {1.0f, true, {60, 120, 180}},
    {1.0f, false, {60}},
    {0.0f, true, {}},
    {0.0f, false, {}},
    {13.333333f, true, {5, 9, 14, 18, 23, 27, 32, 36, 41, 45}},
    {13.333333f, false, {5}},
};

TEST(AnimationState, CompletionEventsOnTheFrameClock) {
    const auto data = SkeletonLoader::Load(kRigJson, "rig");
    ASSERT_NE(data, nullptr);
    for (const CompletionRow& row : kCompletionRows) {
        SCOPED_TRACE("time scale " + std::to_string(row.timeScale) + (row.loop ? " loop" : " one-shot"));
        AnimationState state(data);
        state.SetTimeScale(row.timeScale);
        auto entry = state.SetAnimation("second", row.loop);
        ASSERT_NE(entry, nullptr);
        std::vector<int> seen;
        // Declared outside the loop because the handler captures it by reference and records the
        // frame being played when it is called.
        int frame = 0;
        entry->SetCompleteHandler([&](AnimationHandle&) { seen.push_back(frame); });
        // Both limits fall between two loop ends. At 13.333333 the tenth end is at frame 45 and
        // the next at 49.5, so 47 stops between them; at 1 the third is at 180 and the fourth
        // would be at 240. The one-shots run far past their end, so a second call would show up in
        // the list.
        const int last = row.timeScale > 1 ? 47 : 200;
        for (frame = 1; frame <= last; ++frame) state.Update(kFrame);
        EXPECT_EQ(seen, row.frames);
        // A loop counts as completed from its first end on, although it keeps playing.
        EXPECT_EQ(state.HasCompleted(), !row.frames.empty());
        EXPECT_EQ(entry->CompletedLoops(), static_cast<long>(row.frames.size()));
    }
}

TEST(AnimationState, TimeScaleZeroFreezesAndOneResumes) {
    const auto data = SkeletonLoader::Load(kRigJson, "rig");
    AnimationState state(data);
    auto entry = state.SetAnimation("second", false);
    // 30 frames bring the 1 s animation to its middle, so a clock that kept moving during the
    // freeze would be visible in the time and in the completion.
    for (int i = 0; i < 30; ++i) state.Update(kFrame);
    state.SetTimeScale(0);
    for (int i = 0; i < 100; ++i) state.Update(kFrame);
    EXPECT_NEAR(entry->AnimationTime(), 0.5f, 1e-4f);
    EXPECT_FALSE(state.HasCompleted());
    state.SetTimeScale(1);
    // A broken frame time moves nothing.
    state.Update(std::numeric_limits<float>::quiet_NaN());
    // Added to the clock, this would take the time from 0.5 to -0.5 s, and the NaN before it would
    // spoil each later sum.
    state.Update(-1.0f);
    EXPECT_NEAR(entry->AnimationTime(), 0.5f, 1e-4f);
    // The missing half second finishes the one-shot, which shows that the freeze and the bad frame
    // times cost it no progress.
    for (int i = 0; i < 30; ++i) state.Update(kFrame);
    EXPECT_TRUE(state.HasCompleted());
    // Values a tween can overshoot to, or garbage, stop rather than run backwards.
    state.SetTimeScale(-0.2f);
    EXPECT_EQ(state.TimeScale(), 0.0f);
    state.SetTimeScale(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(state.TimeScale(), 0.0f);
}

TEST(AnimationState, UnknownNameIsLoggedAndEmptiesTheTrack) {
    const auto data = SkeletonLoader::Load(kRigJson, "rig");
    AnimationState state(data);
    // Fills the track first, so that the null Current() below proves the failed call emptied it.
    ASSERT_NE(state.SetAnimation("second", true), nullptr);
    LogCapture log;
    EXPECT_EQ(state.SetAnimation("no_such", true), nullptr);
    EXPECT_TRUE(log.Contains("no animation 'no_such'"));
    EXPECT_EQ(state.Current(), nullptr);
    EXPECT_TRUE(state.HasCompleted()); // nothing to wait for

    // An empty track leaves the last pose alone.
    Skeleton skeleton(data);
    // A value set by hand on the skeleton, so that a pose written by Apply would be noticed.
    skeleton.FindBone("arm")->rotation = 33;
    state.Update(kFrame);
    EXPECT_FALSE(state.Apply(skeleton));
    EXPECT_EQ(skeleton.FindBone("arm")->rotation, 33);
}

TEST(AnimationState, AReplacedHandleKeepsItsAnswerAndStopsAdvancing) {
    const auto data = SkeletonLoader::Load(kRigJson, "rig");
    AnimationState state(data);
    auto first = state.SetAnimation("second", false);
    int firstCalls = 0;
    first->SetCompleteHandler([&](AnimationHandle&) { ++firstCalls; });
    for (int i = 0; i < 30; ++i) state.Update(kFrame);
    auto second = state.SetAnimation("second", false);
    // The first handle had 0.5 s. Another 1.5 s would carry it well past its end and run its
    // handler, while the second handle needs just 1 s of that to complete.
    for (int i = 0; i < 90; ++i) state.Update(kFrame);
    EXPECT_EQ(firstCalls, 0);
    EXPECT_FALSE(first->HasCompleted());
    EXPECT_TRUE(second->HasCompleted());

    state.ClearTrack();
    EXPECT_EQ(state.Current(), nullptr);
    // The test's own shared pointer keeps the handle alive after the track lets go of it, and its
    // result stays readable.
    EXPECT_TRUE(second->HasCompleted());
}

TEST(AnimationState, ZeroLengthAnimations) {
    const auto data = SkeletonLoader::Load(kRigJson, "rig");
    AnimationState state(data);
    int calls = 0;
    state.SetAnimation("instant", false)->SetCompleteHandler([&](AnimationHandle&) { ++calls; });
    for (int i = 0; i < 5; ++i) state.Update(kFrame);
    EXPECT_EQ(calls, 1);

    calls = 0;
    state.SetAnimation("instant", true)->SetCompleteHandler([&](AnimationHandle&) { ++calls; });
    for (int i = 0; i < 5; ++i) state.Update(kFrame);
    // A loop of length zero completes once per Update: five updates give five calls, not an
    // endless run of loop ends inside the first one.
    EXPECT_EQ(calls, 5);
}

TEST(AnimationState, HandlerMaySetAnotherAnimation) {
    const auto data = SkeletonLoader::Load(kRigJson, "rig");
    AnimationState state(data);
    std::shared_ptr<AnimationHandle> next;
    // Runs inside Update, while the track still plays the entry being replaced. The finished
    // handle must stay usable here, both before and after the new animation takes its place.
    state.SetAnimation("second", false)->SetCompleteHandler([&](AnimationHandle& done) {
        EXPECT_EQ(done.AnimationName(), "second");
        next = state.SetAnimation("swing", true);
    });
    // Frame 60 ends "second" and starts "swing"; frame 61 is the first to move "swing". Its track
    // time is therefore one frame, and would be two if the Update that started it had advanced it
    // as well.
    for (int i = 0; i < 61; ++i) state.Update(kFrame);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(state.Current(), next);
    EXPECT_NEAR(next->TrackTime(), kFrame, 1e-5);
}

TEST(AnimationState, HandlerMayDestroyTheState) {
    const auto data = SkeletonLoader::Load(kRigJson, "rig");
    auto state = std::make_unique<AnimationState>(data);
    bool called = false;
    // The returned handle is not kept, so the test itself does nothing to prolong the entry's
    // life. The flag is set before reset() because destroying the state may also destroy this
    // closure.
    state->SetAnimation("second", true)->SetCompleteHandler([&](AnimationHandle&) {
        called = true;
        state.reset(); // the sanitizers catch any use of the state after this
    });
    // The pointer is tested before each step because the handler empties it in the middle of an
    // Update.
    for (int i = 0; i < 60 && state; ++i) state->Update(kFrame);
    EXPECT_TRUE(called);
    EXPECT_EQ(state, nullptr);
}

} // namespace
