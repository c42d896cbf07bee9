// The notebook opened by an assembled chapter through the engine and the
// stage: the tab screen reports its first tab, each page reports every
// cursor move at once and stays open, L, R and the tab buttons switch
// pages as tab switches, the badges follow user flags 278 and 279, and the
// back item closes the page with the frame. Screenshots of each page.
#include "MemoFixture.h"

#include "adv/engine/screens_api/SelectKind.h"
#include "adv/screens/memo/MemoCharScreen.h"
#include "adv/screens/memo/MemoResearchScreen.h"
#include "adv/stage/MsgCtrl.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Adv {
namespace {

using platform::KeyCode;

const char* const kChapter = R"(
    MSGWIN 255
open:
    SELECTX 21, 0, 0
    PUSH 1
    SELECTX_SET research, 0, 0, "調査記録"
    PUSH 1
    SELECTX_SET people, 0, 0, "人物"
    SELECTX_EXEC
research:
    SELECTX 20, 1, 0
    PUSH 1
    SELECTX_SET r0, 0, 0, "割れた窓"
    PUSH 1
    SELECTX_SET r1, 1, 0, "濡れた足跡"
    PUSH 1
    SELECTX_SET r2, 2, 0, "銀の燭台"
    PUSH 1
    SELECTX_SET closed, 255, 0, "戻る"
    SELECTX_EXEC
r0:
    TEXT "ROUTE 窓：内側から割られている。"
    SELECT_EXEC
r1:
    TEXT "ROUTE 足跡：裏口へ続いている。"
    SELECT_EXEC
r2:
    TEXT "ROUTE 燭台：一本だけ欠けている。"
    SELECT_EXEC
people:
    SELECTX 2, 1, 1, "関係者"
    PUSH 1
    SELECTX_SET p0, 0, 0, "執事"
    PUSH 1
    SELECTX_SET p1, 1, 0, "メイド"
    PUSH 1
    SELECTX_SET p2, 2, 0, "庭師"
    PUSH 1
    SELECTX_SET closed, 255, 0, "戻る"
    SELECTX_EXEC
p0:
    TEXT "ROUTE 執事：屋敷に三十年仕えている。"
    SELECT_EXEC
p1:
    TEXT "ROUTE メイド：事件の夜は台所にいた。"
    SELECT_EXEC
p2:
    TEXT "ROUTE 庭師：雨の日は温室にいる。"
    SELECT_EXEC
closed:
    TEXT "ROUTE 閉じた"
    PF
    END
)";

class NotebookRunTest : public MemoTest {
protected:
    void SetUp() override {
        MemoTest::SetUp();
        StartChapter(kChapter);
        // Both parts of the notebook have something new.
        game->uflag[278] = 1;
        game->uflag[279] = 1;
    }
};

TEST_F(NotebookRunTest, PagesReportEachMoveSwitchByTabsAndCloseWithTheFrame) {
    UntilScreen(SelectKind::RESEARCH, 1);
    auto* research = dynamic_cast<MemoResearchScreen*>(Screen(1));
    ASSERT_TRUE(research);
    // The tab screen stays below, inert; the frame is open behind the page.
    ASSERT_TRUE(Screen(0) && Screen(0)->Kind() == SelectKind::MEMO);
    EXPECT_TRUE(top->IsEnabled());
    EXPECT_NE(top->GetTab(0), 0);
    EXPECT_NE(top->GetTab(1), 0);
    EXPECT_EQ(stage->GuideMode(), "MemoResearch");
    // Looking at tab 0 cleared its flag and badge; tab 1's badge stays.
    EXPECT_EQ(game->uflag[278], 0);
    EXPECT_EQ(game->uflag[279], 1);
    EXPECT_FALSE(top->badge1->gameObject()->activeSelf());
    EXPECT_TRUE(top->badge2->gameObject()->activeSelf());
    // The first row was reported as soon as the page had faded in, and its
    // text went to the page's own message area.
    UntilRoute("窓");
    EXPECT_EQ(stage->curMessageCtrl.Get(), research->MessageCtrl());
    EXPECT_NE(research->MessageCtrl()->MainText().find("内側から割られている"), std::string::npos);
    EXPECT_EQ(stage->selectCursor[1], 0);
    EXPECT_EQ(game->systemMode, AdvGame::MODE_RESEARCH);
    Frames(40);
    // The frame is drawn behind the page.
    EXPECT_LT(top->gameObject()->GetSiblingIndex(), research->gameObject()->GetSiblingIndex());
    Shot("research");

    // Down reports the next row at once; the page stays.
    UntilScreen(SelectKind::RESEARCH, 1);
    Key(KeyCode::DownArrow);
    UntilRoute("足跡");
    EXPECT_EQ(Screen(1), research);
    EXPECT_EQ(stage->selectCursor[1], 1);
    // Up from row 0 wraps: two steps up from row 1 land on row 2.
    UntilScreen(SelectKind::RESEARCH, 1);
    Key(KeyCode::UpArrow);
    UntilScreen(SelectKind::RESEARCH, 1);
    Key(KeyCode::UpArrow);
    UntilRoute("燭台");
    EXPECT_EQ(stage->selectCursor[1], 2);
    // L: there is no tab before this one.
    UntilScreen(SelectKind::RESEARCH, 1);
    Key(KeyCode::L);
    Frames(10);
    EXPECT_EQ(Screen(1), research);
    EXPECT_TRUE(research->IsEnabled());

    // R: the people page, as a tab switch; the frame stays open.
    Key(KeyCode::R);
    UntilScreen(SelectKind::PERSON, 1);
    auto* people = dynamic_cast<MemoCharScreen*>(Screen(1));
    ASSERT_TRUE(people);
    EXPECT_TRUE(top->IsEnabled());
    EXPECT_FLOAT_EQ(FrameAlpha(), 1);
    EXPECT_EQ(stage->GuideMode(), "MemoChar");
    EXPECT_EQ(game->uflag[279], 0);
    EXPECT_EQ(people->CaptionText()->text(), "関係者\n");
    UntilRoute("執事");
    EXPECT_EQ(game->systemMode, AdvGame::MODE_PERSON);
    // Three people: right moves (and reports).
    UntilScreen(SelectKind::PERSON, 1);
    Key(KeyCode::RightArrow);
    UntilRoute("メイド");
    Frames(40);
    Shot("people");

    // The tab button of tab 0 goes back to the investigation page.
    UntilScreen(SelectKind::PERSON, 1);
    TapAt(-560, 470);
    UntilScreen(SelectKind::RESEARCH, 1);
    EXPECT_TRUE(top->IsEnabled());

    // B takes the back item: the page and the frame fade out together.
    Key(KeyCode::Escape);
    UntilRoute("閉じた");
    EXPECT_FALSE(top->IsEnabled());
    EXPECT_FLOAT_EQ(FrameAlpha(), 0);
    EXPECT_EQ(game->systemMode, AdvGame::MODE_NORMAL);
    EXPECT_EQ(stage->curMessageCtrl.Get(), stage->messageCtrl.Get());
}

TEST_F(NotebookRunTest, PointerOnARowReportsItAndTheTabButtonSwitches) {
    UntilScreen(SelectKind::RESEARCH, 1);
    UntilRoute("窓");
    UntilScreen(SelectKind::RESEARCH, 1);
    // Row 1 of the column (view centre (-420, 40), 510 high, rows of 85).
    HoverAt(-420, 40 + 255 - 42.5f - 85);
    UntilRoute("足跡");
    EXPECT_EQ(stage->selectCursor[1], 1);
    UntilScreen(SelectKind::RESEARCH, 1);
    // A click on the row already under the cursor reports nothing more.
    const size_t before = CountLogged("ROUTE");
    TapAt(-420, 40 + 255 - 42.5f - 85);
    Frames(10);
    EXPECT_EQ(CountLogged("ROUTE"), before);
    // The people tab button.
    TapAt(-240, 470);
    UntilScreen(SelectKind::PERSON, 1);
    UntilRoute("執事");
}

} // namespace
} // namespace Adv
