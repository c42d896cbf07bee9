// The stage's on-screen controls driven by real mouse input through the
// frame loop: a press and a release injected at a control's place on the
// screen reach its handler through the UI's pointer events, and the engine
// reacts (auto and skip toggles, the text log opened and closed by its
// close button, the system menu, the hide-interface mode, the page turn on
// a tap of the text). Screenshots go
// to <build>/screenshots/wiring_*.png.
#include "../graphics/StageFixture.h"

#include "adv/stage/AdvGraphicsTextLog.h"
#include "adv/stage/MsgCtrl.h"
#include "adv/stage/textlog/NewTextLogCtrl.h"
#include "asm/Assembler.h"
#include "platform/app/Screen.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRaycaster.h"

#include <filesystem>
#include <functional>

namespace Adv {
namespace {

namespace fs = std::filesystem;
using platform::Input;
using platform::Vec2;

const char* const kChapter = R"(
    MSGWIN 255
    TEXT "一頁目の文。"
    PF
    TEXT "二頁目の文。"
    PF
    TEXT "三頁目の文。"
    PF
    END
)";

class StageButtonsTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        shots = fs::path(ADV_BUILD_DIR) / "screenshots";
        fs::create_directories(shots);
        Input::BeginFrame();
        Input::InjectMousePosition({0, 0});
        Frame();
    }
    void TearDown() override {
        Input::BeginFrame();
        Input::InjectMouseButton(0, false);
        StageTest::TearDown();
    }

    void Start() {
        std::vector<uint8_t> bytes = assembler.AssembleOrThrow(kChapter);
        ASSERT_TRUE(game->StartChapter(bytes, assembler.Characters().Bytes()));
        game->TitleNo = 1;
        game->initialized = true;
    }
    // Steps until the engine waits for a page turn with the page typed out.
    int RunToPageEnd(int limit = 600) {
        int n = 0;
        while (n < limit && !(game->gamePhase == AdvGame::PHASE_PFWAIT && !stage->Message().IsMessageBusy())) {
            Step();
            ++n;
        }
        return n;
    }
    void Step() {
        Input::BeginFrame();
        Frame();
    }

    // The centre of a UI object in screen pixels (y down), through the
    // canvas that draws it and the layout's fit on the screen.
    static Vec2 ScreenCentre(platform::SceneObject* o) {
        platform::Affine2D m;
        for (platform::SceneObject* p = o; p; p = p->parent()) {
            auto* c = p->GetComponent<platform::Canvas>();
            if (c && c->drawsSeparately()) break;
            m = p->LocalMatrix() * m;
        }
        const platform::Rect r = o->GetComponent<platform::RectTransform>()->rect();
        return platform::Screen::UiToScreen(m.Apply({r.x + r.w / 2, r.y + r.h / 2}));
    }
    // The mouse moves over a point, then presses (one frame) and releases
    // (the next): the click arrives in the release frame.
    void MoveTo(Vec2 at) {
        Input::BeginFrame();
        Input::InjectMousePosition(at);
        Frame();
    }
    void Press(Vec2 at) {
        MoveTo(at);
        Input::BeginFrame();
        Input::InjectMouseButton(0, true);
        Frame();
    }
    void Release() {
        Input::BeginFrame();
        Input::InjectMouseButton(0, false);
        Frame();
    }
    void Click(Vec2 at) {
        Press(at);
        Release();
    }
    void Click(platform::SceneObject* o) { Click(ScreenCentre(o)); }

    void Shot(const std::string& name) {
        auto& r = platform::SceneRenderer::Instance();
        r.ForceRedraw();
        r.Render();
        EXPECT_TRUE(r.SaveScreenshot((shots / ("wiring_" + name + ".png")).string())) << name;
    }

    platform::Color Tint(platform::SceneObject* button) {
        return button->GetComponent<platform::Image>()->tint();
    }

    Assembler assembler;
    fs::path shots;
};

TEST_F(StageButtonsTest, EveryButtonAndThePanelTakePointerInput) {
    platform::SceneObject* buttons[] = {stage->sysMenuButton.Get(), stage->textLogButton.Get(),
                                        stage->textAutoButton.Get(), stage->textSkipButton.Get(),
                                        stage->tabakoButton.Get()};
    for (platform::SceneObject* b : buttons) {
        ASSERT_TRUE(b);
        EXPECT_FALSE(b->activeSelf()) << b->name() << " starts hidden";
        auto* button = b->GetComponent<platform::Button>();
        ASSERT_TRUE(button) << b->name();
        EXPECT_EQ(button->transition(), platform::SelectableTransition::ColorTint) << b->name();
    }
    ASSERT_TRUE(stage->basePanel.Get());
    EXPECT_TRUE(stage->basePanel->gameObject()->GetComponent<platform::EventTrigger>());
}

// Each latched button: its click is seen by the next poll, and gone once
// polled; an unpolled click lives through the frame after its own.
TEST_F(StageButtonsTest, LatchedButtonsReachTheirPredicates) {
    stage->Message().SetMessageWindowVisible(true, false);
    Frame();
    struct Case {
        const char* name;
        platform::SceneObject* button;
        std::function<bool()> poll;
    } cases[] = {
        {"menu", stage->sysMenuButton.Get(), [this] { return stage->IsSysMenuKey(); }},
        {"log", stage->textLogButton.Get(), [this] { return stage->IsTextLogKey(true); }},
        {"smoke", stage->tabakoButton.Get(), [this] { return stage->IsTabakoKey(); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.button->activeInHierarchy());
        EXPECT_FALSE(c.poll());
        // Polled before the next frame's end: seen, as often as asked, and
        // gone with that frame.
        Click(c.button);
        EXPECT_TRUE(c.poll());
        EXPECT_TRUE(c.poll());
        Frame();
        EXPECT_FALSE(c.poll());

        // Nobody polls in the frame after the click: gone at its end.
        Click(c.button);
        Frame();
        EXPECT_FALSE(c.poll());
        // A second click renews the first.
        Click(c.button);
        Click(c.button);
        EXPECT_TRUE(c.poll());
        Frame();
    }
}

// A button that the message window has not shown, or that item mode has
// faded out, takes no click.
TEST_F(StageButtonsTest, HiddenOrFadedButtonsTakeNoClick) {
    platform::SceneObject* menu = stage->sysMenuButton.Get();
    stage->Message().SetMessageWindowVisible(true, false);
    Frame();
    const Vec2 at = ScreenCentre(menu);
    stage->Message().SetMessageWindowVisible(false, false);
    Frames(30);
    ASSERT_FALSE(menu->activeInHierarchy());
    Click(at);
    EXPECT_FALSE(stage->IsSysMenuKey());

    stage->Message().SetMessageWindowVisible(true, false);
    Frame();
    stage->StartItem();
    Frames(20);
    Click(at);
    EXPECT_FALSE(stage->IsSysMenuKey()) << "item mode blocks the pointer";
    stage->EndItem();
    Frames(20);
    Click(at);
    EXPECT_TRUE(stage->IsSysMenuKey());
}

TEST_F(StageButtonsTest, AutoAndSkipButtonsToggleWhatTheEngineReads) {
    Start();
    ASSERT_GT(RunToPageEnd(), 0);
    platform::SceneObject* autoButton = stage->textAutoButton.Get();
    platform::SceneObject* skipButton = stage->textSkipButton.Get();
    ASSERT_TRUE(autoButton->activeInHierarchy());

    Click(autoButton);
    EXPECT_TRUE(stage->textAutoOn);
    EXPECT_TRUE(stage->IsAutoPlayKey());
    EXPECT_EQ(autoButton->GetComponent<platform::Image>()->sprite(), stage->textAutoOnImage->sprite());
    // Auto play turns the pages without a press.
    const int lines = stage->Message().GetMessageLines();
    int n = 0;
    while (n < 600 && stage->Message().GetMessageLines() == lines && game->gamePhase != AdvGame::PHASE_END) {
        Step();
        ++n;
    }
    EXPECT_LT(n, 600) << "the page turned by itself";
    Click(autoButton);
    EXPECT_FALSE(stage->textAutoOn);
    EXPECT_FALSE(stage->IsAutoPlayKey());
    EXPECT_EQ(autoButton->GetComponent<platform::Image>()->sprite(), stage->textAutoOffImage->sprite());

    // Skipping a section not read before: the toggle flips, the button
    // shows off and nothing is skipped.
    Click(skipButton);
    EXPECT_TRUE(stage->textSkipOn);
    EXPECT_FALSE(stage->IsSkipPlayKey());
    EXPECT_EQ(skipButton->GetComponent<platform::Image>()->sprite(), stage->textSkipOffImage->sprite());
    Click(skipButton);
    EXPECT_FALSE(stage->textSkipOn);
}

TEST_F(StageButtonsTest, LogButtonOpensTheTextLog) {
    Start();
    ASSERT_GT(RunToPageEnd(), 0);
    Frames(2);
    Click(stage->textLogButton.Get());
    Step();
    EXPECT_EQ(game->gamePhase, AdvGame::PHASE_TEXTLOG);

    // Its close button, once the window takes input, closes it again.
    platform::SceneObject* window = stage->TextLogPart()->Object();
    auto* log = window ? window->GetComponent<NewTextLogCtrl>() : nullptr;
    ASSERT_TRUE(log);
    for (int i = 0; i < 60 && !log->IsEnabled(); ++i) Step();
    ASSERT_TRUE(log->IsEnabled());
    Shot("textlog_open");
    Click(log->buttonClose.Get());
    for (int i = 0; i < 60 && game->gamePhase == AdvGame::PHASE_TEXTLOG; ++i) Step();
    EXPECT_EQ(game->gamePhase, AdvGame::PHASE_PFWAIT);
}

TEST_F(StageButtonsTest, MenuButtonOpensTheSystemMenu) {
    Start();
    ASSERT_GT(RunToPageEnd(), 0);
    Frames(2);
    // The stage of this test has no menu screen: it answers "closed" at
    // once and says so; the engine asked for the menu all the same.
    std::vector<std::string> lines;
    platform::Log::SetSink([&lines](platform::LogLevel, std::string_view line) { lines.emplace_back(line); });
    Click(stage->sysMenuButton.Get());
    Step();
    platform::Log::SetSink(nullptr);
    int asked = 0;
    for (const std::string& l : lines) asked += l.find("system menu was asked for") != std::string::npos;
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(game->gamePhase, AdvGame::PHASE_PFWAIT);
}

// A tap on the panel where no other control is hides the interface; the
// tap that hid it does not bring it back, the next one does.
TEST_F(StageButtonsTest, PanelTapHidesTheInterfaceAndTheNextBringsItBack) {
    Start();
    ASSERT_GT(RunToPageEnd(), 0);
    Frames(2);
    const Vec2 empty = platform::Screen::UiToScreen({0, 300});
    ASSERT_EQ(platform::UiRaycaster::Raycast(empty, platform::Screen::width(), platform::Screen::height()),
              stage->basePanel->gameObject());
    Click(empty);
    Step();
    EXPECT_EQ(game->gamePhase, AdvGame::PHASE_NO_UI);
    EXPECT_FALSE(stage->normalModeRoot->activeSelf());
    Frames(3);
    EXPECT_EQ(game->gamePhase, AdvGame::PHASE_NO_UI);
    Click(empty);
    Step();
    EXPECT_EQ(game->gamePhase, AdvGame::PHASE_PFWAIT);
    EXPECT_TRUE(stage->normalModeRoot->activeSelf());
}

// A tap on the typed text turns the page, as a forward press does.
TEST_F(StageButtonsTest, TapOnTheTextTurnsThePage) {
    Start();
    ASSERT_GT(RunToPageEnd(), 0);
    Frames(2);
    MsgCtrl* text = stage->messageCtrl.Get();
    ASSERT_TRUE(text);
    ASSERT_EQ(text->MainText(), "一頁目の文。\n");
    Click(ScreenCentre(text->gameObject()));
    Step();
    RunToPageEnd();
    EXPECT_EQ(text->MainText(), "二頁目の文。\n");
}

// Pictures of the stage with a button under the pointer and one held down.
TEST_F(StageButtonsTest, ScreenshotsOfHighlightedAndPressedButtons) {
    Start();
    ASSERT_GT(RunToPageEnd(), 0);
    Frames(2);
    platform::SceneObject* log = stage->textLogButton.Get();
    const platform::Color normal = Tint(log);
    MoveTo(ScreenCentre(log));
    Frame();
    const platform::Color over = Tint(log);
    EXPECT_NE(over.b, normal.b) << "highlighted while the pointer is over it";
    Shot("log_highlighted");

    platform::SceneObject* menu = stage->sysMenuButton.Get();
    Press(ScreenCentre(menu));
    Frame();
    EXPECT_LT(Tint(menu).r, over.r) << "darker while held down";
    Shot("menu_pressed");
    Release();
}

} // namespace
} // namespace Adv
