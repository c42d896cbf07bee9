// The return-to-title confirmation from its real template, under a canvas
// as the in-game menu holds it: the three types' answers, their sounds and
// when they arrive, the preselected No, key repeat and the pointer.
#include "adv/screens/confirm/GoTopCtrl.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/input/Input.h"
#include "support/ScreenSoundTest.h"

#include <gtest/gtest.h>

using platform::KeyCode;

namespace Adv {
namespace {

// Builds the confirmation under a canvas object and records every answer together with the frame
// in which its callback ran, so the tests measure delays by subtracting frame numbers. Start asks
// one question, waits until input is taken and discards the sounds made so far, which leaves only
// the test's own sounds to check. Tests that look at the fade-in itself, or pass no callback, call
// StartGoTop directly instead. Cursor 0 stands for No and 1 for Yes throughout.
class GoTopCtrlTest : public testsupport::ScreenSoundTest {
protected:
    void SetUp() override {
        ScreenSoundTest::SetUp();
        auto* canvasObject = platform::SceneObject::Create("Canvas");
        canvasObject->AddComponent<platform::RectTransform>();
        canvasObject->AddComponent<platform::Canvas>();
        ctrl = GoTopCtrl::Create(canvasObject);
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to use a
        // null ctrl.
        ASSERT_TRUE(ctrl.Get());
        Frame();
    }
    float Alpha() { return ctrl->gameObject()->GetComponent<platform::CanvasGroup>()->alpha(); }
    // Clearing results first lets one test ask several times and still find the current answer at
    // results[0]. A failed ASSERT here leaves only this helper; the calling test runs on.
    void Start(int type) {
        results.clear();
        ctrl->StartGoTop([this](int r) { results.push_back({r, frame}); }, type);
        ASSERT_TRUE(Until([this] { return ctrl->IsEnabled(); }, 30));
        TakeSounds();
    }
    struct Result {
        int r, frame;
    };
    platform::WeakPtr<GoTopCtrl> ctrl;
    std::vector<Result> results;
};

TEST_F(GoTopCtrlTest, InvisibleUntilStartedAndKeysWaitForTheFadeIn) {
    EXPECT_EQ(Alpha(), 0);
    ctrl->StartGoTop([this](int r) { results.push_back({r, frame}); }, 1);
    // Both keys fall into the fade-in and must not answer the question, neither Return on the
    // preselected No nor Escape.
    Key(KeyCode::Return);
    Key(KeyCode::Escape);
    EXPECT_FALSE(ctrl->IsEnabled());
    ASSERT_TRUE(Until([this] { return ctrl->IsEnabled(); }, 30));
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_TRUE(results.empty());
    // The type passed to StartGoTop picks the one message that is active; type 1 leaves message0
    // and message2 off.
    EXPECT_FALSE(ctrl->message0->gameObject()->activeSelf());
    EXPECT_TRUE(ctrl->message1->gameObject()->activeSelf());
    EXPECT_FALSE(ctrl->message2->gameObject()->activeSelf());
    Shot("confirm_load");
}

TEST_F(GoTopCtrlTest, AnswersByTypeWithTheirSoundsAndTiming) {
    // Yes gives -1 at once for type 0, but 1 after the fade-out for types 1 and 2. No gives 0
    // after the fade-out for each type. The last row moves to Yes before Escape, which shows that
    // Escape answers No wherever the cursor stands.
    struct Case {
        int type;
        bool yes;
        KeyCode key;
        int result;
        int sound;
        bool faded; // reported only once the fade-out has ended
    } cases[] = {
        {0, true, KeyCode::Return, -1, 1, false}, {1, true, KeyCode::Return, 1, 1, true},
        {2, true, KeyCode::Return, 1, 1, true},   {0, false, KeyCode::Return, 0, 2, true},
        {1, false, KeyCode::Escape, 0, 2, true},  {2, true, KeyCode::Escape, 0, 2, true},
    };
    // One ctrl is asked six times in a row, so each pass also shows that it can be started again
    // after the answer before, faded out or still on screen.
    for (const Case& c : cases) {
        Start(c.type);
        ASSERT_EQ(ctrl->Cursor(), 0) << "No is preselected";
        if (c.yes) {
            Key(KeyCode::UpArrow);
            ASSERT_EQ(ctrl->Cursor(), 1);
            // Taking the move's sound here empties the list, so the check at the end of the pass
            // sees the answer's sound alone.
            ASSERT_EQ(TakeSounds(), std::vector<int>{3});
        }
        // The key is held for exactly one frame, so pressed is the number of the frame that saw it
        // go down.
        platform::Input::InjectKey(c.key, true);
        Frame();
        platform::Input::InjectKey(c.key, false);
        const int pressed = frame;
        if (c.faded) {
            EXPECT_TRUE(results.empty()) << c.type;
            ASSERT_TRUE(Until([this] { return !results.empty(); }, 30));
            // Going from alpha 1 to 0 at 6 per second takes 1/6 of a second, or 10 frames at 60 a
            // second. The limit of 30 in the wait above bounds the delay from the other side.
            EXPECT_GE(results[0].frame - pressed, 10) << "10 frames of fading at 6 per second";
            EXPECT_EQ(Alpha(), 0);
        } else {
            Frame();
            ASSERT_EQ(results.size(), 1u);
            EXPECT_LE(results[0].frame - pressed, 1);
            EXPECT_EQ(Alpha(), 1) << "stays on screen";
        }
        EXPECT_EQ(results[0].r, c.result) << c.type << c.yes;
        EXPECT_EQ(TakeSounds(), std::vector<int>{c.sound}) << c.type << c.yes;
        // Input ends with the answer even where the screen stays visible, as after Yes for type 0.
        EXPECT_FALSE(ctrl->IsEnabled());
    }
}

// Input comes in the frame after the fade-in reached full alpha, and a
// faded answer in the frame after the fade-out reached 0.
TEST_F(GoTopCtrlTest, InputAndAnswerComeTheFrameAfterTheirFade) {
    // Start would wait for IsEnabled and so run past the very frame examined here.
    ctrl->StartGoTop([this](int r) { results.push_back({r, frame}); }, 1);
    ASSERT_TRUE(Until([this] { return Alpha() >= 1; }, 30));
    EXPECT_FALSE(ctrl->IsEnabled()) << "not in the frame the fade ended";
    Frame();
    EXPECT_TRUE(ctrl->IsEnabled());
    platform::Input::InjectKey(KeyCode::Escape, true);
    Frame();
    platform::Input::InjectKey(KeyCode::Escape, false);
    ASSERT_TRUE(Until([this] { return Alpha() <= 0; }, 30));
    EXPECT_TRUE(results.empty()) << "not in the frame the fade ended";
    Frame();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].r, 0);
}

// Only the gaps between moves are compared, so the delay before the first one does not matter.
// With a first move at frame 1 the next come at 21, 26 and 31, which is why 36 frames are enough
// for the four moves needed.
TEST_F(GoTopCtrlTest, HoldingDownTogglesOnceThenEveryFiveFramesAfterTwenty) {
    Start(1);
    Press(KeyCode::DownArrow, true);
    std::vector<int> moves;
    const int start = frame;
    for (int i = 0; i < 36; ++i) {
        const int before = ctrl->Cursor();
        Frame();
        if (ctrl->Cursor() != before) moves.push_back(frame - start);
    }
    Press(KeyCode::DownArrow, false);
    Frame();
    ASSERT_GE(moves.size(), 4u);
    // The pad sees the hold one frame, the screen acts the next at the latest.
    EXPECT_EQ(moves[1] - moves[0], 20);
    EXPECT_EQ(moves[2] - moves[1], 5);
    EXPECT_EQ(moves[3] - moves[2], 5);
    for (int s : TakeSounds()) EXPECT_EQ(s, 3);
}

TEST_F(GoTopCtrlTest, PointerHoverMovesAndClickAnswers) {
    Start(0);
    Shot("confirm_title");
    // Yes at layout (0, -20): screen (960, 560).
    MouseTo(960, 560);
    EXPECT_EQ(ctrl->Cursor(), 1);
    EXPECT_EQ(TakeSounds(), std::vector<int>{3});
    // Yes for type 0 reports without a fade, so the answer is expected right after the tap with no
    // further wait.
    Tap(960, 560);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].r, -1);
    // A new start preselects No again.
    Start(2);
    EXPECT_EQ(ctrl->Cursor(), 0);
}

TEST_F(GoTopCtrlTest, AnImmediateYesWithoutACallbackDoesNothing) {
    // Start always passes a callback, so the null one has to be given here directly.
    ctrl->StartGoTop(nullptr, 0);
    ASSERT_TRUE(Until([this] { return ctrl->IsEnabled(); }, 30));
    Key(KeyCode::UpArrow);
    // Drops the sound of moving to Yes; the empty list expected below then speaks for Return
    // alone.
    TakeSounds();
    Key(KeyCode::Return);
    EXPECT_TRUE(ctrl->IsEnabled());
    EXPECT_EQ(TakeSounds(), std::vector<int>{});
}

} // namespace
} // namespace Adv
