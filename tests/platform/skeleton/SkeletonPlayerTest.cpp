// The skeleton component on the scene's frame loop: completions by the frame
// clock, copies made by Instantiate, handlers that destroy the object, and
// frames that need no redraw.
#include <gtest/gtest.h>

#include "SkeletonTestFixture.h"
#include "platform/scene/SceneManager.h"
#include "platform/skeleton/SkeletonLoader.h"
#include "platform/skeleton/SkeletonPlayer.h"

namespace {

using namespace platform;

// Runs skeleton players on the scene manager's frames, at a fixed step of 1/60 s, and checks their
// completions, poses, redraw requests and copies. SetUp empties the scene and loads the rig into
// data_, and MakePlayer hands that shared data to a new player on its own object. Animation time
// moves through Step, so a test sets up its player first, steps, and then reads the result.
// TearDown empties the scene again, so players and the handlers they hold do not reach the next
// test.
class SkeletonPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Instance().Reset();
        data_ = SkeletonLoader::Load(skeleton_test::kRigJson, "rig");
        ASSERT_NE(data_, nullptr);
    }
    void TearDown() override { SceneManager::Instance().Reset(); }
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) SceneManager::Instance().Frame(1.0f / 60);
    }
    SkeletonPlayer* MakePlayer(const char* name = "skel") {
        auto* player = SceneObject::Create(name)->AddComponent<SkeletonPlayer>();
        player->SetSkeletonData(data_);
        return player;
    }
    std::shared_ptr<const SkeletonData> data_;
};

TEST_F(SkeletonPlayerTest, LoopCompletesEverySecondOfFrames) {
    SkeletonPlayer* player = MakePlayer();
    int calls = 0;
    player->SetAnimation("second", true)->SetCompleteHandler([&](AnimationHandle&) { ++calls; });
    // "second" lasts 1 s, so 59 frames stop at about 0.983 s, and frame 60 brings the first
    // completion. The loop then needs another 60 frames for the next one.
    Step(59);
    EXPECT_EQ(calls, 0);
    Step(1);
    EXPECT_EQ(calls, 1);
    Step(60);
    EXPECT_EQ(calls, 2);
}

TEST_F(SkeletonPlayerTest, PosesAtOnceAndByTheFrameClock) {
    SkeletonPlayer* player = MakePlayer();
    player->SetAnimation("swing", false);
    // At time 0 "swing" keeps the arm at its setup rotation of 90.
    EXPECT_NEAR(player->skeleton()->FindBone("arm")->rotation, 90, 1e-4);
    // 30 frames make 0.5 s, halfway between the keys 0 and 90, so 45 is added to the setup
    // rotation of 90. The tolerance leaves room for rounding in the summed frame steps.
    Step(30);
    EXPECT_NEAR(player->skeleton()->FindBone("arm")->rotation, 135, 1e-3);
}

TEST_F(SkeletonPlayerTest, FrozenOrFinishedAnimationsAskForNoRedraw) {
    SkeletonPlayer* player = MakePlayer();
    player->SetAnimation("second", false);
    auto& manager = SceneManager::Instance();
    Step(2);
    auto before = manager.changeCount();
    Step(1);
    EXPECT_GT(manager.changeCount(), before);

    player->SetTimeScale(0);
    // One frame runs before the count is read, so a redraw caused by the change of time scale
    // itself is not taken for one from a frozen animation.
    Step(1);
    before = manager.changeCount();
    Step(10);
    EXPECT_EQ(manager.changeCount(), before);

    player->SetTimeScale(1);
    // Three frames already played at speed 1 and the frozen ones added nothing, so this ends at 63
    // frames, or 1.05 s of a 1 s animation.
    Step(60); // past the end of the one-shot
    before = manager.changeCount();
    Step(10);
    EXPECT_EQ(manager.changeCount(), before);
}

TEST_F(SkeletonPlayerTest, InstantiatedCopySharesDataButNotTheTrack) {
    SkeletonPlayer* player = MakePlayer();
    player->SetTimeScale(2);
    player->SetColor({1, 1, 1, 0.5f});
    player->SetAnimation("swing", true);
    SceneObject* copy = SceneObject::Instantiate(*player->gameObject());
    auto* copied = copy->GetComponent<SkeletonPlayer>();
    ASSERT_NE(copied, nullptr);
    ASSERT_TRUE(copied->HasSkeleton());
    // Comparing addresses proves that the copy refers to the same loaded data, not to an equal
    // duplicate.
    EXPECT_EQ(&copied->skeleton()->Data(), data_.get());
    EXPECT_EQ(copied->state()->Current(), nullptr);
    EXPECT_EQ(copied->TimeScale(), 2);
    EXPECT_EQ(copied->GetColor().a, 0.5f);
    EXPECT_EQ(copied->skeleton()->GetColor().a, 0.5f);
}

TEST_F(SkeletonPlayerTest, HandlerMayDestroyTheObjectAtOnceOrAtTheEndOfTheFrame) {
    SkeletonPlayer* now = MakePlayer("now");
    SkeletonPlayer* later = MakePlayer("later");
    SceneObject* nowObject = now->gameObject();
    SceneObject* laterObject = later->gameObject();
    // The handler runs inside the player's own update and destroys that player, so the update must
    // not touch its members once the handler returns.
    now->SetAnimation("second", false)->SetCompleteHandler([nowObject](AnimationHandle&) {
        SceneObject::DestroyImmediate(nowObject);
    });
    later->SetAnimation("second", false)->SetCompleteHandler([laterObject](AnimationHandle&) {
        SceneObject::Destroy(laterObject);
    });
    // Both animations complete on frame 60. The extra frame runs with the objects gone, including
    // the one whose destruction waited for the end of its frame.
    Step(61); // the sanitizers catch any use of the destroyed player
    EXPECT_EQ(SceneManager::Instance().FindObjectOfType<SkeletonPlayer>(true), nullptr);
}

TEST_F(SkeletonPlayerTest, WithoutSkeletonNothingPlaysAndTimeScaleWaits) {
    auto* player = SceneObject::Create("empty")->AddComponent<SkeletonPlayer>();
    skeleton_test::LogCapture log;
    EXPECT_EQ(player->SetAnimation("second", true), nullptr);
    EXPECT_TRUE(log.Contains("no skeleton"));
    // There is no animation state to take the scale yet. The player has to keep the 0 and pass it
    // on when SetSkeletonData creates the state.
    player->SetTimeScale(0);
    Step(3);
    std::vector<SkeletonQuad> quads;
    player->BuildQuads(Affine2D{}, quads);
    EXPECT_TRUE(quads.empty());
    player->SetSkeletonData(data_);
    EXPECT_EQ(player->state()->TimeScale(), 0);
}

} // namespace
