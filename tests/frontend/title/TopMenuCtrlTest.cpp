// The title menu from its real template under a canvas: cursor wrap and
// sounds, key precedence, when input is taken, each entry's result and
// when it arrives, and the settings dialog opened from it.
#include "adv/screens/config/ConfigWindow.h"
#include "frontend/title/TopMenuCtrl.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiAnimation.h"
#include "support/ScreenSoundTest.h"

#include <gtest/gtest.h>

using platform::KeyCode;

namespace {

// Runs the title menu alone under a bare canvas and watches its alpha, cursor, sounds and reported
// results. SetUp creates the menu but does not start it; Start does that, waits until it takes
// input and clears earlier results and sounds, so a test can run several rounds on the same menu.
// Press only changes a key's state and needs a Frame to take effect, which lets several keys meet
// in one frame, while Key handles a whole press and release.
class TopMenuCtrlTest : public testsupport::ScreenSoundTest {
protected:
    void SetUp() override {
        ScreenSoundTest::SetUp();
        auto* canvasObject = platform::SceneObject::Create("Canvas");
        canvasObject->AddComponent<platform::RectTransform>();
        canvasObject->AddComponent<platform::Canvas>();
        menu = TopMenuCtrl::Create(canvasObject);
        ASSERT_TRUE(menu.Get());
        Frame();
    }
    float Alpha() { return menu->gameObject()->GetComponent<platform::CanvasGroup>()->alpha(); }
    // Starts the menu; the frames it took until it takes input.
    int Start() {
        results.clear();
        menu->StartMenu([this](int v) { results.push_back({v, frame}); });
        int n = 0;
        // Gives up after 60 frames without failing, so a menu that never opens shows up in the
        // caller's own checks.
        while (!menu->IsEnabled() && n < 60) {
            Frame();
            ++n;
        }
        TakeSounds();
        return n;
    }
    // The layout position of entry i (y down from the top).
    static std::pair<float, float> Entry(int i) { return {960.0f, 540.0f + 300 - 168 + 84.0f * i}; }

    struct Result {
        int v, frame;
    };
    platform::WeakPtr<TopMenuCtrl> menu;
    std::vector<Result> results;
};

TEST_F(TopMenuCtrlTest, FadesInAtTwoPerSecondAndTakesInputTheFrameAfter) {
    EXPECT_EQ(Alpha(), 0);
    // Started by hand rather than through Start, which would swallow the very frames that are
    // measured here.
    menu->StartMenu([this](int v) { results.push_back({v, frame}); });
    // Keys are ignored while it fades in.
    Key(KeyCode::Escape);
    Key(KeyCode::DownArrow);
    // The two keys above have already used two frames each, one for the press and one for the
    // release.
    int n = 4;
    while (Alpha() < 1 && n < 60) {
        Frame();
        ++n;
    }
    // At two per second, full alpha takes half a second, which is 30 frames at 60 per second.
    EXPECT_GE(n, 30);
    EXPECT_LE(n, 32);
    EXPECT_FALSE(menu->IsEnabled()) << "one more frame first";
    Frame();
    EXPECT_TRUE(menu->IsEnabled());
    // A cursor still on 0 shows that Down was ignored, and the empty results below show the same
    // for Escape.
    EXPECT_EQ(menu->Cursor(), 0);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(TakeSounds(), std::vector<int>{});
}

TEST_F(TopMenuCtrlTest, CursorWrapsBothWaysWithASoundOnEveryStep) {
    Start();
    // The cursor starts on entry 0, so Up reaches the last of the five and Down brings it back
    // round.
    Key(KeyCode::UpArrow);
    EXPECT_EQ(menu->Cursor(), TopMenuCtrl::ENTRY_PASSWORD);
    Key(KeyCode::DownArrow);
    EXPECT_EQ(menu->Cursor(), TopMenuCtrl::ENTRY_NEW);
    Key(KeyCode::DownArrow);
    EXPECT_EQ(menu->Cursor(), TopMenuCtrl::ENTRY_CONTINUE);
    EXPECT_EQ(TakeSounds(), (std::vector<int>{3, 3, 3}));
    // Holding down: once, then after 20 frames, then every 5.
    Press(KeyCode::DownArrow, true);
    std::vector<int> steps;
    const int start = frame;
    // If the first step falls on frame 1, the repeats follow at 21, 26 and 31 and the next would
    // be due at 36, so 32 frames hold exactly four steps.
    for (int i = 0; i < 32; ++i) {
        const int before = menu->Cursor();
        Frame();
        if (menu->Cursor() != before) steps.push_back(frame - start);
    }
    Press(KeyCode::DownArrow, false);
    Frame();
    // Must stop the test on a wrong count, because the lines below index all four steps.
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[1] - steps[0], 20);
    EXPECT_EQ(steps[2] - steps[1], 5);
    EXPECT_EQ(steps[3] - steps[2], 5);
}

TEST_F(TopMenuCtrlTest, BBeatsAAndABeatsADirection) {
    Start();
    Press(KeyCode::Escape, true);
    Press(KeyCode::Return, true);
    Frame();
    Press(KeyCode::Escape, false);
    Press(KeyCode::Return, false);
    Frame();
    // A single cancel sound shows that Return was dropped and not handled after Escape.
    EXPECT_EQ(TakeSounds(), std::vector<int>{2});
    ASSERT_TRUE(Until([this] { return !results.empty(); }, 40));
    EXPECT_EQ(results[0].v, TopMenuCtrl::RESULT_CANCEL);
    EXPECT_EQ(Alpha(), 0);

    Start();
    Press(KeyCode::Return, true);
    Press(KeyCode::DownArrow, true);
    Frame();
    Press(KeyCode::Return, false);
    Press(KeyCode::DownArrow, false);
    Frame();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].v, TopMenuCtrl::RESULT_NEW);
    // Down arrived in the same frame as Return and must not have moved the cursor, before or after
    // the choice.
    EXPECT_EQ(menu->Cursor(), 0);
}

TEST_F(TopMenuCtrlTest, EachEntryReportsItsResultAtOnceOrAfterTheFadeOut) {
    // Result numbers do not follow the order of the entries, so each pair is spelled out. Entry 3,
    // the settings, is left out because it reports nothing.
    struct Case {
        int entry;
        int result;
        bool faded;
    } cases[] = {{0, 4, false}, {1, 2, true}, {2, 1, true}, {4, 3, false}};
    for (const Case& c : cases) {
        Start();
        while (menu->Cursor() != c.entry) Key(KeyCode::DownArrow);
        TakeSounds();
        Key(KeyCode::Return);
        EXPECT_EQ(TakeSounds(), std::vector<int>{1}) << c.entry;
        EXPECT_FALSE(menu->IsEnabled());
        if (c.faded) {
            EXPECT_TRUE(results.empty());
            ASSERT_TRUE(Until([this] { return !results.empty(); }, 40));
            EXPECT_EQ(Alpha(), 0);
        } else {
            // No wait here: the result must already be in after the frames of the key press.
            ASSERT_EQ(results.size(), 1u);
            EXPECT_EQ(Alpha(), 1) << "stays on screen while the scene leaves";
        }
        EXPECT_EQ(results[0].v, c.result) << c.entry;
    }
}

TEST_F(TopMenuCtrlTest, ResumeKeepsTheCursorAndStartMenuPutsItOnNew) {
    Start();
    Key(KeyCode::DownArrow);
    Key(KeyCode::Return); // Continue
    ASSERT_TRUE(Until([this] { return !results.empty(); }, 40));
    // Takes no callback: the one from StartMenu stays in use.
    menu->ResumeMenuSeq();
    ASSERT_TRUE(Until([this] { return menu->IsEnabled(); }, 40));
    EXPECT_EQ(menu->Cursor(), TopMenuCtrl::ENTRY_CONTINUE);
    Key(KeyCode::Escape);
    // Lets the cancelled menu finish fading out before it is started again.
    Frames(40);
    Start();
    EXPECT_EQ(menu->Cursor(), TopMenuCtrl::ENTRY_NEW);
}

TEST_F(TopMenuCtrlTest, HoverSoundsEvenOnTheCurrentEntryButTheCursorClipRestartsOnlyOnAMove) {
    Start();
    Frames(30); // the cursor's clip from the set-up has ended
    auto* clip = menu->imageCursor->GetComponent<platform::UiAnimation>();
    ASSERT_TRUE(clip);
    // Entry 0 is centred at (960, 672), as 540 + 300 - 168 gives 672; entry 2 lies two rows of 84
    // lower, at 840.
    auto [x0, y0] = Entry(0);
    MouseTo(x0, y0);
    EXPECT_EQ(TakeSounds(), std::vector<int>{3});
    EXPECT_FALSE(clip->isPlaying());
    auto [x2, y2] = Entry(2);
    MouseTo(x2, y2);
    EXPECT_EQ(menu->Cursor(), TopMenuCtrl::ENTRY_CHART);
    EXPECT_TRUE(clip->isPlaying());
    EXPECT_EQ(TakeSounds(), std::vector<int>{3});
    Tap(x2, y2);
    ASSERT_TRUE(Until([this] { return !results.empty(); }, 40));
    EXPECT_EQ(results[0].v, TopMenuCtrl::RESULT_CHART);
}

TEST_F(TopMenuCtrlTest, ConfigOpensTheSettingsAndTheMenuWaitsForThemVisible) {
    Start();
    // From entry 0 the first Up wraps to 4 and the second reaches 3, the settings.
    Key(KeyCode::UpArrow);
    Key(KeyCode::UpArrow);
    ASSERT_EQ(menu->Cursor(), TopMenuCtrl::ENTRY_CONFIG);
    TakeSounds();
    Key(KeyCode::Return);
    EXPECT_FALSE(menu->IsEnabled());
    ConfigWindow* dialog = nullptr;
    // The dialog appears some frames after the key, so the search is repeated, and the assignment
    // inside the condition keeps the pointer once it is found.
    ASSERT_TRUE(Until([&] { return (dialog = platform::SceneManager::Instance().FindObjectOfType<ConfigWindow>()); },
                      10));
    ASSERT_TRUE(Until([&] { return dialog->IsActive(); }, 30));
    EXPECT_EQ(Alpha(), 1);
    Key(KeyCode::DownArrow); // taken by the dialog only
    EXPECT_EQ(menu->Cursor(), TopMenuCtrl::ENTRY_CONFIG);
    // Goes to the dialog and closes it. The menu must not take the same key as its own cancel,
    // which would show up in the results.
    Key(KeyCode::Escape);
    EXPECT_TRUE(results.empty());
    ASSERT_TRUE(Until([this] { return menu->IsEnabled(); }, 30));
    EXPECT_TRUE(results.empty()) << "Config is not reported";
    Key(KeyCode::DownArrow);
    // Moving from 3 to 4 proves that the menu takes keys again and went on from where its cursor
    // stood.
    EXPECT_EQ(menu->Cursor(), TopMenuCtrl::ENTRY_PASSWORD);
}

} // namespace
