// The section chart: which chapters it shows, its tabs, the cursor's
// neighbours and memory, the start confirmation and cancelling; the chapter
// table. Screenshots go to <build>/screenshots/.
#include "ChartFixture.h"

#include "adv/screens/chart/TitleInfoList.h"
#include "adv/screens/memo/DiagramObj.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

#include <functional>

namespace Adv {
namespace {

using platform::KeyCode;

TEST(TitleInfoListTest, EntriesByTitleAndChapter) {
    const TitleInfoList& t = TitleInfoList::Instance();
    ASSERT_EQ(t.Data().size(), 36u);
    EXPECT_EQ(t.Data()[0].Name, "   ");
    EXPECT_EQ(t.Data()[0].Description, "本文なし");
    EXPECT_EQ(&t.Entry(2, 3), &t.Data()[10]);
    EXPECT_EQ(t.Entry(4, 1).Name, "4-1");
    EXPECT_EQ(t.Entry(4, 1).Description, "本文4-1");
    EXPECT_EQ(t.Entry(5, 7).Name, "5-7");
    // Numbers from a record or a table outside the table fall back to entry 0.
    EXPECT_EQ(&t.Entry(6, 1), &t.Data()[0]);
    EXPECT_EQ(&t.Entry(1, 0), &t.Data()[0]);
    EXPECT_EQ(&t.At(36), &t.Data()[0]);
    for (int i = 1; i <= 21; ++i) EXPECT_FALSE(t.Data()[static_cast<size_t>(i)].Name.empty()) << i;
}

TEST(TitleStartConfirmWindowTest, MessageReplacesEveryPlaceholder) {
    EXPECT_EQ(TitleStartConfirmWindow::Format("「{0}」から始めますか？", "時計店"), "「時計店」から始めますか？");
    EXPECT_EQ(TitleStartConfirmWindow::Format("{0}/{0}", "a"), "a/a");
    EXPECT_EQ(TitleStartConfirmWindow::Format("はじめますか？", "a"), "はじめますか？");
    EXPECT_EQ(TitleStartConfirmWindow::Format("{1} {0", "a"), "{1} {0");
}

TEST_F(ChartTest, StartWindowAnswersOnceAndOnlyWhileOpen) {
    std::vector<bool> got;
    TitleStartConfirmWindow* w = TitleStartConfirmWindow::Show([&](bool yes) { got.push_back(yes); }, "時計店");
    ASSERT_TRUE(w);
    platform::WeakPtr<TitleStartConfirmWindow> alive(w);
    EXPECT_EQ(w->description.Get()->text(), "「時計店」から始めますか？");
    // Still scaling in: no answer counts.
    w->OnClickOK();
    w->OnClickCancel();
    Press(KeyCode::Escape);
    EXPECT_FALSE(w->IsActive());
    ASSERT_TRUE(Until([&] { return alive && alive->IsActive(); }, 30));
    Press(KeyCode::Escape); // B: false, and the window closes
    if (alive) alive->OnClickOK(); // already closing
    ASSERT_TRUE(Until([&] { return !alive; }, 60));
    EXPECT_EQ(got, std::vector<bool>{false});
}

// The question answers keys as well as the pointer: A takes the highlighted
// button (OK when it opens), left and right move the highlight, B is
// always false; a tap on a button answers it. Every way ends in one answer.
TEST_F(ChartTest, StartWindowAnswersKeysAndTaps) {
    auto tap = [this](float x, float y) {
        platform::Input::InjectMousePosition({x, y});
        Frame();
        platform::Input::InjectMouseButton(0, true);
        Frame();
        platform::Input::InjectMouseButton(0, false);
        Frame();
    };
    // Layout positions of the buttons: the panel is in the middle.
    const float okX = 960 - 180, cancelX = 960 + 180, buttonY = 540 + 90;
    struct Case {
        const char* what;
        std::function<void()> answer;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"A at once takes OK", [&] { Press(KeyCode::Return); }, true},
        {"Space is A as well", [&] { Press(KeyCode::Space); }, true},
        {"right, then A takes cancel", [&] { Press(KeyCode::RightArrow); Press(KeyCode::Return); }, false},
        {"right, left, A takes OK",
         [&] { Press(KeyCode::RightArrow); Press(KeyCode::LeftArrow); Press(KeyCode::Return); }, true},
        {"left on OK stays on OK", [&] { Press(KeyCode::LeftArrow); Press(KeyCode::Return); }, true},
        {"B is false", [&] { Press(KeyCode::Escape); }, false},
        {"a tap on OK", [&] { tap(okX, buttonY); }, true},
        {"a tap on cancel", [&] { tap(cancelX, buttonY); }, false},
        {"the pointer on cancel moves the highlight there", [&] { platform::Input::InjectMousePosition({cancelX, buttonY}); Frame(); Press(KeyCode::Return); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::Input::InjectMousePosition({0, 0});
        std::vector<bool> got;
        TitleStartConfirmWindow* w = TitleStartConfirmWindow::Show([&](bool yes) { got.push_back(yes); }, "時計店");
        ASSERT_TRUE(w);
        platform::WeakPtr<TitleStartConfirmWindow> alive(w);
        // Keys while it scales in count for nothing.
        Press(KeyCode::Return);
        Press(KeyCode::RightArrow);
        ASSERT_TRUE(Until([&] { return alive && alive->IsActive(); }, 30));
        EXPECT_EQ(alive->Cursor(), 0);
        EXPECT_TRUE(alive->buttonOK.Get()->isSelected());
        c.answer();
        // A second answer while it closes counts for nothing either.
        Press(KeyCode::Return);
        ASSERT_TRUE(Until([&] { return !alive; }, 60));
        EXPECT_EQ(got, std::vector<bool>{c.expected});
    }
}

TEST_F(ChartTest, ShowsTheChaptersReachedAndStartsHidden) {
    Bits("diagram100", (1 << 2) | (1 << 3) | (1 << 4)); // rows 2, 3 and the picture; row 5 stays hidden
    Build(1, 1);
    EXPECT_TRUE(chart->Ready());
    auto* group = chart->gameObject()->GetComponent<platform::CanvasGroup>();
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(chart->IsEnabled());
    // Heading (Param 1), buttons 1 to 3 and the picture; only buttons are items.
    EXPECT_EQ(chart->Elements().size(), 5u);
    ASSERT_EQ(chart->Items().size(), 3u);
    EXPECT_EQ(Param(0), 1);
    EXPECT_EQ(Param(1), 2);
    EXPECT_EQ(Param(2), 3);
    // Each button carries its number as text (title-chapter), once.
    for (size_t i = 0; i < 3; ++i) {
        platform::SceneObject* label = chart->Items()[i]->gameObject()->FindChild("Label");
        ASSERT_TRUE(label);
        EXPECT_EQ(label->GetComponent<platform::Text>()->text(), "1-" + std::to_string(i + 1));
    }
    EXPECT_EQ(chart->Cursor(), 0);
    // The board spans the elements and the view, 122 taller.
    EXPECT_FLOAT_EQ(chart->BoardSize().y, 800 + 122);

    Show();
    EXPECT_EQ(group->alpha(), 1.0f);
    Frames(10);
    Shot("title1");
}

TEST_F(ChartTest, NeighboursWrapAndTiesGoToTheEarlierButton) {
    Bits("diagram100", (1 << 2) | (1 << 3));
    Build(1, 1);
    // Items: 0 (-300, top), 1 (300, top), 2 (0, below, equally far from both
    // and nearer to each than they are to each other).
    const std::vector<int> up{2, 2, 0}, down{2, 2, 0}, left{1, 2, 0}, right{2, 0, 1};
    EXPECT_EQ(chart->CursorUpMat(), up);
    EXPECT_EQ(chart->CursorDownMat(), down);
    EXPECT_EQ(chart->CursorLeftMat(), left);
    EXPECT_EQ(chart->CursorRightMat(), right);

    Show();
    Press(KeyCode::DownArrow);
    UntilInput();
    EXPECT_EQ(chart->Cursor(), 2);
    Press(KeyCode::UpArrow);
    UntilInput();
    EXPECT_EQ(chart->Cursor(), 0) << "the earlier of two equally near buttons";
    Press(KeyCode::LeftArrow);
    UntilInput();
    EXPECT_EQ(chart->Cursor(), 1) << "left of the leftmost wraps to the rightmost";
}

TEST_F(ChartTest, OneButtonKeepsTheCursorOnEveryKey) {
    Common::PlayerPrefsWrapper::SetInt("title_history", 2);
    Build(2, 1);
    Show();
    ASSERT_EQ(chart->Items().size(), 1u);
    for (KeyCode k : {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow}) {
        Press(k);
        UntilInput();
        EXPECT_EQ(chart->Cursor(), 0);
    }
}

TEST_F(ChartTest, StartsOnTheChapterAskedForAndRemembersEachTab) {
    Bits("diagram100", (1 << 2) | (1 << 3));
    Common::PlayerPrefsWrapper::SetInt("title_history", 3);
    Build(1, 3);
    EXPECT_EQ(Param(chart->Cursor()), 3);
    Show();
    Press(KeyCode::UpArrow);
    UntilInput();
    ASSERT_EQ(chart->Cursor(), 0);
    Press(KeyCode::R); // title 2
    UntilInput();
    EXPECT_EQ(chart->CurTabNo(), 1);
    EXPECT_EQ(chart->Items().size(), 1u);
    Press(KeyCode::L); // back to title 1, the cursor where it was
    UntilInput();
    EXPECT_EQ(chart->CurTabNo(), 0);
    EXPECT_EQ(chart->Cursor(), 0);

    // RestartSelect forgets: a chapter without a button starts on the first.
    chart->RestartSelect(1, 7, [](int, int) {});
    EXPECT_EQ(chart->Cursor(), 0);
    chart->RestartSelect(1, 2, [](int, int) {});
    EXPECT_EQ(Param(chart->Cursor()), 2);
}

TEST_F(ChartTest, TitlesOutsideTheTabsOpenOnTitleOne) {
    Common::PlayerPrefsWrapper::SetInt("title_history", 3);
    for (int title : {0, 31, -4, 6}) {
        Build(title, 1);
        EXPECT_EQ(chart->CurTabNo(), 0) << title;
        chart->RestartSelect(2, 1, [](int, int) {});
        EXPECT_EQ(chart->CurTabNo(), 1);
        chart->RestartSelect(title, 1, [](int, int) {});
        EXPECT_EQ(chart->CurTabNo(), 0) << title;
    }
}

TEST_F(ChartTest, TabsOpenOnlyForTitlesTheStoryReached) {
    Common::PlayerPrefsWrapper::SetInt("title_history", 3);
    Build(2, 1);
    const bool open[] = {true, true, false, false, false};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(chart->IsInteractableTab(i), open[i]) << i;
    Common::PlayerPrefsWrapper::SetInt("title_history", 0x1F);
    EXPECT_TRUE(chart->IsInteractableTab(2));
    EXPECT_FALSE(chart->IsInteractableTab(3)) << "titles 4 and 5 never open";
    Common::PlayerPrefsWrapper::SetInt("title_history", 3);

    Show();
    Press(KeyCode::R); // from title 2: title 3 is closed
    Frames(5);
    EXPECT_EQ(chart->CurTabNo(), 1);
    chart->PushTab(0);
    UntilInput();
    ASSERT_EQ(chart->CurTabNo(), 0);
    Press(KeyCode::L); // from title 1 it would wrap to title 5
    Frames(5);
    EXPECT_EQ(chart->CurTabNo(), 0);
}

TEST_F(ChartTest, ConfirmedChoiceReportsTitleAndChapterAndKeepsTheChart) {
    Bits("diagram100", (1 << 2) | (1 << 3));
    Build(1, 2);
    Show();
    Press(KeyCode::Return);
    EXPECT_EQ(chart->Status(), 1);
    EXPECT_FALSE(chart->IsEnabled());
    Press(KeyCode::Return); // a second A does nothing
    EXPECT_EQ(chart->Status(), 1);
    Frames(30); // the window has scaled in
    Shot("confirm");
    auto* w = platform::SceneManager::Instance().FindObjectOfType<TitleStartConfirmWindow>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->description.Get()->text(), "「" + TitleInfoList::Instance().Entry(1, 2).Name + "」から始めますか？");

    // B: no, and the chart takes input again.
    Press(KeyCode::Escape);
    UntilInput();
    EXPECT_EQ(chart->Status(), 0);
    EXPECT_TRUE(results.empty());

    Press(KeyCode::Return);
    Frames(30);
    w = platform::SceneManager::Instance().FindObjectOfType<TitleStartConfirmWindow>();
    ASSERT_TRUE(w);
    w->OnClickOK();
    w->OnClickOK(); // the window closes once
    Frames(30);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].title, 1);
    EXPECT_EQ(results[0].chapter, 2);
    EXPECT_FALSE(chart->IsEnabled());
    EXPECT_EQ(chart->gameObject()->GetComponent<platform::CanvasGroup>()->alpha(), 1.0f);
}

TEST_F(ChartTest, CancelReportsOnlyAfterTheFadeAndDraggingIgnoresKeys) {
    Bits("diagram100", (1 << 2) | (1 << 3));
    Build(1, 1);
    Show();
    chart->OnBeginDrag();
    Press(KeyCode::DownArrow);
    Press(KeyCode::Escape);
    EXPECT_EQ(chart->Cursor(), 0);
    EXPECT_TRUE(results.empty());
    chart->OnEndDrag();

    Press(KeyCode::Escape);
    const int pressed = frame;
    for (int i = 0; i < 60 && results.empty(); ++i) Frame();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].title, 0);
    EXPECT_EQ(results[0].chapter, 0);
    EXPECT_GE(results[0].frame - pressed, 10) << "after the fade-out";
    EXPECT_EQ(chart->gameObject()->GetComponent<platform::CanvasGroup>()->alpha(), 0.0f);
}

TEST_F(ChartTest, ACursorFarDownScrollsTheBoard) {
    Bits("diagram100", (1 << 2) | (1 << 3) | (1 << 5));
    Build(1, 1);
    Show();
    platform::ScrollRect* view = chart->scrollView.Get();
    const float top = view->verticalNormalizedPosition();
    Press(KeyCode::DownArrow);
    UntilInput();
    Press(KeyCode::DownArrow);
    UntilInput();
    ASSERT_EQ(Param(chart->Cursor()), 4);
    EXPECT_LT(view->verticalNormalizedPosition(), top);
    Frames(10);
    Shot("scrolled");
}

TEST_F(ChartTest, MissingTablesGiveAnEmptyBoardThatIgnoresKeys) {
    std::filesystem::remove(streaming + "/Adv/Tbl/diagram_info_ch1.json");
    Build(1, 1);
    Show();
    EXPECT_TRUE(chart->Items().empty());
    EXPECT_EQ(chart->Cursor(), -1);
    Press(KeyCode::DownArrow);
    Press(KeyCode::Return);
    Frames(30);
    EXPECT_EQ(chart->Status(), 0) << "nothing to start";
    EXPECT_TRUE(chart->IsEnabled());
}

} // namespace
} // namespace Adv
