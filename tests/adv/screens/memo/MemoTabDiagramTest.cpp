// The notebook's tab screen (the tabs it registers and the one it reports
// at once) and the relationship page (its board from the table and the
// unlock bits, the click log, L to the people page, B closing the notebook).
#include "MemoFixture.h"

#include "adv/engine/screens_api/SelectKind.h"
#include "adv/screens/memo/DiagramObj.h"
#include "adv/screens/memo/DiagramWorkScene.h"
#include "adv/screens/memo/MemoDiagramScreen.h"
#include "adv/screens/memo/MemoTabScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <sstream>

namespace Adv {
namespace {

using platform::KeyCode;

class MemoTabDiagramTest : public MemoTest {};

TEST_F(MemoTabDiagramTest, TabScreenRegistersTheTabsAndReportsItsCursorItemAtOnce) {
    struct Case {
        std::vector<Item> items;
        int report;
        int tab0, tab1;
    } cases[] = {
        {{{"調査記録", 1200, 0, 0}, {"人物", 1300, 0, 0}}, 1200, 1200, 1300},
        {{{"人物", 1300, 0, 0}, {"持ち物", 1400, 0, 0}}, 1300, 1400, 1300},
        {{{"相関図", 1500, 0, 0}, {"調査記録", 1200, 0, 0}}, 1500, 1200, 0},
        {{{"持ち物", 1400, 0, 0}, {"調査記録", 1200, 0, 0}, {"戻る", 1600, 255, 0}}, 1400, 1200, 0},
    };
    for (const Case& c : cases) {
        stage->Selection().ClearSelect();
        reports.clear();
        const int at = frame;
        Open(SelectKind::MEMO, 0, c.items);
        ASSERT_TRUE(dynamic_cast<MemoTabScreen*>(Screen(0)));
        EXPECT_EQ(Screen(0)->gameObject()->name(), "MemoTab");
        EXPECT_TRUE(top->IsEnabled());
        EXPECT_EQ(results(), 0u); // not before the next frame
        UntilResult();
        EXPECT_EQ(LastResult(), (Report{"result", SelectKind::MEMO, c.report, 1, 0, at + 1}));
        EXPECT_EQ(top->GetTab(0), c.tab0);
        EXPECT_EQ(top->GetTab(1), c.tab1);
        EXPECT_EQ(top->tab2->gameObject()->activeSelf(), c.tab1 != 0);
        // The screen stays, inert.
        Frames(20);
        EXPECT_EQ(results(), 1u);
        EXPECT_FALSE(Screen(0)->IsEnabled());
    }
    // A start with cursor 1 reports the second item.
    MemoTabScreen* tab = dynamic_cast<MemoTabScreen*>(Screen(0));
    tab->Clear();
    tab->SetItem("人物", 1300, 0, 0, 0, 0);
    tab->SetItem("持ち物", 1400, 0, 0, 0, 0);
    std::vector<int> got;
    tab->StartSelect([&](int, int ptr, int, int) { got.push_back(ptr); }, nullptr, 1, true);
    Frames(2);
    EXPECT_EQ(got, (std::vector<int>{1400}));
}

TEST_F(MemoTabDiagramTest, TabScreenWithoutATabGivesBackItsBackItemAndClosesTheFrame) {
    Open(SelectKind::MEMO, 0, {{"戻る", 1600, 255, 0}});
    UntilResult();
    EXPECT_EQ(LastResult().ptr, 1600);
    EXPECT_EQ(LastResult().param, 0);
    EXPECT_FALSE(top->IsEnabled());
    EXPECT_TRUE(Logged("the tab screen lists no tab"));
}

class DiagramPageTest : public MemoTest {
protected:
    void SetUp() override {
        MemoTest::SetUp();
        // 41 rows: 0 a board heading, 2 to 5 four cards, 6 and 7 lines, 1
        // and 8 to 39 empty, 40 a label shown by bit 8 of flag 272.
        std::vector<std::string> rows(41, R"({"Name": "", "Type": 0})");
        rows[0] = R"({"Name": "<size=40>屋敷の人々</size>", "Type": 1, "X": 0, "Y": 360, "W": 600, "H": 60})";
        rows[2] = R"({"Name": "Memo/Diagram/card01", "Type": 2, "X": -420, "Y": 120, "Param": 1})";
        rows[3] = R"({"Name": "Memo/Diagram/card02", "Type": 2, "X": 0, "Y": 120, "Param": 2})";
        rows[4] = R"({"Name": "Memo/Diagram/card03", "Type": 2, "X": 420, "Y": 120, "Param": 3})";
        rows[5] = R"({"Name": "Memo/Diagram/card04", "Type": 2, "X": 0, "Y": -200, "Param": 7})";
        rows[6] = R"({"Name": "Memo/Diagram/line_h", "Type": 0, "X": -210, "Y": 120})";
        rows[7] = R"({"Name": "Memo/Diagram/line_v", "Type": 0, "X": 0, "Y": -40})";
        rows[8] = R"({"Name": "主従", "Type": 1, "X": -210, "Y": 160, "W": 300})";
        rows[40] = R"({"Name": "<color=#C03030>？</color>", "Type": 1, "X": 0, "Y": -200})";
        std::ostringstream json;
        json << R"({"data": [)";
        for (size_t i = 0; i < rows.size(); ++i) json << (i ? ",\n" : "") << rows[i];
        json << "]}";
        WriteTable("diagram_info_ch1.json", json.str());
        DiagramInfoList::SetTitle(1);
        ASSERT_EQ(DiagramInfoList::Instance()->Count(), 41);
        // Rows 0 and 2 to 8 unlocked (bit 1 for the empty row too).
        game->uflag[271] = 0x1FF;
        game->uflag[272] = 0;
    }
    MemoDiagramScreen* Page(int n) { return dynamic_cast<MemoDiagramScreen*>(Screen(n)); }
    std::vector<std::string> Names(MemoDiagramScreen* page) {
        std::vector<std::string> out;
        for (DiagramObj* e : page->Elements()) out.push_back(e->gameObject()->name());
        return out;
    }
};

TEST_F(DiagramPageTest, BoardShowsTheUnlockedRowsAndClicksOnlyLog) {
    Open(SelectKind::MEMO, 0, {{"相関図", 700, 0, 0}, {"人物", 800, 0, 0}});
    UntilResult();
    reports.clear();
    Open(SelectKind::DIAGRAM, 1, {{"戻る", 900, 255, 0}});
    MemoDiagramScreen* page = Page(1);
    ASSERT_TRUE(page);
    EXPECT_EQ(stage->GuideMode(), "MemoDiagram");
    // Rows with an empty name never show; row 40 waits for its bit.
    EXPECT_EQ(Names(page), (std::vector<std::string>{"DiagramObj0", "DiagramObj2", "DiagramObj3", "DiagramObj4",
                                                     "DiagramObj5", "DiagramObj6", "DiagramObj7", "DiagramObj8"}));
    for (DiagramObj* e : page->Elements()) EXPECT_EQ(e->gameObject()->parent(), page->bg.Get());
    UntilEnabled(1);
    // The people tab is offered, this page's tab is current, tab 0 is not.
    EXPECT_FALSE(page->Tab(0)->interactable());
    EXPECT_TRUE(page->Tab(1)->interactable());
    EXPECT_FALSE(page->Tab(2)->interactable());
    Frames(10);
    Shot("diagram");

    // A click on the card of row 5 (Param 7) logs and changes nothing.
    TapAt(0, -40 - 200);
    EXPECT_EQ(CountLogged("Clicked Object(Param=7)"), 1u);
    Frames(10);
    EXPECT_EQ(results(), 0u);
    EXPECT_TRUE(page->IsEnabled());
    // R never leaves the page.
    Key(KeyCode::R);
    Frames(10);
    EXPECT_EQ(results(), 0u);
    // L: the people tab's address, as a tab switch; the frame stays open.
    Key(KeyCode::L);
    UntilResult();
    EXPECT_EQ(LastResult().ptr, 800);
    EXPECT_EQ(LastResult().param, 0);
    EXPECT_TRUE(top->IsEnabled());
}

TEST_F(DiagramPageTest, ReopenedBoardShowsNewlyUnlockedRowsAndBClosesTheNotebook) {
    Open(SelectKind::MEMO, 0, {{"相関図", 700, 0, 0}});
    UntilResult();
    reports.clear();
    Open(SelectKind::DIAGRAM, 1, {{"戻る", 900, 255, 0}});
    UntilEnabled(1);
    // Without a people tab L does nothing.
    EXPECT_FALSE(Page(1)->Tab(1)->interactable());
    Key(KeyCode::L);
    Frames(10);
    EXPECT_EQ(results(), 0u);
    Key(KeyCode::Escape);
    UntilResult();
    EXPECT_EQ(LastResult(), (Report{"result", SelectKind::DIAGRAM, 900, 0, 0, LastResult().frame}));
    EXPECT_FALSE(top->IsEnabled());
    EXPECT_FLOAT_EQ(FrameAlpha(), 0);

    // The story unlocks row 40 (bit 8 of flag 272) and locks row 5 (bit 5
    // of flag 271); the same page, reused, rebuilds its board.
    MemoDiagramScreen* before = Page(1);
    game->uflag[272] = 1 << 8;
    game->uflag[271] &= ~(1 << 5);
    Open(SelectKind::DIAGRAM, 1, {{"戻る", 900, 255, 0}});
    ASSERT_EQ(Page(1), before);
    const std::vector<std::string> names = Names(Page(1));
    EXPECT_EQ(names.back(), "DiagramObj40");
    EXPECT_EQ(std::count(names.begin(), names.end(), "DiagramObj5"), 0);
    EXPECT_EQ(Page(1)->bg->childCount(), names.size());
    // Row 40's label lies where row 5's card was: the later row is drawn last.
    DiagramObj* label = Page(1)->Elements().back();
    EXPECT_EQ(label->gameObject()->GetSiblingIndex(), static_cast<int>(names.size()) - 1);
    EXPECT_FLOAT_EQ(platform::RectTransform::Of(label->gameObject())->sizeDelta().x, 100);
}

// The page's own back button: shown only with a back item, and a tap on it
// does what B does, closing the notebook with the page; a board opened
// without a people tab is left this way on a touch screen.
TEST_F(DiagramPageTest, TheBackButtonTakesTheBackItemByATap) {
    Open(SelectKind::MEMO, 0, {{"相関図", 700, 0, 0}});
    UntilResult();
    reports.clear();
    Open(SelectKind::DIAGRAM, 1, {{"戻る", 900, 255, 0}});
    ASSERT_TRUE(Page(1) && Page(1)->buttonBack);
    EXPECT_FALSE(Page(1)->buttonBack->activeSelf()) << "not before the page is in";
    UntilEnabled(1);
    EXPECT_TRUE(Page(1)->buttonBack->activeSelf());
    Frames(10);
    Shot("diagram_back");
    TapAt(740, -460);
    UntilResult();
    EXPECT_EQ(LastResult(), (Report{"result", SelectKind::DIAGRAM, 900, 0, 0, LastResult().frame}));
    EXPECT_FALSE(top->IsEnabled());

    // Without a back item the button stays hidden and a tap there does nothing.
    Open(SelectKind::DIAGRAM, 1, {});
    UntilEnabled(1);
    EXPECT_FALSE(Page(1)->buttonBack->activeSelf());
    TapAt(740, -460);
    Frames(20);
    EXPECT_EQ(results(), 1u);
    EXPECT_TRUE(Page(1)->IsEnabled());
}

// The layout board shows every named row, locked or not, and takes the
// edits back into its rows.
TEST_F(MemoTest, DiagramWorkBoardLaysOutEveryRowAndKeepsTheEdits) {
    WriteTable("diagram_info_ch25.json", R"({"data": [
        {"Name": "見出し", "Type": 1, "X": 0, "Y": 300},
        {"Name": "", "Type": 0},
        {"Name": "Memo/Diagram/card01", "Type": 2, "X": -200, "Y": 0, "Param": 9},
        {"Name": "関係", "Type": 1, "X": 10, "Y": 20, "W": 300, "H": 40}]})");
    platform::SceneObject* root = platform::SceneObject::Create("DiagramWork");
    platform::SceneObject* board = platform::SceneObject::Create("Bg", root);
    board->AddComponent<platform::RectTransform>();
    auto* work = root->AddComponent<DiagramWorkScene>();
    work->bg = board;
    Frame(); // Start: Refresh
    ASSERT_EQ(work->Elements().size(), 3u);
    EXPECT_EQ(board->childCount(), 3u);
    EXPECT_EQ(work->TitleNo, 25);

    platform::SceneObject* heading = board->FindChild("DiagramObj0");
    platform::RectTransform::Of(heading)->SetAnchoredPosition({12.7f, 280.2f});
    heading->GetComponent<platform::Text>()->SetText("見出し（改）");
    platform::SceneObject* card = board->FindChild("DiagramObj2");
    platform::RectTransform::Of(card)->SetAnchoredPosition({-150, 5});
    platform::RectTransform::Of(board->FindChild("DiagramObj3"))->SetSizeDelta({320, 40});
    work->OnSave();
    const auto& rows = work->Rows();
    EXPECT_EQ(rows[0].Name, "見出し（改）");
    EXPECT_EQ(rows[0].X, 12);
    EXPECT_EQ(rows[0].Y, 280);
    EXPECT_EQ(rows[0].W, 0); // the default box is not written back
    EXPECT_EQ(rows[2].X, -150);
    EXPECT_EQ(rows[2].Y, 5);
    // Row 3's element is the board's third child (row 1 has none); it is
    // taken back too, with its box.
    EXPECT_EQ(rows[3].W, 320);
    EXPECT_EQ(rows[3].H, 40);
    EXPECT_EQ(rows[3].X, 10);

    // Reloading lays the table out afresh.
    work->OnReload();
    EXPECT_EQ(work->Elements().size(), 3u);
    EXPECT_EQ(board->childCount(), 3u);
    platform::SceneObject::DestroyImmediate(root);
}

} // namespace
} // namespace Adv
