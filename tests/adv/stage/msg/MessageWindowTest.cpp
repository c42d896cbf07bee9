#include "adv/stage/MsgCtrl.h"
#include "adv/stage/message/MessageWindow.h"
#include "adv/stage/message/PagePrompt.h"
#include "common/prefs/PlayerPrefsWrapper.h"
#include "platform/core/Log.h"
#include "platform/render/FrameRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/template/Template.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "support/HeadlessGraphics.h"
#include "support/PrefsTestEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace Adv {
namespace {

using testsupport::HeadlessGraphics;

// Turns a string into script bytes, which end with a 0 byte. The bytes are taken over as they are,
// so a percent sign or backslash in the string would be read as a script code.
std::vector<uint8_t> Line(const std::string& s) {
    std::vector<uint8_t> b(s.begin(), s.end());
    b.push_back(0);
    return b;
}

// Builds a fresh window for each test, without a stage or an engine around it. Settings go through
// the preferences environment, which is created before the window and dropped before the graphics
// are torn down.
class MessageWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessGraphics::Setup();
        prefs = std::make_unique<testsupport::PrefsTestEnv>();
        // The window component is made by the template and only looked up further down, so both
        // component types are registered before the template is loaded.
        MessageWindow::RegisterTemplateType();
        PagePrompt::RegisterTemplateType();
        canvas = platform::SceneObject::Create("Canvas");
        canvas->AddComponent<platform::Canvas>();
        auto t = platform::Template::Load(MessageWindow::PATH);
        ASSERT_TRUE(t);
        platform::SceneObject* root = t->Instantiate(canvas);
        ASSERT_TRUE(root);
        win = root->GetComponent<MessageWindow>();
        ASSERT_TRUE(win);
        // The stage's five system buttons.
        for (const char* name : {"SysMenu", "TextLog", "TextAuto", "TextSkip", "Tabako"}) {
            platform::SceneObject* b = platform::SceneObject::Create(name, canvas);
            b->AddComponent<platform::RectTransform>()->SetSizeDelta({96, 96});
            b->AddComponent<platform::Image>();
            buttons.push_back(b);
        }
        // The index of a button is used throughout the tests: 0 menu, 1 log, 2 auto, 3 skip, 4
        // smoke. All five are assigned before Setup, which leaves them hidden.
        win->sysMenuButton = buttons[0];
        win->textLogButton = buttons[1];
        win->textAutoButton = buttons[2];
        win->textSkipButton = buttons[3];
        win->tabakoButton = buttons[4];
        // Set before Setup, because Setup already reports the state of the guide bar through it.
        win->guideBarVisible = [this](bool on) { guideBar = on ? 1 : 0; };
        win->Setup(nullptr);
        ctrl = win->messageCtrl.Get();
        ASSERT_TRUE(ctrl);
    }
    void TearDown() override {
        prefs.reset();
        HeadlessGraphics::Teardown();
    }
    // Each frame is a sixtieth of a second, so 30 frames make the half second that a fade takes.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) platform::SceneManager::Instance().Frame(1.0f / 60);
    }
    float WindowAlpha() const { return win->messageWindow->color().a; }
    float ButtonAlpha(int i) const { return buttons[static_cast<size_t>(i)]->GetComponent<platform::Image>()->color().a; }
    bool Active(int i) const { return buttons[static_cast<size_t>(i)]->activeSelf(); }
    bool NamePlateActive() const { return win->nameWindow->gameObject()->activeSelf(); }

    std::unique_ptr<testsupport::PrefsTestEnv> prefs;
    platform::SceneObject* canvas = nullptr;
    MessageWindow* win = nullptr;
    MsgCtrl* ctrl = nullptr;
    std::vector<platform::SceneObject*> buttons;
    // Stays -1 until the callback is called, which tells "reported as hidden" (0) from "never
    // reported".
    int guideBar = -1;
};

TEST_F(MessageWindowTest, StageStartLeavesTheWindowHiddenWithItsTextControl) {
    EXPECT_EQ(WindowAlpha(), 0);
    EXPECT_FALSE(win->IsMessageWindowVisible());
    EXPECT_FALSE(win->IsPromptVisible());
    EXPECT_FALSE(NamePlateActive());
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Active(i)) << i;
    EXPECT_EQ(ctrl->gameObject()->parent(), win->messageWindow->gameObject());
    EXPECT_EQ(ctrl->offsetX, 280);
    EXPECT_EQ(ctrl->offsetY, -25);
    EXPECT_EQ(ctrl->MainLabel()->fontSize(), 44);
    EXPECT_EQ(win->curMessageCtrl.Get(), ctrl);
    EXPECT_EQ(win->curPrompt.Get(), win->prompt.Get());
    EXPECT_FALSE(win->guide->gameObject()->activeSelf());
    EXPECT_EQ(guideBar, 0);

    // The prompt has a state of its own: it can be started and ended while the window is still
    // hidden.
    win->StartPrompt();
    EXPECT_TRUE(win->IsPromptVisible());
    win->EndPrompt();
    EXPECT_FALSE(win->IsPromptVisible());
}

// The setting is a number of tenths: 2 gives an alpha of 0.2 and 10 gives 1. A faint window needs
// outlined letters to stay readable, and the switch lies between 2, where the outline is on, and
// 3, where it is off. The name plate follows the same values as the window.
TEST_F(MessageWindowTest, OpacityAndOutlineFollowTheTextWindowSetting) {
    struct Case {
        int setting;
        float alpha;
        bool outline;
    };
    for (const Case& c : {Case{0, 0.0f, true}, Case{2, 0.2f, true}, Case{3, 0.3f, false}, Case{10, 1.0f, false}}) {
        Common::PlayerPrefsWrapper::SetInt("text_window", c.setting);
        win->SetNamePlate("澪");
        win->SetMessageWindowVisible(true, false);
        win->UpdateMessageOutline();
        EXPECT_FLOAT_EQ(WindowAlpha(), c.alpha) << c.setting;
        EXPECT_FLOAT_EQ(win->nameWindow->color().a, c.alpha) << c.setting;
        auto* o = ctrl->gameObject()->GetComponent<platform::Outline>();
        // The component may not exist while no outline has been needed, so a missing one counts as
        // switched off.
        EXPECT_EQ(o && o->enabled(), c.outline) << c.setting;
        auto* no = win->speakerName->gameObject()->GetComponent<platform::Outline>();
        EXPECT_EQ(no && no->enabled(), c.outline) << c.setting;
    }
    EXPECT_TRUE(NamePlateActive());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ButtonAlpha(i), 1);
}

// The last argument of DispMessageWindow skips the fade: the window is then gone within the call.
// Without it the window counts as busy for 30 frames, and the buttons fade out along with it
// before they are switched off.
TEST_F(MessageWindowTest, FadedHideIsBusyForHalfASecondAndASkippedOneNot) {
    win->SetMessageWindowVisible(true, false);
    win->DispMessageWindow(false, false, true);
    EXPECT_FALSE(win->IsMessageWindowBusy());
    EXPECT_EQ(WindowAlpha(), 0);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Active(i));

    win->SetMessageWindowVisible(true, false);
    win->DispMessageWindow(false, false, false);
    int busyFrames = 0;
    // The limit of 100 ends the loop if the busy flag never clears; the count below then fails
    // instead of the test hanging.
    while (win->IsMessageWindowBusy() && busyFrames < 100) {
        Frames(1);
        ++busyFrames;
    }
    EXPECT_EQ(busyFrames, 30);
    EXPECT_EQ(WindowAlpha(), 0);
    EXPECT_EQ(ButtonAlpha(0), 0);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Active(i));
    // The window object stays, and with it the text it holds.
    EXPECT_TRUE(win->messageWindow->gameObject()->activeSelf());
}

// Counted from the hide, its fade would end at frame 30. The show begins at frame 20 and ends at
// frame 50, so at frame 35 the window must still be busy: the end of the replaced fade may not
// clear a flag that now belongs to the new one.
TEST_F(MessageWindowTest, AShowDuringAHideFadeEndsShownAndOwnsTheBusyFlag) {
    win->SetMessageWindowVisible(true, false);
    win->DispMessageWindow(false, false, false);
    Frames(20);
    win->DispMessageWindow(true, false, false);
    // The hide fade would have ended 10 frames in.
    Frames(15);
    EXPECT_TRUE(win->IsMessageWindowBusy());
    Frames(15);
    EXPECT_FALSE(win->IsMessageWindowBusy());
    EXPECT_FLOAT_EQ(WindowAlpha(), 1);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(Active(i)) << i;
        EXPECT_FLOAT_EQ(ButtonAlpha(i), 1) << i;
    }
    // Runs well past the end of both fades, so a leftover hide that still changed the alpha would
    // be noticed.
    Frames(40);
    EXPECT_FLOAT_EQ(WindowAlpha(), 1);
}

TEST_F(MessageWindowTest, CommandModeLeavesTheTextButtonsAlone) {
    win->SetMessageWindowVisible(true, false);
    win->DispMessageWindow2(false);
    // One frame more than the 30 of the fade, so its end has been handled as well.
    Frames(31);
    // Only menu and smoke go away with the command window; log, auto and skip stay active at full
    // strength.
    EXPECT_FALSE(Active(0));
    EXPECT_FALSE(Active(4));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(Active(i)) << i;
        EXPECT_EQ(ButtonAlpha(i), 1) << i;
    }
    EXPECT_FALSE(MessageWindow::IsButtonInteractable(buttons[4]));

    // The next line of text brings the command window back to normal.
    win->SetMessageWindowVisible2(true);
    // Showing the window by this call does not leave command mode, and the smoke button stays
    // locked. The mode ends with RecoverMessageWindow further down.
    EXPECT_TRUE(win->isCommandWindowMode);
    EXPECT_FALSE(MessageWindow::IsButtonInteractable(buttons[4]));
    // Under a choice screen the window lets taps through to it; with text
    // again it takes the taps that turn its pages.
    platform::SceneObject* window = win->messageWindow->gameObject();
    EXPECT_FALSE(platform::CanvasGroup::BlocksRaycastsAt(window));
    win->RecoverMessageWindow(false);
    EXPECT_FALSE(win->isCommandWindowMode);
    EXPECT_TRUE(MessageWindow::IsButtonInteractable(buttons[4]));
    EXPECT_TRUE(platform::CanvasGroup::BlocksRaycastsAt(window));
    // The argument tells whether the smoke button is to be hidden; the window itself comes back
    // either way.
    win->RecoverMessageWindow(true);
    EXPECT_FALSE(Active(4));
}

// The row auto, skip, log, smoke, menu stands at the right: a button that
// is hidden takes no place, the ones left of it move up to the right.
TEST_F(MessageWindowTest, TheButtonRowClosesUpOverAHiddenButton) {
    // The values are in index order, not in the order of the row. From left to right the places
    // are -320 auto, -160 skip, 0 log, 160 smoke and 320 menu, 160 apart.
    const float home[] = {320, 0, -320, -160, 160}; // menu, log, auto, skip, smoke
    for (size_t i = 0; i < buttons.size(); ++i)
        platform::RectTransform::Of(buttons[i])->SetAnchoredPosition({home[i], 10});
    auto xs = [this] {
        std::vector<float> out;
        for (platform::SceneObject* b : buttons) out.push_back(platform::RectTransform::Of(b)->anchoredPosition().x);
        return out;
    };
    win->SetMessageWindowVisible(true, false);
    win->RecoverMessageWindow(false);
    Frames(1);
    EXPECT_EQ(xs(), (std::vector<float>{320, 0, -320, -160, 160}));
    // The smoke routine hides its button: log, skip and auto close the gap.
    win->RecoverMessageWindow(true);
    Frames(1);
    // With the place at 160 free, each button left of it moves one step: log from 0 to 160, skip
    // from -160 to 0, auto from -320 to -160. The menu button stands to the right of the gap and
    // stays.
    EXPECT_EQ(xs()[0], 320);
    EXPECT_EQ(xs()[1], 160);
    EXPECT_EQ(xs()[2], -160);
    EXPECT_EQ(xs()[3], 0);
    EXPECT_EQ(platform::RectTransform::Of(buttons[1])->anchoredPosition().y, 10);
    // Showing the button again must give back the exact starting places. If the row were shifted a
    // little further on each change, it would drift over repeated hides and shows.
    win->RecoverMessageWindow(false);
    Frames(1);
    EXPECT_EQ(xs(), (std::vector<float>{320, 0, -320, -160, 160}));
}

// An empty name takes the plate away, and showing the window afterwards does not bring it back:
// the plate depends on the name as well as on the window.
TEST_F(MessageWindowTest, NamePlateFollowsTheName) {
    win->SetNamePlate("探偵");
    EXPECT_TRUE(NamePlateActive());
    EXPECT_EQ(win->speakerName->text(), "探偵");
    EXPECT_EQ(win->speakerName->fontSize(), 44);
    win->SetNamePlate("");
    EXPECT_FALSE(NamePlateActive());
    win->SetMessageWindowVisible(true, false);
    EXPECT_FALSE(NamePlateActive());
}

// In full-screen mode the text stands without the window behind it, so its control grows from 280
// to 1080 high, moves up and gets an outline.
TEST_F(MessageWindowTest, FullScreenTextKeepsTheWindowAwayUntilSwitchedOff) {
    win->TextFullScreen(true);
    EXPECT_TRUE(win->IsTextFullScreen());
    auto* rt = platform::RectTransform::Of(ctrl->gameObject());
    EXPECT_EQ(rt->sizeDelta(), (platform::Vec2{1772, 1080}));
    EXPECT_EQ(rt->anchoredPosition(), (platform::Vec2{280, 240}));
    EXPECT_TRUE(ctrl->gameObject()->GetComponent<platform::Outline>()->enabled());
    // The call that normally brings the window back has no effect on it while the mode is on; the
    // same call after switching off shows it.
    win->RecoverMessageWindow(false);
    EXPECT_EQ(WindowAlpha(), 0);
    EXPECT_FALSE(win->IsMessageWindowVisible());

    win->TextFullScreen(false);
    EXPECT_EQ(rt->sizeDelta(), (platform::Vec2{1772, 280}));
    EXPECT_EQ(rt->anchoredPosition(), (platform::Vec2{280, -25}));
    EXPECT_FALSE(ctrl->gameObject()->GetComponent<platform::Outline>()->enabled());
    win->RecoverMessageWindow(false);
    EXPECT_TRUE(win->IsMessageWindowVisible());
    EXPECT_FLOAT_EQ(WindowAlpha(), 1);
}

TEST_F(MessageWindowTest, HidingKeepsTheTypedTextAndNotebookPagesRedirectIt) {
    win->SetMessageWindowVisible(true, false);
    win->MessageRegist(Line("abc"));
    // Cancel ends the typing and the Exec after it writes the complete page into the label. Each
    // finished line gets a line feed, hence "abc\n" below.
    win->MessageCancel();
    win->MessageExec();
    win->SetMessageWindowVisible(false, false);
    EXPECT_EQ(ctrl->MainText(), "abc\n");
    EXPECT_EQ(win->GetMessageLines(), 1);

    platform::SceneObject* page = platform::SceneObject::Create("Page", canvas);
    page->AddComponent<platform::RectTransform>()->SetSizeDelta({800, 400});
    MsgCtrl* own = MsgCtrl::Create(page, 0, 0, 36, nullptr);
    platform::SceneObject* promptObj = platform::SceneObject::Create("Prompt", page);
    auto* ownPrompt = promptObj->AddComponent<platform::Image>();
    // From here on text and prompt calls reach the page's own control and prompt. The main control
    // keeps its text, and the main prompt stays off when StartPrompt is called.
    win->SetCurrent(own, ownPrompt, nullptr);
    win->MessageRegist(Line("page"));
    win->StartPrompt();
    EXPECT_EQ(win->GetMessageLines(), 1);
    EXPECT_TRUE(own->IsBusy());
    EXPECT_TRUE(promptObj->activeSelf());
    EXPECT_FALSE(win->prompt->gameObject()->activeSelf());
    win->UseMainMessage();
    // Clears only the control that is current again. The page's control still holds its one line,
    // so switching back does not touch what the page shows.
    win->MessageClear();
    EXPECT_EQ(ctrl->MainText(), "");
    EXPECT_EQ(own->GetLines(), 1);
}

TEST_F(MessageWindowTest, TheLogSaysOncePerPageWhenItsFirstCharacterShows) {
    std::vector<std::string> lines;
    // The sink writes into a local list, so it has to be removed before the test returns; a later
    // log line would otherwise reach a list that no longer exists.
    platform::Log::SetSink([&](platform::LogLevel, std::string_view l) {
        if (l.find("first character shown") != std::string_view::npos) lines.emplace_back(l);
    });
    win->SetMessageWindowVisible(true, false);
    for (int page = 1; page <= 2; ++page) {
        win->MessageRegist(Line("abc"));
        int execs = 0;
        // The first character waits before it shows, so the first calls leave the text empty and
        // must not log. The call that makes the text non-empty is the one that logs; the limit
        // only keeps a stuck control from looping forever.
        while (ctrl->MainText().empty() && execs < 100) {
            EXPECT_EQ(lines.size(), static_cast<size_t>(page - 1)) << "logged before anything shows";
            win->MessageExec();
            ++execs;
        }
        EXPECT_EQ(lines.size(), static_cast<size_t>(page));
        // Enough calls to finish typing three letters: none of the later characters may log again.
        // The clear that follows starts a new page, which then logs once more.
        for (int i = 0; i < 60; ++i) win->MessageExec();
        EXPECT_EQ(lines.size(), static_cast<size_t>(page)) << "the rest of the page";
        win->MessageClear();
    }
    platform::Log::SetSink(nullptr);
}

TEST_F(MessageWindowTest, GuideFollowsItsSetting) {
    Common::PlayerPrefsWrapper::SetInt("guide", 1);
    win->SetupGuide();
    EXPECT_TRUE(win->guide->gameObject()->activeSelf());
    EXPECT_EQ(guideBar, 1);
}

// The point lies inside the window band and to the right of where the text begins. It takes a
// press and then a release at the same place to make the tap.
TEST_F(MessageWindowTest, ATapOnTheTextIsAPageForward) {
    win->SetMessageWindowVisible(true, false);
    Frames(1);
    platform::EventSystem* es = platform::EventSystem::Ensure();
    const platform::Vec2 onText{600, 860}; // screen pixels, y down
    es->ProcessPointer(-1, onText, true, false, true);
    es->ProcessPointer(-1, onText, false, true, true);
    // The tap is held until it is asked for, and once it has been seen the next frame drops it, so
    // one tap cannot turn two pages.
    EXPECT_TRUE(ctrl->IsMessageForward());
    Frames(1);
    EXPECT_FALSE(ctrl->IsMessageForward());
}

// The window drawn: the typed page, the name plate and the prompt land
// where the layout puts them.
TEST_F(MessageWindowTest, DrawsTheWindowWithTextNameAndPrompt) {
    win->SetNamePlate("澪");
    win->SetMessageWindowVisible(true, false);
    win->MessageRegist(Line("The lights went out at nine."));
    win->MessageRegist(Line("Nobody heard the door."));
    // Without this the picture would catch the page in the middle of typing, and the count of
    // bright text pixels would depend on the text speed.
    win->MessageCancel();
    win->MessageExec();
    win->StartPrompt();
    Frames(1);
    auto* r = platform::FrameRenderer::Installed();
    ASSERT_TRUE(r);
    r->Render();
    // The saved picture is for looking at; the checks below work on the snapshot, which is taken
    // after Render so that it holds this frame.
    r->SaveScreenshot(std::string(ADV_BUILD_DIR) + "/message_window_test.png");
    HeadlessGraphics::Snapshot();
    // Screen y runs down: the window band is rows 780..1079, the text from
    // x 280 on, the name plate above the band's top edge.
    EXPECT_GT(HeadlessGraphics::CountBright(280, 800, 1000, 900), 200);
    // Nothing bright may appear in the upper 400 rows, which catches text or a plate drawn far
    // above its place.
    EXPECT_EQ(HeadlessGraphics::CountBright(0, 0, 1920, 400), 0);
    EXPECT_GT(HeadlessGraphics::CountBright(250, 704, 690, 776, 200), 50);
    EXPECT_GT(HeadlessGraphics::CountBright(1790, 990, 1860, 1060, 160), 20);

    // The name sits in the middle of its plate (rows 704..775): as much room
    // above its ink as below. The plate's rim is not pure white; the name is.
    int inkTop = -1, inkBottom = -1;
    // Goes through the plate row by row and leaves a row at its first white pixel. The top is set
    // once and the bottom at every row with ink, so they end as the first and last inked rows.
    for (int y = 704; y < 776; ++y)
        for (int x = 280; x < 680; ++x) {
            const platform::Color c = HeadlessGraphics::Pixel(x, y);
            if (c.r >= 0.96f && c.g >= 0.96f && c.b >= 0.96f) {
                if (inkTop < 0) inkTop = y;
                inkBottom = y;
                break;
            }
        }
    ASSERT_GE(inkTop, 0) << "the name is drawn on the plate";
    // Both are counts of empty rows: ink from row 720 to row 759 leaves 16 above and 16 below. Ink
    // that sits 2 rows too low gives 18 and 14, a difference of 4, which is the most that passes.
    const int above = inkTop - 704, below = 775 - inkBottom;
    EXPECT_LE(std::abs(above - below), 4) << "above " << above << ", below " << below;
}

} // namespace
} // namespace Adv
