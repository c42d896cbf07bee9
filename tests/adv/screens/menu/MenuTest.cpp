// The in-game system menu on the real stage: its two layouts, the cursor,
// closing, and each button's way through its screens to the result code,
// the engine's end code and what the adventure scene makes of it.
// Screenshots go to <build>/screenshots/.
#include "MenuFixture.h"

#include "adv/screens/chart/TitleSelectCtrl2.h"
#include "adv/screens/chart/TitleStartConfirmWindow.h"
#include "adv/screens/confirm/GoTopCtrl.h"
#include "adv/screens/config/ConfigWindow.h"
#include "adv/screens/help/HelpCtrl.h"
#include "adv/screens/saveload/SaveLoadCtrl.h"
#include "frontend/AdvEndCode.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Adv {
namespace {

using platform::KeyCode;

// Button positions are compared as anchored positions, so two values are comparable only between
// objects with the same parent and anchors.
float Y(platform::Button* b) { return platform::RectTransform::Of(b->gameObject())->anchoredPosition().y; }

// The six entries run Save 0, Load 1, Chart 2, Config 3, Help 4, Top 5. The later tests reach a
// button by counting key presses from Save, so a change of this order breaks them too.
TEST_F(MenuTest, OrdinaryTitlesListSixButtonsAndTheCursorWraps) {
    Open();
    ASSERT_EQ(menu->ButtonList().size(), 6u);
    EXPECT_EQ(menu->ButtonList()[0].Get(), menu->buttonSave.Get());
    EXPECT_EQ(menu->ButtonList()[5].Get(), menu->buttonTop.Get());
    EXPECT_EQ(menu->Cursor(), 0);
    EXPECT_FALSE(menu->IsNoSave());
    EXPECT_EQ(stage->GuideMode(), "") << "the hint bar is cleared while the menu is open";
    Shot("open");
    Press(KeyCode::UpArrow);
    EXPECT_EQ(menu->Cursor(), 5) << "up from Save goes to Top";
    // Read after the key press, because the mark moves with the cursor: it must now stand at the
    // height of entry 5.
    const float markY = platform::RectTransform::Of(menu->imageCursor.Get()->gameObject())->anchoredPosition().y;
    EXPECT_FLOAT_EQ(markY, Y(menu->buttonTop.Get()));
    Press(KeyCode::DownArrow);
    EXPECT_EQ(menu->Cursor(), 0) << "down from Top goes to Save";
}

TEST_F(MenuTest, BonusTitlesShowConfigHelpAndTopRaisedAndTopLeavesAtOnce) {
    // The heights have to be read before the menu opens, since opening it for a bonus title moves
    // these three buttons.
    const float configY = Y(menu->buttonConfig.Get()), helpY = Y(menu->buttonHelp.Get()), topY = Y(menu->buttonTop.Get());
    // Open sets the title on the engine alone, and only for the opening. The end code is applied
    // against GlobalData at the end of the test, so the title is set there as well.
    Common::GlobalData::Instance().SetCurrentTitleNo(31);
    Open(31);
    EXPECT_TRUE(menu->IsNoSave());
    for (platform::Button* b : {menu->buttonSave.Get(), menu->buttonLoad.Get(), menu->buttonChart.Get(), menu->buttonPassword.Get()})
        EXPECT_FALSE(b->gameObject()->activeSelf());
    ASSERT_EQ(menu->ButtonList().size(), 3u);
    EXPECT_EQ(menu->ButtonList()[menu->Cursor()].Get(), menu->buttonConfig.Get());
    // The shift is the distance from Top up to Config. Top therefore lands exactly where Config
    // stood, as topY + (configY - topY) = configY, and the other two move up by the same amount.
    const float d = configY - topY;
    EXPECT_FLOAT_EQ(Y(menu->buttonConfig.Get()), configY + d);
    EXPECT_FLOAT_EQ(Y(menu->buttonHelp.Get()), helpY + d);
    EXPECT_FLOAT_EQ(Y(menu->buttonTop.Get()), topY + d);
    EXPECT_EQ(menu->buttonTop.Get()->spriteState().pressedSprite, menu->buttonPassword.Get()->spriteState().pressedSprite);
    Shot("bonus");

    // With three entries the cursor goes from index 0 to index 2.
    Press(KeyCode::UpArrow);
    EXPECT_EQ(menu->ButtonList()[menu->Cursor()].Get(), menu->buttonTop.Get()) << "up from Config wraps to Top";
    Press(KeyCode::Return);
    // There is no waiting loop before this check: the code must arrive within the frames of the
    // key press itself.
    ASSERT_EQ(endCodes.size(), 1u) << "no question, no fading";
    EXPECT_EQ(endCodes[0], 0);
    EXPECT_EQ(AdvEndCode::Apply(endCodes[0], game->sflag).exit, AdvEndCode::EXIT_PASS);
}

// The menu takes input in the frame after its fade-in reached full alpha,
// and reports in the frame after its fade-out reached 0.
TEST_F(MenuTest, BClosesAfterTheFadeAndTheEngineGoesBackToItsPhase) {
    // The phase and the guide mode are given known values before the menu opens, so that the end
    // of the test can tell that closing restored both.
    game->gamePhase = AdvGame::PHASE_PFWAIT;
    stage->SetGuideMode("NormalCommand");
    auto alpha = [&] { return menu->gameObject()->GetComponent<platform::CanvasGroup>()->alpha(); };
    // These are the steps of Open without its wait. Open returns only once the menu takes input,
    // which would run past the frame being checked here, the one where alpha reaches 1 and input
    // is still off.
    game->TitleNo = 1;
    game->SysMenu();
    game->TitleNo = 0;
    ASSERT_TRUE(Until([&] { return alpha() >= 1.0f; }, 60));
    EXPECT_FALSE(menu->IsEnabled()) << "not yet in the frame the fade ended";
    Frame();
    EXPECT_TRUE(menu->IsEnabled());
    ASSERT_EQ(game->gamePhase, AdvGame::PHASE_SYSMENU);
    Press(KeyCode::Escape);
    EXPECT_FALSE(menu->IsEnabled());
    ASSERT_TRUE(Until([&] { return alpha() <= 0.0f; }, 60));
    // The fixture runs the menu's step only while the engine is in this phase, so the phase must
    // outlast the fade or the menu could not report its closing.
    EXPECT_EQ(game->gamePhase, AdvGame::PHASE_SYSMENU) << "no report in the frame the fade ended";
    Frame();
    EXPECT_NE(game->gamePhase, AdvGame::PHASE_SYSMENU);
    EXPECT_EQ(game->gamePhase, AdvGame::PHASE_PFWAIT);
    EXPECT_EQ(stage->GuideMode(), "NormalCommand");
    EXPECT_EQ(menu->gameObject()->GetComponent<platform::CanvasGroup>()->alpha(), 0.0f);
    EXPECT_TRUE(endCodes.empty());
}

TEST_F(MenuTest, SavingStaysInTheMenuAndKeepsTheSlotToResume) {
    // Slots count from 1, while pages and rows count from 0 with three slots to a page. Slot 5
    // gives page (5 - 1) / 3 = 1 and row (5 - 1) % 3 = 1.
    Common::GlobalData::Instance().SetCurrentDataNo(5);
    SaveRecord r;
    r.place = "商店街";
    // No chapter runs in this fixture to produce a save string, so the test supplies one. Saving
    // must copy it unchanged into the key of slot 5, which is compared below.
    AdvGame::TmpSaveDataString = Base64::Encode(r.Write());
    Open();
    Press(KeyCode::Return); // Save
    SaveLoadCtrl* screen = menu->SaveLoadScreen();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->gameObject()->IsChildOf(menu->gameObject()));
    ASSERT_TRUE(Until([&] { return screen->IsEnabled(); }));
    EXPECT_EQ(screen->PageNo(), 1);
    EXPECT_EQ(screen->Cursor(), 1) << "opened on slot 5";
    Press(KeyCode::Return); // slot 5 is empty: saved at once
    // The list and its dialog take input in turn: the sub state is on while the dialog waits for
    // OK, and the list is enabled again afterwards.
    ASSERT_TRUE(Until([&] { return screen->IsSubEnabled(); }));
    Press(KeyCode::Return); // OK
    ASSERT_TRUE(Until([&] { return screen->IsEnabled(); }));
    Press(KeyCode::Escape);
    UntilMenuInput();
    EXPECT_EQ(menu->Cursor(), 0);
    EXPECT_TRUE(endCodes.empty());
    EXPECT_EQ(Common::GlobalData::Instance().CurrentDataNo(), 5);
    EXPECT_EQ(Common::PlayerPrefsWrapper::GetString("save05", ""), AdvGame::TmpSaveDataString);

    // The next opening starts at the same slot again, and the screen is reused.
    Press(KeyCode::Return);
    ASSERT_TRUE(Until([&] { return screen->IsEnabled(); }));
    EXPECT_EQ(menu->SaveLoadScreen(), screen);
    EXPECT_EQ(screen->PageNo(), 1);
    EXPECT_EQ(screen->Cursor(), 1);
}

TEST_F(MenuTest, LoadAsksFirstThenReportsTheSlotWithGlobalDataSet) {
    // The title and chapter stored here are the values expected in GlobalData once the slot has
    // been loaded.
    Store(30, 1, 2, "夜の公園");
    Common::GlobalData::Instance().SetCurrentDataNo(30);
    Open();
    Press(KeyCode::DownArrow);
    Press(KeyCode::Return); // Load
    // Load, Chart and Top share this one question screen, and its type tells which of them asked.
    GoTopCtrl* ask = menu->GoTopScreen();
    ASSERT_TRUE(ask);
    ASSERT_TRUE(Until([&] { return ask->IsEnabled(); }));
    EXPECT_EQ(ask->type, GoTopCtrl::TYPE_LOAD);
    Shot("load_question");
    Press(KeyCode::Return); // No (preselected)
    UntilMenuInput();
    EXPECT_EQ(menu->SaveLoadScreen(), nullptr) << "No never opens the list";

    Press(KeyCode::Return);
    ASSERT_TRUE(Until([&] { return ask->IsEnabled(); }));
    Press(KeyCode::DownArrow);
    Press(KeyCode::Return); // Yes
    // The list is created only after Yes, so the pointer has to be tested for null on each try
    // before its state is read.
    ASSERT_TRUE(Until([&] { return menu->SaveLoadScreen() && menu->SaveLoadScreen()->IsEnabled(); }));
    SaveLoadCtrl* screen = menu->SaveLoadScreen();
    EXPECT_EQ(screen->Mode(), 1);
    Press(KeyCode::Escape); // back out of the list: to the menu, not the question
    UntilMenuInput();
    EXPECT_FALSE(ask->IsEnabled());

    Press(KeyCode::Return);
    ASSERT_TRUE(Until([&] { return ask->IsEnabled(); }));
    Press(KeyCode::DownArrow);
    Press(KeyCode::Return);
    ASSERT_TRUE(Until([&] { return screen->IsEnabled(); }));
    // Slot 30 is on page 29 / 3 = 9, row 29 % 3 = 2.
    ASSERT_EQ(screen->PageNo(), 9);
    ASSERT_EQ(screen->Cursor(), 2);
    Press(KeyCode::Return);
    ASSERT_TRUE(Until([&] { return screen->IsSubEnabled(); }));
    // This dialog reaches Yes with the left key, unlike the question before it, where Yes lies
    // below No.
    Press(KeyCode::LeftArrow);
    Press(KeyCode::Return); // Yes: load slot 30
    ASSERT_EQ(endCodes.size(), 1u);
    // The end code carries the slot: 1000 + 30.
    EXPECT_EQ(endCodes[0], 1030);
    const Common::GlobalData& g = Common::GlobalData::Instance();
    EXPECT_EQ(g.CurrentDataNo(), 30);
    EXPECT_EQ(g.CurrentTitleNo(), 1);
    EXPECT_EQ(g.CurrentChapterNo(), 2);
    EXPECT_EQ(AdvEndCode::Apply(endCodes[0], game->sflag).exit, AdvEndCode::EXIT_ADV);
    EXPECT_EQ(g.CurrentDataNo(), 30) << "the adventure scene reloads the slot";
    // The extra frames give a repeated report time to show up; a second code would make the count
    // 2.
    Frames(20);
    EXPECT_EQ(endCodes.size(), 1u) << "one negative code per opening";
}

TEST_F(MenuTest, TheChartJumpsToAChapterAfresh) {
    const std::string streaming = env->Dir() + "/streaming";
    std::filesystem::create_directories(streaming + "/Adv/Tbl");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the chart can read it.
    std::ofstream(streaming + "/Adv/Tbl/diagram_info_ch1.json")
        << R"({"data": [{"Name": "Ui/SysMenu/chart_1_1", "Type": 2, "X": 0, "Y": 300, "Param": 1}]})";
    platform::Paths::SetStreamingAssetsDir(streaming);
    // A slot other than 0 is set so that the 0 expected at the end proves a reset.
    Common::GlobalData::Instance().SetCurrentDataNo(7);
    Open();
    Press(KeyCode::DownArrow);
    Press(KeyCode::DownArrow);
    Press(KeyCode::Return); // Chart
    ASSERT_TRUE(Until([&] { return menu->GoTopScreen() && menu->GoTopScreen()->IsEnabled(); }));
    EXPECT_EQ(menu->GoTopScreen()->type, GoTopCtrl::TYPE_CHART);
    Press(KeyCode::Escape); // back: the menu again
    UntilMenuInput();
    Press(KeyCode::Return);
    ASSERT_TRUE(Until([&] { return menu->GoTopScreen()->IsEnabled(); }));
    Press(KeyCode::DownArrow);
    Press(KeyCode::Return); // Yes
    ASSERT_TRUE(Until([&] { return menu->ChartScreen() && menu->ChartScreen()->IsEnabled(); }));
    TitleSelectCtrl2* chart = menu->ChartScreen();
    EXPECT_TRUE(chart->gameObject()->IsChildOf(menu->gameObject()));
    Frames(10);
    Shot("chart");
    Press(KeyCode::Return);
    Frames(30);
    // The confirmation window is looked up in the scene, after some frames for it to appear, and
    // its OK handler is called directly instead of through a key.
    auto* w = platform::SceneManager::Instance().FindObjectOfType<TitleStartConfirmWindow>();
    ASSERT_TRUE(w);
    w->OnClickOK();
    ASSERT_TRUE(Until([&] { return !endCodes.empty(); }));
    EXPECT_EQ(endCodes[0], 100) << "title 1, chapter 1: menu code -100";
    const Common::GlobalData& g = Common::GlobalData::Instance();
    EXPECT_EQ(g.CurrentTitleNo(), 1);
    EXPECT_EQ(g.CurrentChapterNo(), 1);
    EXPECT_EQ(g.CurrentDataNo(), 0) << "the chapter starts afresh";
    EXPECT_EQ(AdvEndCode::Apply(endCodes[0], game->sflag).exit, AdvEndCode::EXIT_ADV);
}

TEST_F(MenuTest, TopAsksAndYesLeavesForTheTitleWhileStillOnScreen) {
    Open();
    Press(KeyCode::UpArrow);
    Press(KeyCode::Return); // Top
    GoTopCtrl* ask = menu->GoTopScreen();
    ASSERT_TRUE(Until([&] { return ask && ask->IsEnabled(); }));
    Press(KeyCode::Return); // No
    UntilMenuInput();
    EXPECT_TRUE(endCodes.empty());

    Press(KeyCode::Return);
    ASSERT_TRUE(Until([&] { return ask->IsEnabled(); }));
    Press(KeyCode::DownArrow);
    Press(KeyCode::Return); // Yes
    ASSERT_EQ(endCodes.size(), 1u);
    EXPECT_EQ(endCodes[0], 0);
    // Leaving does not wait for a fade-out, unlike closing with B: the code is already reported
    // while alpha is still 1.
    EXPECT_EQ(menu->gameObject()->GetComponent<platform::CanvasGroup>()->alpha(), 1.0f);
    EXPECT_EQ(AdvEndCode::Apply(endCodes[0], game->sflag).exit, AdvEndCode::EXIT_TOP);
}

TEST_F(MenuTest, HelpAndSettingsGiveTheMenuBack) {
    Open();
    Press(KeyCode::UpArrow);
    Press(KeyCode::UpArrow);
    Press(KeyCode::Return); // Help
    ASSERT_TRUE(Until([&] { return menu->HelpScreen() && menu->HelpScreen()->IsEnabled(); }));
    Press(KeyCode::Escape);
    UntilMenuInput();
    EXPECT_EQ(menu->HelpScreen()->gameObject()->GetComponent<platform::CanvasGroup>()->alpha(), 0.0f);

    // Settings: the hint bar setting shows on the stage once the dialog closes.
    Common::PlayerPrefsWrapper::SetInt("guide", 1);
    Press(KeyCode::UpArrow);
    Press(KeyCode::Return); // Config
    ConfigWindow* config = nullptr;
    // The dialog may not exist yet, so each try searches again and stores the result. The pointer
    // is valid after the wait because a null one fails the condition.
    ASSERT_TRUE(Until([&] { return (config = platform::SceneManager::Instance().FindObjectOfType<ConfigWindow>()) && config->IsActive(); }));
    Frames(5);
    Shot("config");
    Press(KeyCode::Escape);
    UntilMenuInput();
    EXPECT_TRUE(stage->guide.Get()->gameObject()->activeSelf());
    EXPECT_TRUE(endCodes.empty());
}

// The help's close button answers a left click (a tap) as B does; the
// other mouse button is B itself.
TEST_F(MenuTest, HelpClosesByATapOnItsButtonOrTheSecondaryButton) {
    Open();
    // The menu stays open between the two passes. In the second the cursor is already on Help, so
    // the loop below presses nothing; its limit of 6, one full round, keeps a wrong cursor from
    // looping forever.
    for (platform::KeyCode how : {platform::KeyCode::Mouse0, platform::KeyCode::Mouse1}) {
        SCOPED_TRACE(static_cast<int>(how));
        // Help is two up from the first entry.
        for (int i = 0; i < 6 && menu->Cursor() != 4; ++i) Press(KeyCode::UpArrow);
        ASSERT_EQ(menu->Cursor(), 4);
        Press(KeyCode::Return); // Help
        ASSERT_TRUE(Until([&] { return menu->HelpScreen() && menu->HelpScreen()->IsEnabled(); }));
        if (how == platform::KeyCode::Mouse0) Shot("help");
        // The pointer is moved a frame before the button goes down, so the tap starts with the
        // pointer already in place.
        platform::Input::InjectMousePosition({960, 540 + 430});
        Frame();
        platform::Input::InjectKey(how, true);
        Frame();
        platform::Input::InjectKey(how, false);
        UntilMenuInput();
        EXPECT_FALSE(menu->HelpScreen()->IsEnabled());
        EXPECT_EQ(menu->HelpScreen()->gameObject()->GetComponent<platform::CanvasGroup>()->alpha(), 0.0f);
    }
}

} // namespace
} // namespace Adv
