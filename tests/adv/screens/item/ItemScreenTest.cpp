// The inventory page on the real stage: every move reported at once with
// the page left up, the wrap and the two-item rule, the pointer, the strip
// scroll that keeps the current item in view, the held arrows, the back
// item and the people tab, and the use panel above it.
#include "ItemScreensFixture.h"

#include "adv/engine/screens_api/SelectKind.h"
#include "adv/stage/MsgCtrl.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Adv {
namespace {

using platform::KeyCode;

class ItemScreenTest : public ItemScreensTest {
protected:
    void SetUp() override {
        ItemScreensTest::SetUp();
        top->StartMemoTop(); // the notebook is open
    }
    ItemScreen* Page(int n = 1) { return dynamic_cast<ItemScreen*>(Screen(n)); }
    // The belongings at addresses 100, 110, ...; a back item at 900.
    std::vector<Item> Belongings(int count, bool back = true) {
        static const char* const names[] = {"赤い封筒", "古い鍵", "写真", "懐中時計", "ナイフ", "切符"};
        std::vector<Item> items;
        for (int i = 0; i < count; ++i) items.push_back({names[i % 6], 100 + 10 * i, i % 6, 0});
        if (back) items.push_back({"戻る", 900, 255, 0});
        return items;
    }
    void OpenPage(const std::vector<Item>& items, int n = 1) {
        Open(SelectKind::INVENTORY, n, items, "持ち物を調べる");
        ASSERT_TRUE(Page(n));
    }
    // Frames until the page takes input again after a report.
    void Settle(int n = 1) { UntilEnabled(n); }
    std::string CurrentName() {
        return Page()->itemNameCurrent->FindChild("Text")->GetComponent<platform::Text>()->text();
    }
    // Layout x of item i's centre on the strip (the strip stands at layout
    // x 200 .. 1400, y 860).
    float StripX(int i) {
        return 200.0f + 100.0f + 200.0f * static_cast<float>(i) -
               std::max(0.0f, Page()->GetUnit()) * Page()->ScrollPosition();
    }
};

TEST_F(ItemScreenTest, ReportsEveryMoveAndStaysUp) {
    OpenPage(Belongings(3));
    ItemScreen* page = Page();
    EXPECT_EQ(page->Items().size(), 3u); // the back item is not on the strip
    EXPECT_TRUE(page->IsEnabledCancel());
    EXPECT_EQ(stage->GuideMode(), "Item");
    EXPECT_EQ(stage->curMessageCtrl.Get(), page->MessageCtrl());
    EXPECT_EQ(page->CaptionText()->text(), "持ち物を調べる");
    EXPECT_EQ(top->TabNo(), 0);
    // The first item is reported once the page has faded in.
    UntilResult(1);
    EXPECT_FLOAT_EQ(Alpha(page), 1.0f);
    EXPECT_EQ(LastResult(), (Report{"result", 1, 100, 1, 0, LastResult().frame}));
    EXPECT_TRUE(top->buttonBack->activeSelf());
    EXPECT_TRUE(page->buttonBack->activeSelf());
    Settle();
    Shot("items_inventory");

    // Right, right: 古い鍵, 写真; right again wraps to the first. Left from
    // the first wraps to the last.
    for (KeyCode k : {KeyCode::RightArrow, KeyCode::RightArrow, KeyCode::RightArrow, KeyCode::LeftArrow,
                      KeyCode::LeftArrow}) {
        Key(k);
        Settle();
    }
    std::vector<int> addrs, curs;
    for (const Report& r : Results()) {
        addrs.push_back(r.ptr);
        curs.push_back(r.cur);
        EXPECT_EQ(r.param, 1);
    }
    EXPECT_EQ(addrs, (std::vector<int>{100, 110, 120, 100, 120, 110}));
    EXPECT_EQ(curs, (std::vector<int>{0, 1, 2, 0, 2, 1}));
    EXPECT_EQ(CurrentName(), "古い鍵");
    // Never a close-start report, and the page is still fully shown.
    EXPECT_FLOAT_EQ(Alpha(page), 1.0f);
    EXPECT_TRUE(top->IsEnabled());
}

TEST_F(ItemScreenTest, ReportedMoveTakesInputBackOneFrameLater) {
    OpenPage(Belongings(3));
    UntilResult(1);
    Settle();
    platform::Input::InjectKey(KeyCode::RightArrow, true);
    Frame();
    EXPECT_EQ(results(), 2u);
    EXPECT_FALSE(Page()->IsEnabled());
    platform::Input::InjectKey(KeyCode::RightArrow, false);
    Frame();
    EXPECT_TRUE(Page()->IsEnabled());
}

TEST_F(ItemScreenTest, TwoItemsMoveByPointerOnly) {
    OpenPage(Belongings(2, false));
    UntilResult(1);
    Settle();
    Key(KeyCode::RightArrow);
    Key(KeyCode::LeftArrow);
    Frames(3);
    EXPECT_EQ(results(), 1u);
    // Hovering over the current item does nothing; over the other reports it.
    Hover(StripX(0), 860);
    Frames(2);
    EXPECT_EQ(results(), 1u);
    Hover(StripX(1), 860);
    Frames(2);
    ASSERT_EQ(results(), 2u);
    EXPECT_EQ(LastResult().ptr, 110);
    EXPECT_EQ(LastResult().cur, 1);
    EXPECT_EQ(CurrentName(), "古い鍵");
    // No back item: B does nothing.
    Settle();
    Key(KeyCode::Escape);
    Frames(20);
    EXPECT_EQ(results(), 2u);
    EXPECT_TRUE(Page()->IsEnabled());
}

TEST_F(ItemScreenTest, RememberedCursorIsTheFirstReport) {
    OpenPage(Belongings(3));
    UntilResult(1);
    Settle();
    Key(KeyCode::RightArrow);
    Settle();
    // The same list opened again at this level starts on the item reported last.
    OpenPage(Belongings(3));
    UntilResult(3);
    EXPECT_EQ(LastResult().ptr, 110);
    EXPECT_EQ(LastResult().cur, 1);
}

TEST_F(ItemScreenTest, BackClosesThePageAndTheNotebookFrame) {
    OpenPage(Belongings(3));
    SelectCtrl* page = Screen(1);
    std::vector<Report> got;
    UntilResult(1);
    Settle();
    Key(KeyCode::RightArrow);
    Settle();
    // Restart with our own report targets to see both reports.
    page->Clear();
    for (const Item& it : Belongings(3)) page->SetItem(it.name, it.addr, it.no, it.key, 0, 0);
    page->StartSelect([&](int k, int ptr, int param, int cur) { got.push_back({"result", k, ptr, param, cur, frame}); },
                      [&](int k, int param) { got.push_back({"end", k, 0, param, 0, frame}); }, 1, true);
    for (int i = 0; i < 60 && got.empty(); ++i) Frame();
    Settle();
    got.clear();
    Key(KeyCode::Escape);
    for (int i = 0; i < 60 && got.size() < 2; ++i) Frame();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], (Report{"end", 1, 0, 0, 0, got[0].frame}));
    EXPECT_EQ(got[1], (Report{"result", 1, 900, 0, 1, got[1].frame}));
    EXPECT_FALSE(top->IsEnabled()); // the notebook frame closes with the page
    EXPECT_FLOAT_EQ(Alpha(page), 0.0f);
    // A fade of 1/6 s, the frame before it and the one after.
    EXPECT_GE(got[1].frame - got[0].frame, 11);
    EXPECT_LE(got[1].frame - got[0].frame, 13);
}

TEST_F(ItemScreenTest, PeopleTabOnlyWithItsAddress) {
    OpenPage(Belongings(3));
    UntilResult(1);
    Settle();
    auto* tab2 = Page()->tab2->GetComponent<platform::Button>();
    EXPECT_FALSE(tab2->interactable());
    Key(KeyCode::R);
    Frames(20);
    EXPECT_EQ(results(), 1u);
    EXPECT_TRUE(Page()->IsEnabled());

    top->RegisterTab(0, 500);
    top->RegisterTab(1, 600);
    OpenPage(Belongings(3));
    UntilResult(2);
    Settle();
    EXPECT_TRUE(Page()->tab2->GetComponent<platform::Button>()->interactable());
    Key(KeyCode::R);
    UntilResult(3);
    EXPECT_EQ(LastResult().ptr, 600);
    EXPECT_EQ(LastResult().param, 1);
    EXPECT_EQ(LastResult().cur, 0);
    EXPECT_TRUE(top->IsEnabled()); // the frame stays for the people page
    EXPECT_FLOAT_EQ(Alpha(Page()), 0.0f);
}

TEST_F(ItemScreenTest, StripScrollsTheCurrentItemIntoView) {
    // Twelve items: a strip of 2400 in a view of 1200.
    OpenPage(Belongings(12, false));
    UntilResult(1);
    Settle();
    ItemScreen* page = Page();
    ASSERT_FLOAT_EQ(page->GetUnit(), 1200.0f);
    EXPECT_NEAR(page->ScrollPosition(), 0.0f, 1e-4);
    EXPECT_FALSE(page->buttonU->activeSelf());
    EXPECT_TRUE(page->buttonD->activeSelf());
    // Items 1 to 5 are in view: no scroll.
    for (int i = 1; i <= 5; ++i) {
        Key(KeyCode::RightArrow);
        Settle();
    }
    EXPECT_NEAR(page->ScrollPosition(), 0.0f, 1e-4);
    // Item 6 (centre 1300) is beyond the right edge: its right edge (1400)
    // is brought to the view's right edge, and input waits for the scroll.
    platform::Input::InjectKey(KeyCode::RightArrow, true);
    Frame();
    platform::Input::InjectKey(KeyCode::RightArrow, false);
    EXPECT_EQ(results(), 7u);
    Frames(3);
    EXPECT_FALSE(page->IsEnabled());
    Key(KeyCode::RightArrow); // ignored while the strip moves
    EXPECT_EQ(results(), 7u);
    Settle();
    EXPECT_NEAR(page->ScrollPosition() * page->GetUnit(), 200.0f, 0.5f);
    EXPECT_TRUE(page->buttonU->activeSelf());
    // The last item scrolls the strip to its end; the right arrow goes.
    for (int i = 7; i <= 11; ++i) {
        Key(KeyCode::RightArrow);
        Settle();
    }
    EXPECT_EQ(page->Cursor(), 11);
    EXPECT_NEAR(page->ScrollPosition(), 1.0f, 1e-4);
    EXPECT_FALSE(page->buttonD->activeSelf());
    Shot("items_inventory_scrolled");
    // Wrapping to the first scrolls back fully to the left.
    Key(KeyCode::RightArrow);
    Settle();
    EXPECT_EQ(page->Cursor(), 0);
    EXPECT_LE(page->ScrollPosition(), 1e-4f);
    EXPECT_FALSE(page->buttonU->activeSelf());
    EXPECT_EQ(results(), 13u);
}

TEST_F(ItemScreenTest, HeldArrowScrollsFasterUntilReleasedOrAtTheEnd) {
    OpenPage(Belongings(12, false));
    UntilResult(1);
    Settle();
    ItemScreen* page = Page();
    // The right arrow at layout (1440, 860).
    platform::Input::InjectMousePosition({1440, 860});
    Frame();
    // Pressed: input off, and the strip moves 2, 3, ... pixels a frame up to 10.
    std::vector<float> steps;
    float last = page->ScrollPosition();
    platform::Input::InjectMouseButton(0, true);
    for (int i = 0; i < 12; ++i) {
        Frame();
        EXPECT_FALSE(page->IsEnabled());
        steps.push_back(std::round((page->ScrollPosition() - last) * page->GetUnit()));
        last = page->ScrollPosition();
    }
    EXPECT_EQ(steps, (std::vector<float>{2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10, 10}));
    platform::Input::InjectMouseButton(0, false);
    Frame();
    EXPECT_EQ(page->ScrollStatus(), 0);
    EXPECT_TRUE(page->IsEnabled());
    // Held to the end: the scroll stops there and input comes back.
    platform::Input::InjectMouseButton(0, true);
    Frame();
    EXPECT_NE(page->ScrollStatus(), 0);
    for (int i = 0; i < 200 && page->ScrollStatus() != 0; ++i) Frame();
    EXPECT_EQ(page->ScrollStatus(), 0);
    EXPECT_NEAR(page->ScrollPosition(), 1.0f, 1e-4);
    EXPECT_TRUE(page->IsEnabled());
    EXPECT_FALSE(page->buttonD->activeSelf());
    platform::Input::InjectMouseButton(0, false);
    Frame();
    EXPECT_EQ(results(), 1u); // scrolling reports nothing
}

TEST_F(ItemScreenTest, UsePanelBelongsToThePage) {
    OpenPage(Belongings(3));
    UntilResult(1);
    Settle();
    // The script opens the use panel one level up.
    Open(SelectKind::USEITEM, 2, {{"使う", 700, 0, 0}, {"戻る", 710, 255, 0}});
    auto* panel = dynamic_cast<UseItemScreen*>(Screen(2));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->gameObject()->parent(), Page()->gameObject());
    EXPECT_EQ(Page()->ChildItemCtrl(), panel);
    EXPECT_EQ(stage->GuideMode(), "UseItem");
    EXPECT_EQ(panel->Items().size(), 1u);
    EXPECT_TRUE(panel->IsEnabled());
    EXPECT_FLOAT_EQ(Alpha(panel), 1.0f);
    Shot("items_use_panel");

    // Another item on the page: the panel goes at once, silently.
    Key(KeyCode::RightArrow);
    EXPECT_FALSE(panel->IsEnabled());
    EXPECT_FLOAT_EQ(Alpha(panel), 0.0f);
    EXPECT_EQ(Page()->ChildItemCtrl(), nullptr);
    Settle();
    EXPECT_FALSE(panel->IsEnabled());

    // Reopened (reused and linked again), then backed out with B: param 0,
    // and the page stays up with its hint set; B is the panel's while the
    // panel takes input, so the page does not close with it.
    Open(SelectKind::USEITEM, 2, {{"使う", 700, 0, 0}, {"戻る", 710, 255, 0}});
    EXPECT_EQ(Screen(2), panel);
    EXPECT_EQ(Page()->ChildItemCtrl(), panel);
    Frame();
    ASSERT_TRUE(panel->IsEnabled());
    const size_t before = results();
    Key(KeyCode::Escape);
    UntilResult(before + 1);
    EXPECT_EQ(LastResult(), (Report{"result", 5, 710, 0, 0, LastResult().frame}));
    EXPECT_EQ(stage->GuideMode(), "Item");
    Frames(20);
    EXPECT_EQ(results(), before + 1);
    EXPECT_TRUE(Page()->IsEnabled());
    EXPECT_TRUE(top->IsEnabled());
    // Now B is the page's again.
    Key(KeyCode::Escape);
    UntilResult(before + 2);
    EXPECT_EQ(LastResult().k, 1);
    EXPECT_EQ(LastResult().ptr, 900);
    EXPECT_EQ(LastResult().param, 0);
}

TEST_F(ItemScreenTest, UsingTheItemClosesThePageWithoutItsReport) {
    OpenPage(Belongings(3));
    UntilResult(1);
    Settle();
    Open(SelectKind::USEITEM, 2, {{"決定", 700, 0, 0}});
    auto* panel = dynamic_cast<UseItemScreen*>(Screen(2));
    ASSERT_TRUE(panel);
    // "決定" takes the second look.
    auto* look1 = panel->itemSelect0->FindChild("Image1")->GetComponent<platform::Image>();
    EXPECT_EQ(panel->itemSelect0->GetComponent<platform::Image>()->sprite(), look1->sprite());
    Frame();
    Key(KeyCode::Return);
    UntilResult(2);
    EXPECT_EQ(LastResult(), (Report{"result", 5, 700, 1, 0, LastResult().frame}));
    EXPECT_FALSE(top->IsEnabled());
    Frames(30);
    EXPECT_FLOAT_EQ(Alpha(Screen(1)), 0.0f);
    EXPECT_EQ(results(), 2u); // the page itself reported nothing more
}

TEST_F(ItemScreenTest, BrokenPageStaysWithoutInput) {
    OpenPage(Belongings(12, false));
    UntilResult(1);
    Settle();
    for (int i = 1; i <= 5; ++i) {
        Key(KeyCode::RightArrow);
        Settle();
    }
    // Item 6 starts a strip scroll; the page is broken while it runs and
    // while its report's resume is pending.
    Key(KeyCode::RightArrow);
    Page()->Break();
    Frames(60);
    EXPECT_FALSE(Page()->IsEnabled());
    EXPECT_FLOAT_EQ(Alpha(Page()), 0.0f);
    EXPECT_FALSE(top->IsEnabled());
    Key(KeyCode::RightArrow);
    Frames(5);
    EXPECT_EQ(results(), 7u);
}

TEST_F(ItemScreenTest, PanelStartedWhilePageBusyWaitsForIt) {
    OpenPage(Belongings(12, false));
    UntilResult(1);
    Settle();
    for (int i = 1; i <= 6; ++i) {
        Key(KeyCode::RightArrow);
        Settle();
    }
    // Item 7 scrolls the strip; the panel arrives while the page waits for it.
    Key(KeyCode::RightArrow);
    Open(SelectKind::USEITEM, 2, {{"使う", 700, 0, 0}});
    auto* panel = dynamic_cast<UseItemScreen*>(Screen(2));
    ASSERT_TRUE(panel);
    ASSERT_FALSE(Page()->IsEnabled());
    EXPECT_FALSE(panel->IsEnabled());
    EXPECT_FLOAT_EQ(Alpha(panel), 1.0f);
    for (int i = 0; i < 30 && !Page()->IsEnabled(); ++i) {
        Frame();
        EXPECT_EQ(panel->IsEnabled(), Page()->IsEnabled());
    }
    EXPECT_TRUE(Page()->IsEnabled());
    EXPECT_TRUE(panel->IsEnabled());
}

TEST_F(ItemScreenTest, UsePanelWithoutPageStandsAlone) {
    Open(SelectKind::USEITEM, 0, {{"使う", 700, 0, 0}, {"やめる", 710, 0, 1}, {"戻る", 720, 255, 0}});
    auto* panel = dynamic_cast<UseItemScreen*>(Screen(0));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->ParentItemCtrl(), nullptr);
    EXPECT_EQ(panel->gameObject()->parent(), stage->uiCanvas->gameObject());
    ASSERT_EQ(panel->Items().size(), 1u);
    EXPECT_TRUE(panel->IsEnabled());
    // Arrows never move the single slot; B takes the remembered back item.
    Key(KeyCode::RightArrow);
    Key(KeyCode::DownArrow);
    EXPECT_EQ(panel->Cursor(), 0);
    Key(KeyCode::Escape);
    UntilResult(1);
    EXPECT_EQ(LastResult(), (Report{"result", 5, 720, 0, 0, LastResult().frame}));
}

TEST_F(ItemScreenTest, EmptyListEndsTheFadeWithoutAReport) {
    OpenPage({{"戻る", 900, 255, 0}});
    UntilEnabled(1);
    Frames(5);
    EXPECT_EQ(results(), 0u);
    Key(KeyCode::Escape);
    UntilResult(1);
    EXPECT_EQ(LastResult(), (Report{"result", 1, 900, 0, -1, LastResult().frame}));
}

TEST_F(ItemScreenTest, ItemWithoutATableRowStillShows) {
    OpenPage({{"謎の品", 100, 77, 0}, {"写真", 110, 2, 0}});
    UntilResult(1);
    EXPECT_EQ(Page()->Items().size(), 2u);
    EXPECT_TRUE(Logged("it_info: no row 77"));
    EXPECT_EQ(CurrentName(), "謎の品");
}

} // namespace
} // namespace Adv
