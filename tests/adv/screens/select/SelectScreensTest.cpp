// The selection screens on the real stage: the report contract, cursor
// memory, keys, repeat, pointer, shortcuts, read marks, and choices the
// stage answers itself.
#include "SelectFixture.h"

#include "adv/engine/screens_api/SelectKind.h"
#include "adv/screens/select/CharCtrl.h"
#include "adv/screens/select/RootCommandCtrl.h"
#include "adv/screens/select/ScrollSelectCtrl.h"
#include "adv/screens/select/SelectCrc.h"
#include "common/dialog/LoadingView.h"
#include "platform/skeleton/SkeletonPlayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Adv {
namespace {

using platform::KeyCode;

float AnchoredY(platform::SceneObject* o) { return platform::RectTransform::Of(o)->anchoredPosition().y; }

TEST(SelectCrcTest, ListChecksumOfTheExample) {
    EXPECT_EQ(SelectCrc::Calc("ROOT見る3話す7"), 0x0fd44e12u);
    EXPECT_NE(SelectCrc::Calc("ROOT見る3話す7"), 0xfb9a9e73u); // not the usual CRC-32
}

TEST_F(SelectTest, RootMenuLaysOutItsButtonsAndLDecidesTheBelongings) {
    Open(SelectKind::ROOT, 0, {{"見る", 100, 3, 0}, {"知らない", 150, 0, 0}, {"話す", 200, 7, 0}, {"持ち物", 300, 1, 0}});
    auto* root = dynamic_cast<RootCommandCtrl*>(Screen(0));
    ASSERT_TRUE(root);
    ASSERT_EQ(root->Items().size(), 3u); // the unknown word is dropped
    EXPECT_EQ(root->GetCRC(), SelectCrc::Calc("ROOT見る3話す7持ち物1"));
    EXPECT_EQ(stage->GuideMode(), "RootCommand2");
    UntilEnabled(0);
    const float ys[] = {156, 28, -100};
    for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(AnchoredY(root->Items()[i].Obj), ys[i]);
    Key(KeyCode::L);
    UntilResult();
    EXPECT_EQ(LastResult().ptr, 300);
    EXPECT_EQ(LastResult().param, 1);
    EXPECT_EQ(LastResult().cur, 2);
}

// Every button takes a tap where it is drawn: with six commands the lowest
// root buttons stand over the message window, and the lists' notebook
// button sits in the lower right corner over the message window as well.
TEST_F(SelectTest, TapsReachTheRootButtonsOverTheMessageWindowAndTheNotebookButton) {
    stage->Message().DispMessageWindow(true, true, false);
    Frames(30);
    const std::vector<Item> six = {{"見る", 10, 0, 0}, {"話す", 20, 0, 0}, {"移動", 30, 0, 0},
                                   {"考える", 40, 0, 0}, {"持ち物", 50, 0, 0}, {"手帳", 60, 0, 0}};
    // The column's buttons from the top: 348, 220, 92, -36, -164, -292
    // above the centre; the column stands at x -873.
    for (int i : {5, 4, 0}) {
        SCOPED_TRACE(i);
        reports.clear();
        Open(SelectKind::ROOT, 0, six);
        UntilEnabled(0);
        Tap(960 - 873, 540 - (348 - 128.0f * static_cast<float>(i)));
        UntilResult();
        EXPECT_EQ(LastResult().ptr, six[static_cast<size_t>(i)].addr);
        Frames(2);
    }
    Shot("select_root_six_over_message");

    reports.clear();
    Open(SelectKind::NORMAL, 0, {{"はい", 10, 0, 0}, {"いいえ", 20, 0, 0}, {"", 30, SelectItem::NO_MEMO, 0}});
    UntilEnabled(0);
    Shot("select_list_notebook_button");
    Tap(960 + 560, 540 + 300);
    UntilResult();
    EXPECT_EQ(LastResult().ptr, 30);
    EXPECT_EQ(LastResult().cur, -1);
}

// Close-start first, then the result one frame after the 0.5 s glide; both
// carry param 0 for a back item.
TEST_F(SelectTest, ReportsEndStartThenResultAfterTheClosing) {
    struct Case {
        int kind;
        std::vector<Item> items;
        int param;
    } cases[] = {
        {SelectKind::ROOT, {{"見る", 10, 0, 0}, {"話す", 20, 0, 1}}, 1},
        {SelectKind::CH_DISP, {{"ミオ", 10, 0, 0}, {"戻る", 20, 255, 0}}, 1},
        {SelectKind::NORMAL, {{"はい", 10, 0, 0}, {"いいえ", 20, 0, 1}}, 1},
    };
    for (const Case& c : cases) {
        stage->Selection().ClearSelect();
        Open(c.kind, 0, c.items);
        SelectCtrl* s = Screen(0);
        ASSERT_TRUE(s);
        UntilEnabled(0);
        // Restart the same screen with our own report targets.
        s->Clear();
        for (const Item& it : c.items) s->SetItem(it.name, it.addr, it.no, it.key, 0, 0);
        std::vector<Report> got;
        s->StartSelect([&](int k, int ptr, int param, int cur) { got.push_back({"result", k, ptr, param, cur, frame}); },
                       [&](int k, int param) { got.push_back({"end", k, 0, param, 0, frame}); }, -1, false);
        UntilEnabled(0);
        Key(KeyCode::Return);
        for (int i = 0; i < 60 && got.size() < 2; ++i) Frame();
        ASSERT_EQ(got.size(), 2u) << c.kind;
        EXPECT_EQ(got[0].what, "end");
        EXPECT_EQ(got[0].param, c.param);
        EXPECT_EQ(got[1].what, "result");
        EXPECT_EQ(got[1].ptr, 10);
        EXPECT_EQ(got[1].param, c.param);
        EXPECT_EQ(got[1].cur, 0);
        // 0.5 s of closing (30 frames) and one more frame.
        EXPECT_GE(got[1].frame - got[0].frame, 30) << c.kind;
        EXPECT_LE(got[1].frame - got[0].frame, 32) << c.kind;
        // Nothing more comes: the screen reported once.
        Frames(40);
        EXPECT_EQ(got.size(), 2u);
    }
}

TEST_F(SelectTest, RootMenuRemembersTheCursorForTheSameListOnly) {
    const std::vector<Item> list = {{"見る", 10, 0, 0}, {"話す", 20, 0, 0}, {"移動", 30, 0, 0}};
    Open(SelectKind::ROOT, 0, list);
    UntilEnabled(0);
    Key(KeyCode::DownArrow);
    Key(KeyCode::Return);
    UntilResult(1);
    EXPECT_EQ(LastResult().cur, 1);
    // The same words and numbers at other addresses: the same list, reopened
    // at once (no slide-in) on the command chosen last.
    Open(SelectKind::ROOT, 0, {{"見る", 11, 0, 0}, {"話す", 21, 0, 0}, {"移動", 31, 0, 0}});
    Frame();
    ASSERT_TRUE(Screen(0)->IsEnabled());
    EXPECT_EQ(Screen(0)->Cursor(), 1);
    Key(KeyCode::Return);
    UntilResult(2);
    EXPECT_EQ(LastResult().ptr, 21);
    // Another list: the cursor starts on the first button again.
    Open(SelectKind::ROOT, 0, {{"見る", 10, 0, 0}, {"考える", 20, 0, 0}});
    EXPECT_EQ(Screen(0)->Cursor(), 0);
    EXPECT_FALSE(Screen(0)->IsEnabled());
}

// Up from the first wraps to the last; a held key repeats after 20 frames,
// then every 5.
TEST_F(SelectTest, NameListKeysWrapAndRepeat) {
    Open(SelectKind::CH_DISP, 0, {{"ミオ", 10, 0, 0}, {"カイ", 20, 1, 0}, {"ユウ", 30, 2, 0}, {"レン", 40, 3, 0}},
         "誰に聞く？");
    EXPECT_EQ(stage->GuideMode(), "Char");
    UntilEnabled(0);
    Key(KeyCode::UpArrow);
    EXPECT_EQ(Screen(0)->Cursor(), 3);
    platform::Input::InjectKey(KeyCode::DownArrow, true);
    std::vector<int> seen;
    for (int i = 0; i < 31; ++i) {
        Frame();
        seen.push_back(Screen(0)->Cursor());
    }
    platform::Input::InjectKey(KeyCode::DownArrow, false);
    Frame();
    // Moves at once, then at the 21st and 26th and 31st frames of the hold.
    // (The pad sees the hold one frame after it is fed, the screen reads
    // the pad within the same frame or the next.)
    int moves = 0;
    for (size_t i = 1; i < seen.size(); ++i) moves += seen[i] != seen[i - 1];
    EXPECT_EQ(seen.front(), 0);
    EXPECT_GE(moves, 2);
    EXPECT_LE(moves, 3);
}

TEST_F(SelectTest, NameListBackAndTappedPlates) {
    Open(SelectKind::CH_DISP, 0, {{"ミオ", 10, 0, 0}, {"戻る", 20, 255, 0}, {"カイ", 30, 1, 0}});
    UntilEnabled(0);
    Key(KeyCode::Escape);
    UntilResult(1);
    EXPECT_EQ(LastResult().ptr, 20);
    EXPECT_EQ(LastResult().param, 0);
    EXPECT_EQ(LastResult().cur, 1);
    // Plates stand at x -708 + 960 = 252 of the layout, y 540 + 64 - (512 - 128 i).
    Open(SelectKind::CH_DISP, 0, {{"ミオ", 10, 0, 0}, {"戻る", 20, 255, 0}, {"カイ", 30, 1, 0}});
    UntilEnabled(0);
    Tap(252, 604 - 512 + 256);
    UntilResult(2);
    EXPECT_EQ(LastResult().ptr, 30);
    EXPECT_EQ(LastResult().param, 1);
    EXPECT_EQ(LastResult().cur, 2);
}

TEST_F(SelectTest, RootMenuTapDecidesTheButton) {
    Open(SelectKind::ROOT, 0, {{"見る", 10, 0, 0}, {"話す", 20, 0, 0}});
    UntilEnabled(0);
    // Buttons from x -873 (87 from the left edge) 380 wide, at y 92 and -36
    // (448 and 576 down).
    Tap(87 + 190, 576);
    UntilResult();
    EXPECT_EQ(LastResult().ptr, 20);
    EXPECT_EQ(LastResult().cur, 1);
}

// The later of two back items moves to the bottom; B takes the first back
// row in list order, the earlier one, with param 0.
TEST_F(SelectTest, TextListBackRowAndB) {
    Open(SelectKind::NORMAL, 0, {{"A", 10, 1, 1}, {"B", 20, 2, 0}, {"C", 30, 3, 1}, {"D", 40, 4, 0}});
    auto* list = dynamic_cast<ScrollSelectCtrl*>(Screen(0));
    ASSERT_TRUE(list);
    EXPECT_EQ(stage->GuideMode(), "NormalCommand");
    ASSERT_EQ(list->Items().size(), 4u);
    EXPECT_EQ(list->Items()[3].Name, "C");
    UntilEnabled(0);
    Key(KeyCode::Escape);
    UntilResult();
    EXPECT_EQ(LastResult().ptr, 10);
    EXPECT_EQ(LastResult().param, 0);
    EXPECT_EQ(LastResult().cur, 0);
}

// A row taken shows its read mark the next time a list with that number is
// shown under the same selection number.
TEST_F(SelectTest, TextListReadMarksAfterAChoice) {
    game->uflag[130] = 1000; // selection numbers above 999 keep their history in user flags
    const std::vector<Item> rows = {{"一", 10, 1, 0}, {"二", 20, 2, 0}, {"三", 30, 3, 0}};
    Open(SelectKind::NORMAL, 0, rows);
    UntilEnabled(0);
    Key(KeyCode::DownArrow);
    Key(KeyCode::Return);
    UntilResult();
    EXPECT_EQ(game->uflag[450], 1 << 2);
    Open(SelectKind::NORMAL, 0, rows);
    auto* list = Screen(0);
    for (size_t i = 0; i < 3; ++i) {
        platform::SceneObject* check = list->Items()[i].Obj->FindChild("Check");
        ASSERT_TRUE(check);
        EXPECT_EQ(check->activeSelf(), i == 1) << i;
    }
    EXPECT_EQ(list->Cursor(), 1);
}

TEST_F(SelectTest, TextListNotebookShortcutReportsCursorMinusOne) {
    game->uflag[290] = 1; // the notebook is usable: its mark loops
    Open(SelectKind::NORMAL, 1, {{"A", 10, 1, 0}, {"手帳", 90, 252, 0}, {"B", 20, 2, 0}});
    auto* list = dynamic_cast<ScrollSelectCtrl*>(Screen(1));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Items().size(), 2u);
    EXPECT_EQ(stage->GuideMode(), "NormalCommand2");
    UntilEnabled(1);
    ASSERT_TRUE(list->markM);
    EXPECT_TRUE(list->markM->activeSelf());
    auto* player = list->markM->GetComponent<platform::SkeletonPlayer>();
    ASSERT_TRUE(player);
    ASSERT_TRUE(player->state()->Current());
    EXPECT_EQ(player->state()->Current()->AnimationName(), "animation");
    Frames(20);
    Shot("select_list_notebook_mark");
    Key(KeyCode::R);
    UntilResult();
    EXPECT_EQ(LastResult().ptr, 90);
    EXPECT_EQ(LastResult().cur, -1);
}

// Eight rows in a view of four: moving down past the last visible row
// scrolls; the last row scrolls to the bottom.
TEST_F(SelectTest, TextListScrollsToKeepTheCursorInView) {
    std::vector<Item> rows;
    for (int i = 0; i < 8; ++i) rows.push_back({"行" + std::to_string(i), 10 * i, i, 0});
    Open(SelectKind::NORMAL, 0, rows);
    auto* list = dynamic_cast<ScrollSelectCtrl*>(Screen(0));
    ASSERT_TRUE(list);
    UntilEnabled(0);
    EXPECT_FLOAT_EQ(list->GetUnit(), 144 * 8 - list->ViewHeight());
    EXPECT_NEAR(list->ScrollPosition(), 1, 1e-4);
    for (int i = 0; i < 4; ++i) {
        Key(KeyCode::DownArrow);
        UntilEnabled(0);
    }
    EXPECT_LT(list->ScrollPosition(), 1);
    for (int i = 0; i < 4; ++i) {
        Key(KeyCode::UpArrow); // back to the top row
        UntilEnabled(0);
    }
    EXPECT_NEAR(list->ScrollPosition(), 1, 1e-3);
    Key(KeyCode::UpArrow); // wraps to the last row
    UntilEnabled(0);
    EXPECT_EQ(list->Cursor(), 7);
    EXPECT_NEAR(list->ScrollPosition(), 0, 1e-3);
}

// Kinds without a screen in this build, a level outside 0..4 and a start on
// an empty level: logged, and answered with the back item.
TEST_F(SelectTest, ChoicesThatCannotBeShownAreAnswered) {
    struct Case {
        int kind, level;
        std::vector<Item> items;
        int ptr;
    } cases[] = {
        {SelectKind::MAP, 0, {{"駅", 10, 1, 0}, {"戻る", 20, 255, 0}}, 20},
        {SelectKind::NORMAL, 7, {{"はい", 10, 0, 0}, {"いいえ", 30, 0, 1}}, 30},
        {SelectKind::LOOK, 2, {{"机", 10, 1, 0}}, -1},
    };
    for (const Case& c : cases) {
        reports.clear();
        Open(c.kind, c.level, c.items);
        ASSERT_EQ(results(), 1u) << c.kind;
        EXPECT_EQ(LastResult().ptr, c.ptr);
        EXPECT_EQ(LastResult().param, 0);
    }
    EXPECT_TRUE(Logged("not available"));
    EXPECT_TRUE(Logged("outside 0..4"));
    stage->Selection().StartSelect(3, [this](int k, int ptr, int param, int cur) { reports.push_back({"result", k, ptr, param, cur, frame}); });
    EXPECT_EQ(LastResult().ptr, -1);
}

// A screen that finishes opening while the system menu holds the stack
// waits with its input until the menu has let go.
TEST_F(SelectTest, OpeningDoesNotSwitchInputOnUnderTheSystemMenu) {
    Open(SelectKind::ROOT, 0, {{"見る", 10, 0, 0}});
    game->gamePhase = AdvGame::PHASE_SYSMENU;
    Frames(40);
    EXPECT_FALSE(Screen(0)->IsEnabled());
    game->gamePhase = AdvGame::PHASE_SELECT3;
    Frame();
    EXPECT_TRUE(Screen(0)->IsEnabled());
}

// A screen whose template loads in the background comes under the busy
// overlay, which goes once the screen is wired; the notebook's tab screen
// is made at once and never shows it.
TEST_F(SelectTest, ScreensLoadUnderTheBusyOverlayExceptTheTabScreen) {
    Common::LoadingView::RegisterTemplateType();
    Common::LoadingView* busy = Common::LoadingView::Instance();
    ASSERT_TRUE(busy);
    busy->SetVisible(false);
    for (int k : {SelectKind::ROOT, SelectKind::NORMAL, SelectKind::CH_DISP}) {
        SCOPED_TRACE(k);
        bool ready = false;
        stage->Selection().CreateSelect(k, 0, "", [&] { ready = true; });
        EXPECT_TRUE(busy->Visible()) << "shown while the template loads";
        EXPECT_FALSE(busy->image->gameObject()->activeSelf()) << "its spinner only after 0.2 s";
        EXPECT_FALSE(ready);
        for (int i = 0; i < 10 && !ready; ++i) {
            Frame();
            if (!ready) {
                EXPECT_TRUE(busy->Visible());
            }
        }
        ASSERT_TRUE(ready);
        EXPECT_FALSE(busy->Visible()) << "hidden once the screen is there";
        EXPECT_TRUE(Screen(0));
    }
    bool ready = false;
    stage->Selection().CreateSelect(SelectKind::MEMO, 1, "", [&] { ready = true; });
    EXPECT_TRUE(ready) << "ready within the call";
    EXPECT_FALSE(busy->Visible());
}

TEST_F(SelectTest, LowerLevelCreationDestroysTheLevelsAbove) {
    Open(SelectKind::ROOT, 0, {{"見る", 10, 0, 0}});
    Open(SelectKind::NORMAL, 1, {{"A", 10, 0, 0}});
    // Above a root menu, the first text list stands at x 0 + 300.
    EXPECT_FLOAT_EQ(platform::RectTransform::Of(Screen(1)->gameObject())->anchoredPosition().x, 300);
    stage->selectCursor[1] = 0;
    Open(SelectKind::ROOT, 0, {{"見る", 10, 0, 0}});
    Frame();
    EXPECT_EQ(Screen(1), nullptr);
    EXPECT_EQ(stage->selectCursor[1], -1);
    EXPECT_EQ(stage->selectCRC[1], 0u);
}

} // namespace
} // namespace Adv
