// The investigation and people pages on the real stage, driven as the
// engine drives them: each cursor move reported at once without closing,
// the auto-scroll that keeps the cursor's entry in view, the held arrows,
// the pages without a notebook frame, and the back button.
#include "MemoFixture.h"

#include "adv/engine/screens_api/SelectKind.h"
#include "adv/screens/memo/MemoCharScreen.h"
#include "adv/screens/memo/MemoResearchScreen.h"
#include "platform/input/Input.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace Adv {
namespace {

using platform::KeyCode;

class MemoPagesTest : public MemoTest {
protected:
    std::vector<Item> Rows(int n, int addr0, bool back = true) {
        std::vector<Item> rows;
        for (int i = 0; i < n; ++i) rows.push_back({"記録" + std::to_string(i), addr0 + i, i, 0});
        if (back) rows.push_back({"戻る", 999, 255, 0});
        return rows;
    }
    // Frames until the page takes input again and no scroll tween runs.
    void Settle(int n) {
        for (int i = 0; i < 150 && !(Screen(n) && Screen(n)->IsEnabled() &&
                                     platform::Tween::Count(Screen(n)->gameObject()) == 0);
             ++i)
            Frame();
        ASSERT_TRUE(Screen(n)->IsEnabled());
    }
    // The notebook open at level 0 with tab 0 and tab 1 offered.
    void OpenNotebook(int tab0 = 100, int tab1 = 200) {
        Open(SelectKind::MEMO, 0, {{"調査記録", tab0, 0, 0}, {"人物", tab1, 0, 0}});
        UntilResult();
        reports.clear();
    }
};

TEST_F(MemoPagesTest, InvestigationPageScrollsTheCursorRowIntoView) {
    Open(SelectKind::RESEARCH, 0, Rows(12, 10));
    auto* page = dynamic_cast<MemoResearchScreen*>(Screen(0));
    ASSERT_TRUE(page);
    UntilResult();
    // The first row is reported once the page has faded in; it stays open.
    EXPECT_EQ(LastResult(), (Report{"result", SelectKind::RESEARCH, 10, 1, 0, LastResult().frame}));
    EXPECT_FLOAT_EQ(page->GetUnit(), 510);
    EXPECT_FLOAT_EQ(page->ScrollPosition(), 1);
    for (int i = 1; i <= 5; ++i) {
        Settle(0);
        Key(KeyCode::DownArrow);
        UntilResult(static_cast<size_t>(i + 1));
        EXPECT_EQ(LastResult().ptr, 10 + i);
        EXPECT_EQ(LastResult().cur, i);
    }
    EXPECT_FLOAT_EQ(page->ScrollPosition(), 1); // rows 0 to 5 are in view
    struct Step {
        KeyCode key;
        int cursor;
        float goal;
    } steps[] = {
        {KeyCode::DownArrow, 6, 5.0f / 6},   // the view's top 85 px down the content
        {KeyCode::UpArrow, 5, 5.0f / 6},     // still in view
    };
    for (const Step& s : steps) {
        Settle(0);
        Key(s.key);
        Settle(0);
        EXPECT_EQ(page->Cursor(), s.cursor);
        EXPECT_NEAR(page->ScrollPosition(), s.goal, 1e-4) << s.cursor;
    }
    // From the last row at the bottom, down wraps to row 0 and the top.
    for (int i = 0; i < 6; ++i) {
        Settle(0);
        Key(KeyCode::DownArrow);
    }
    Settle(0);
    ASSERT_EQ(page->Cursor(), 11);
    EXPECT_NEAR(page->ScrollPosition(), 0, 1e-3);
    Key(KeyCode::DownArrow);
    Settle(0);
    EXPECT_EQ(page->Cursor(), 0);
    EXPECT_FLOAT_EQ(page->ScrollPosition(), 1);
    // Up from row 0 at the top wraps to the bottom end.
    Key(KeyCode::UpArrow);
    Settle(0);
    EXPECT_EQ(page->Cursor(), 11);
    // (The view clamps the goal, -0.00001, to its end.)
    EXPECT_NEAR(page->ScrollPosition(), 0, 1e-4);
    EXPECT_FALSE(page->buttonD->activeSelf());
    EXPECT_TRUE(page->buttonU->activeSelf());
}

TEST_F(MemoPagesTest, HeldArrowScrollsFasterAndGivesInputBackAtTheEnd) {
    Open(SelectKind::RESEARCH, 0, Rows(12, 10));
    auto* page = dynamic_cast<MemoResearchScreen*>(Screen(0));
    UntilResult();
    Settle(0);
    // Somewhere in the middle: 100 px down the content.
    page->OnUpdateFixScroll(1 - 100.0f / 510);
    Frame();
    ASSERT_TRUE(page->buttonU->activeSelf());
    // Press on the up arrow (above the 510-px column centred at y 40).
    platform::Input::InjectMousePosition({960 - 420, 540 - (40 + 255 + 34)});
    Frame();
    std::vector<float> steps;
    float last = page->ScrollPosition();
    platform::Input::InjectMouseButton(0, true);
    for (int i = 0; i < 30 && (i == 0 || page->ScrollStatus() != 0); ++i) {
        Frame();
        if (i == 0) {
            EXPECT_FALSE(page->IsEnabled());
        }
        steps.push_back(std::round((page->ScrollPosition() - last) * 510));
        last = page->ScrollPosition();
    }
    ASSERT_GE(steps.size(), 4u);
    EXPECT_EQ(steps[0], 2);
    EXPECT_EQ(steps[1], 3);
    EXPECT_EQ(steps[2], 4);
    // At the top the arrow goes and input is back while the pointer is down.
    EXPECT_FLOAT_EQ(page->ScrollPosition(), 1);
    EXPECT_FALSE(page->buttonU->activeSelf());
    EXPECT_EQ(page->ScrollStatus(), 0);
    EXPECT_TRUE(page->IsEnabled());
    platform::Input::InjectMouseButton(0, false);
    Frame();
    EXPECT_TRUE(page->IsEnabled());
}

// A page opened while the notebook is closed has no frame: its own
// background, no tab switch, and B closes the page alone.
// A page takes input (and reports its first entry) in the frame after its
// fade-in reached full alpha, and reports its back item in the frame after
// its fade-out reached 0.
TEST_F(MemoPagesTest, PagesTakeInputAndReportTheFrameAfterTheirFades) {
    for (int k : {SelectKind::RESEARCH, SelectKind::PERSON, SelectKind::DIAGRAM}) {
        SCOPED_TRACE(k);
        reports.clear();
        Open(k, 0, Rows(3, 10));
        SelectCtrl* page = Screen(0);
        ASSERT_TRUE(page);
        auto alpha = [&] { return page->gameObject()->GetComponent<platform::CanvasGroup>()->alpha(); };
        for (int i = 0; i < 60 && alpha() < 1; ++i) Frame();
        ASSERT_GE(alpha(), 1.0f);
        EXPECT_FALSE(page->IsEnabled()) << "not in the frame the fade ended";
        EXPECT_EQ(results(), 0u);
        Frame();
        if (k == SelectKind::DIAGRAM) {
            EXPECT_TRUE(page->IsEnabled());
        } else {
            ASSERT_EQ(results(), 1u) << "the first entry, as input comes";
            EXPECT_EQ(LastResult().ptr, 10);
        }
        Settle(0);
        const size_t before = results();
        Key(KeyCode::Escape);
        for (int i = 0; i < 60 && alpha() > 0; ++i) Frame();
        ASSERT_LE(alpha(), 0.0f);
        EXPECT_EQ(results(), before) << "not in the frame the fade ended";
        Frame();
        ASSERT_EQ(results(), before + 1);
        EXPECT_EQ(LastResult().ptr, 999);
        EXPECT_EQ(LastResult().param, 0);
    }
}

TEST_F(MemoPagesTest, PagesWithoutTheFrameCloseAlone) {
    Open(SelectKind::RESEARCH, 0, Rows(3, 10));
    auto* page = dynamic_cast<MemoResearchScreen*>(Screen(0));
    UntilResult();
    Settle(0);
    EXPECT_TRUE(page->bg->activeSelf());
    EXPECT_FALSE(page->TopCtrl());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(page->Tab(i)->interactable());
    // Three rows fit: no arrows, nothing scrolls.
    EXPECT_FLOAT_EQ(page->GetUnit(), 0);
    EXPECT_FALSE(page->buttonU->activeSelf());
    EXPECT_FALSE(page->buttonD->activeSelf());
    Key(KeyCode::R);
    Key(KeyCode::L);
    Frames(5);
    EXPECT_EQ(results(), 1u);
    Shot("research_alone");
    Key(KeyCode::Escape);
    UntilResult(2);
    EXPECT_EQ(LastResult().ptr, 999);
    EXPECT_EQ(LastResult().param, 0);
    EXPECT_FALSE(top->IsEnabled());

    // One row: up and down report nothing.
    Open(SelectKind::RESEARCH, 0, {{"一件", 40, 0, 0}});
    UntilResult(3);
    Settle(0);
    Key(KeyCode::DownArrow);
    Key(KeyCode::UpArrow);
    Frames(5);
    EXPECT_EQ(results(), 3u);
    // B without a back item does nothing.
    Key(KeyCode::Escape);
    Frames(20);
    EXPECT_EQ(results(), 3u);
    EXPECT_TRUE(Screen(0)->IsEnabled());
}

TEST_F(MemoPagesTest, PeoplePageStripScrollsByPortraits) {
    std::vector<Item> people;
    for (int i = 0; i < 8; ++i) people.push_back({"人" + std::to_string(i), 50 + i, i % 6, 0});
    Open(SelectKind::PERSON, 0, people, "関係者");
    auto* page = dynamic_cast<MemoCharScreen*>(Screen(0));
    ASSERT_TRUE(page);
    EXPECT_EQ(stage->GuideMode(), "MemoChar2"); // the notebook is closed
    UntilResult();
    EXPECT_EQ(LastResult().ptr, 50);
    EXPECT_FLOAT_EQ(page->GetUnit(), 600);
    EXPECT_FLOAT_EQ(page->ScrollPosition(), 0);
    for (int i = 1; i <= 4; ++i) {
        Settle(0);
        Key(KeyCode::RightArrow);
    }
    Settle(0);
    EXPECT_EQ(page->Cursor(), 4);
    EXPECT_FLOAT_EQ(page->ScrollPosition(), 0); // person 4 (x 900) is in view
    Key(KeyCode::RightArrow);
    Settle(0);
    EXPECT_EQ(page->Cursor(), 5);
    EXPECT_NEAR(page->ScrollPosition(), 1.0f / 3, 1e-4); // the view's left edge at 200 px
    // The highlighted portrait grows to 1 in 0.1 s, the previous one shrinks.
    EXPECT_FLOAT_EQ(page->Items()[5].Obj->localScale().x, 1);
    EXPECT_FLOAT_EQ(page->Items()[4].Obj->localScale().x, 0.95f);
    EXPECT_EQ(page->itemNameCurrent->FindChild("Text")->GetComponent<platform::Text>()->text(), "人5");
    Key(KeyCode::RightArrow);
    Settle(0);
    Key(KeyCode::RightArrow);
    Settle(0);
    ASSERT_EQ(page->Cursor(), 7);
    EXPECT_NEAR(page->ScrollPosition(), 1, 1e-4);
    // Right from the last wraps to the first and the left end.
    Key(KeyCode::RightArrow);
    Settle(0);
    EXPECT_EQ(page->Cursor(), 0);
    EXPECT_NEAR(page->ScrollPosition(), 0, 1e-4);
    // Up and down do nothing on this page; without a frame neither does L.
    const size_t before = results();
    Key(KeyCode::UpArrow);
    Key(KeyCode::L);
    Frames(5);
    EXPECT_EQ(results(), before);
}

TEST_F(MemoPagesTest, TwoPeopleMoveByPointerOnlyAndTheBackButtonClosesTheNotebook) {
    OpenNotebook(100, 200);
    ASSERT_TRUE(top->IsEnabled());
    Open(SelectKind::PERSON, 1, {{"執事", 60, 0, 0}, {"メイド", 61, 1, 0}, {"戻る", 69, 255, 0}}, "関係者");
    auto* page = dynamic_cast<MemoCharScreen*>(Screen(1));
    ASSERT_TRUE(page);
    EXPECT_EQ(stage->GuideMode(), "MemoChar");
    UntilResult();
    Settle(1);
    EXPECT_TRUE(top->buttonBack->activeSelf());
    EXPECT_TRUE(page->buttonBack->activeSelf());
    EXPECT_TRUE(page->Tab(0)->interactable());
    EXPECT_FALSE(page->Tab(1)->interactable());
    Key(KeyCode::RightArrow);
    Key(KeyCode::LeftArrow);
    Key(KeyCode::R); // no tab after this page
    Frames(5);
    EXPECT_EQ(results(), 1u);
    // A tap on the other portrait (strip centred at (-200, -320), 1000 wide).
    TapAt(-200 - 500 + 300, -320);
    UntilResult(2);
    EXPECT_EQ(LastResult().ptr, 61);
    EXPECT_EQ(LastResult().cur, 1);
    EXPECT_EQ(LastResult().param, 1);
    Settle(1);
    // The page's back button: the back item, and the frame closes too.
    TapAt(740, -460);
    UntilResult(3);
    EXPECT_EQ(LastResult().ptr, 69);
    EXPECT_EQ(LastResult().param, 0);
    EXPECT_FALSE(top->IsEnabled());
    EXPECT_FLOAT_EQ(FrameAlpha(), 0);
}

// The investigation page's own back button: shown only with a back item,
// and a tap on it does what B does, closing the notebook with the page.
TEST_F(MemoPagesTest, TheInvestigationPagesBackButtonTakesTheBackItemByATap) {
    OpenNotebook(100, 0);
    Open(SelectKind::RESEARCH, 1, {{"一件", 40, 0, 0}, {"二件", 41, 1, 0}});
    auto* page = dynamic_cast<MemoResearchScreen*>(Screen(1));
    ASSERT_TRUE(page);
    UntilResult();
    Settle(1);
    EXPECT_FALSE(page->buttonBack->activeSelf()) << "no back item, no button";
    TapAt(740, -460);
    Frames(20);
    EXPECT_EQ(results(), 1u);

    Open(SelectKind::RESEARCH, 1, Rows(3, 10));
    UntilResult(2);
    Settle(1);
    page = dynamic_cast<MemoResearchScreen*>(Screen(1));
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->buttonBack->activeSelf());
    TapAt(740, -460);
    UntilResult(3);
    EXPECT_EQ(LastResult().ptr, 999);
    EXPECT_EQ(LastResult().param, 0);
    EXPECT_FALSE(top->IsEnabled());
}

} // namespace
} // namespace Adv
