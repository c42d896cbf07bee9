// The touch pointer on the real stage, made, filled and started through the
// stage's selection host and answered by keys and taps.
#include "adv/screens/select/SelectFixture.h"

#include "adv/engine/screens_api/SelectKind.h"
#include "adv/screens/touch/TouchCtrl.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Adv {
namespace {

using platform::KeyCode;

struct Area {
    std::string name;
    int addr, no, key, w, h;
};

// The miss area, L and R as the script adds them.
const Area kOther{"other", 900, 0, 9999, 0, 0};
const Area kL{"L", 901, 0, 9997, 0, 0};
const Area kR{"R", 902, 0, 9998, 0, 0};
const Area kBack{"back", 903, -1, 255, 0, 0};

class TouchTest : public SelectTest {
protected:
    void SetUp() override {
        SelectTest::SetUp();
        TouchCtrl::RegisterTemplateType();
    }
    void SetTouchRect(int x, int y, int w, int h) {
        game->saveTouchX = x;
        game->saveTouchY = y;
        game->saveTouchW = w;
        game->saveTouchH = h;
    }
    // Creates, fills and starts the touch screen at level 0; reports of
    // both stages are recorded.
    TouchCtrl* OpenTouch(const std::vector<Area>& areas, int kind = SelectKind::TOUCH) {
        bool ready = false;
        stage->Selection().CreateSelect(kind, 0, "", [&ready] { ready = true; });
        for (int i = 0; i < 10 && !ready; ++i) Frame();
        EXPECT_TRUE(ready);
        auto* t = dynamic_cast<TouchCtrl*>(Screen(0));
        EXPECT_TRUE(t);
        if (!t) return nullptr;
        for (const Area& a : areas) stage->Selection().SetSelectItem(0, a.name, a.addr, a.no, a.key, a.w, a.h);
        // The host's end-start relay is the stage's; record it through the
        // screen's own report by wrapping the result only.
        stage->Selection().StartSelect(0, [this](int k, int ptr, int param, int cur) {
            reports.push_back({"result", k, ptr, param, cur, frame});
        });
        return t;
    }
    void Hold(KeyCode key, int frames) {
        platform::Input::InjectKey(key, true);
        Frames(frames);
        platform::Input::InjectKey(key, false);
        Frame();
    }
};

TEST_F(TouchTest, BoundsAndStartFollowTheTouchRectangle) {
    struct Case {
        int x, y, w, h;
        int minX, maxX, minY, maxY, startX, startY;
    } cases[] = {
        {0, 0, 1920, 1080, -960, 959, -540, 539, 0, 0},
        {100, 200, 800, 400, -860, -61, -60, 339, -460, 140},
        // Crossed bounds: the maximum wins when clamping.
        {500, 0, -100, 1080, -460, -561, -540, 539, -561, 0},
    };
    for (const Case& c : cases) {
        SetTouchRect(c.x, c.y, c.w, c.h);
        TouchCtrl* t = OpenTouch({kOther});
        ASSERT_TRUE(t);
        EXPECT_EQ(t->PointerMinX(), c.minX) << c.x;
        EXPECT_EQ(t->PointerMaxX(), c.maxX) << c.x;
        EXPECT_EQ(t->PointerMinY(), c.minY) << c.x;
        EXPECT_EQ(t->PointerMaxY(), c.maxY) << c.x;
        EXPECT_EQ(t->PointerX(), c.startX) << c.x;
        EXPECT_EQ(t->PointerY(), c.startY) << c.x;
        // The pointer pictures stand 11 right of and 17 below the pointer.
        platform::Vec2 p = platform::RectTransform::Of(t->pointer.Get())->anchoredPosition();
        EXPECT_EQ(p.x, c.startX + 11);
        EXPECT_EQ(p.y, c.startY - 17);
        stage->Selection().ClearSelect(); // a fresh screen each time
        Frame();
    }
}

TEST_F(TouchTest, AreasArePlacedFromTopLeftCoordinatesAndHitHalfOpen) {
    SetTouchRect(0, 200, 1920, 880);
    TouchCtrl* t = OpenTouch({{"box", 10, 100, 50, 200, 100}});
    ASSERT_TRUE(t);
    auto* rt = platform::RectTransform::Of(t->itemSelect[0].Get());
    EXPECT_EQ(rt->anchoredPosition().x, -760);
    EXPECT_EQ(rt->anchoredPosition().y, 240);
    EXPECT_EQ(rt->sizeDelta().x, 200);
    EXPECT_EQ(rt->sizeDelta().y, 100);
    struct Probe {
        int x, y;
        int hit;
    } probes[] = {
        {-860, 190, 0},  // left and bottom edges are inside
        {-661, 289, 0},
        {-660, 240, -1}, // the right edge is outside
        {-760, 290, -1}, // the top edge is outside
        {-861, 240, -1},
    };
    for (const Probe& p : probes) {
        t->SetPointer(p.x, p.y);
        EXPECT_EQ(t->GetCurCursor(), p.hit) << p.x << "," << p.y;
    }
}

TEST_F(TouchTest, LaterAreasWinAndTheButtonsWinOverEverything) {
    // Added in a scrambled order; the screen orders them miss area, areas,
    // L, R. The areas both cover the R button's spot (830, -400).
    TouchCtrl* t = OpenTouch({kR, {"wide", 1, 0, 0, 1920, 1080}, kOther, kL, {"corner", 2, 1600, 700, 320, 380}});
    ASSERT_TRUE(t);
    std::vector<std::string> names;
    for (const SelectItem& it : t->Items()) names.push_back(it.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"other", "wide", "corner", "L", "R"}));
    struct Probe {
        int x, y;
        const char* hit;
    } probes[] = {{0, 0, "wide"}, {830, -300, "corner"}, {830, -400, "R"}, {-830, -400, "L"}};
    for (const Probe& p : probes) {
        t->SetPointer(p.x, p.y);
        const int h = t->GetCurCursor();
        ASSERT_GE(h, 0);
        EXPECT_EQ(t->Items()[static_cast<size_t>(h)].Name, p.hit) << p.x << "," << p.y;
    }
}

TEST_F(TouchTest, AHeldDirectionAcceleratesAndOppositeDirectionsCancel) {
    TouchCtrl* t = OpenTouch({kOther});
    ASSERT_TRUE(t);
    UntilEnabled(0);
    platform::Input::InjectKey(KeyCode::RightArrow, true);
    std::vector<int> xs;
    for (int i = 0; i < 24; ++i) {
        Frame();
        xs.push_back(t->PointerX());
    }
    platform::Input::InjectKey(KeyCode::RightArrow, false);
    Frame();
    // 0, 1, 1, 2, 2, 3 ... pixels per frame, 10 from the 20th frame on.
    std::vector<int> steps;
    for (size_t i = 0; i < xs.size(); ++i) steps.push_back(xs[i] - (i ? xs[i - 1] : 0));
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 10, 10, 10}));

    // Up and down together: the pointer stays.
    const int y = t->PointerY();
    platform::Input::InjectKey(KeyCode::UpArrow, true);
    platform::Input::InjectKey(KeyCode::DownArrow, true);
    Frames(10);
    platform::Input::InjectKey(KeyCode::UpArrow, false);
    platform::Input::InjectKey(KeyCode::DownArrow, false);
    Frame();
    EXPECT_EQ(t->PointerY(), y);

    // The pointer stops at the bounds.
    Hold(KeyCode::LeftArrow, 200);
    EXPECT_EQ(t->PointerX(), -960);
}

TEST_F(TouchTest, ADecidesUnderThePointerWithTheCursorLine) {
    TouchCtrl* t = OpenTouch({{"door", 10, 0, 0, 400, 400}, {"desk", 20, 1000, 500, 300, 200}});
    ASSERT_TRUE(t);
    UntilEnabled(0);
    // Nothing under the pointer and no miss area: A does nothing.
    t->SetPointer(500, -500);
    Key(KeyCode::Return);
    EXPECT_TRUE(t->IsEnabled());
    EXPECT_FALSE(Logged("Cursor:"));

    // The desk covers x 40..339, y -160..39 in layout coordinates.
    // A resting pointer leaves the cursor alone; A moves it to the area.
    t->SetPointer(100, -100);
    Frame();
    EXPECT_EQ(t->Cursor(), 0);
    Key(KeyCode::Return);
    EXPECT_FALSE(t->IsEnabled());
    EXPECT_TRUE(Logged("Cursor:1"));
    UntilResult();
    EXPECT_EQ(LastResult(), (Report{"result", SelectKind::TOUCH, 20, 1, 1, LastResult().frame}));
    EXPECT_EQ(platform::CanvasGroup::AlphaOf(t->gameObject()), 0.0f);
}

TEST_F(TouchTest, BackLAndRKeys) {
    struct Case {
        std::vector<Area> areas;
        KeyCode key;
        int addr, param; // -1: nothing is chosen
    } cases[] = {
        {{kOther, kBack}, KeyCode::Escape, 903, 0},
        {{kOther}, KeyCode::Escape, -1, 0},
        {{kOther, kL, kR}, KeyCode::L, 901, 1},
        {{kOther, kR}, KeyCode::R, 902, 1},
        {{kOther, kR}, KeyCode::L, -1, 0},
    };
    for (const Case& c : cases) {
        reports.clear();
        TouchCtrl* t = OpenTouch(c.areas, SelectKind::TOUCH_EX);
        ASSERT_TRUE(t);
        UntilEnabled(0);
        const int cursor = t->Cursor();
        Key(c.key);
        if (c.addr < 0) {
            Frames(30);
            EXPECT_TRUE(t->IsEnabled());
            EXPECT_EQ(results(), 0u);
        } else {
            UntilResult();
            // L and R leave the cursor where it was.
            EXPECT_EQ(LastResult(), (Report{"result", SelectKind::TOUCH_EX, c.addr, c.param, cursor, LastResult().frame}));
        }
        stage->Selection().ClearSelect();
        Frame();
    }
}

// The screen's own back button (top right): shown only with a back item,
// and a tap on it does what B does, over the miss area; without a back item
// a tap there is the miss area's.
TEST_F(TouchTest, TheBackButtonTakesTheBackItemByATap) {
    TouchCtrl* t = OpenTouch({kOther, kBack});
    ASSERT_TRUE(t && t->buttonBack);
    EXPECT_TRUE(t->buttonBack->activeSelf());
    UntilEnabled(0);
    Shot("touch_back");
    Tap(960 + 780, 540 - 470);
    UntilResult();
    EXPECT_EQ(LastResult().ptr, 903);
    EXPECT_EQ(LastResult().param, 0);

    reports.clear();
    stage->Selection().ClearSelect();
    Frame();
    t = OpenTouch({kOther});
    ASSERT_TRUE(t);
    UntilEnabled(0);
    EXPECT_FALSE(t->buttonBack->activeSelf());
    Tap(960 + 780, 540 - 470);
    UntilResult();
    EXPECT_EQ(LastResult().ptr, 900);
    EXPECT_EQ(LastResult().param, 1);
}

TEST_F(TouchTest, ATapMovesThePointerThereAndDecides) {
    TouchCtrl* t = OpenTouch({kOther, {"cup", 30, 700, 300, 200, 200}, kL});
    ASSERT_TRUE(t);
    UntilEnabled(0);
    // Layout (800, 400) from the top-left is (-160, 140) from the centre.
    Tap(800, 400);
    EXPECT_EQ(t->PointerX(), -160);
    EXPECT_EQ(t->PointerY(), 140);
    EXPECT_TRUE(Logged("Cursor:1"));
    UntilResult();
    EXPECT_EQ(LastResult().ptr, 30);

    // A tap on the L button decides it without moving the pointer.
    reports.clear();
    t = OpenTouch({kOther, {"cup", 30, 700, 300, 200, 200}, kL});
    ASSERT_TRUE(t);
    UntilEnabled(0);
    EXPECT_EQ(t->PointerX(), -160); // kept by the reused screen
    Tap(960 - 830, 540 + 400);
    UntilResult();
    EXPECT_EQ(LastResult().ptr, 901);
    EXPECT_EQ(t->PointerX(), -160);
    EXPECT_EQ(t->PointerY(), 140);
}

TEST_F(TouchTest, AReusedScreenKeepsThePointerClampedAndRecentresFromTheOrigin) {
    TouchCtrl* t = OpenTouch({kOther});
    ASSERT_TRUE(t);
    UntilEnabled(0);
    t->SetPointer(-900, 500);
    Key(KeyCode::Return);
    UntilResult();

    // Same kind at the same level: cleared and reused, the pointer clamped
    // into the new rectangle.
    SetTouchRect(100, 200, 800, 400);
    TouchCtrl* again = OpenTouch({kOther});
    ASSERT_EQ(again, t);
    EXPECT_EQ(t->PointerX(), -860);
    EXPECT_EQ(t->PointerY(), 339);
    UntilEnabled(0);

    // Left exactly at the origin, it goes to the rectangle's centre again.
    t->SetPointer(0, 0);
    Key(KeyCode::Return);
    UntilResult(2);
    ASSERT_EQ(OpenTouch({kOther}), t);
    EXPECT_EQ(t->PointerX(), -460);
    EXPECT_EQ(t->PointerY(), 140);

    // The other touch kind builds a new screen, pointer centred.
    SetTouchRect(0, 0, 1920, 1080);
    TouchCtrl* other = OpenTouch({kOther}, SelectKind::TOUCH_EX);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->PointerX(), 0);
}

TEST_F(TouchTest, PointerPictureShowsOverAnArea) {
    TouchCtrl* t = OpenTouch({kOther, {"cup", 30, 700, 300, 200, 200}});
    ASSERT_TRUE(t);
    UntilEnabled(0);
    auto shown = [](platform::WeakPtr<platform::SceneObject>& o) { return o->localScale().x == 1.0f; };
    EXPECT_TRUE(shown(t->pointer));
    EXPECT_FALSE(shown(t->pointer2));
    t->SetPointer(-160, 140);
    Frame();
    EXPECT_FALSE(shown(t->pointer));
    EXPECT_TRUE(shown(t->pointer2));
    t->SetPointer(600, -400); // the miss area
    Frame();
    EXPECT_TRUE(shown(t->pointer));
}

TEST_F(TouchTest, MoreThanFifteenAreasAreLeftOut) {
    std::vector<Area> areas;
    for (int i = 0; i < 17; ++i) areas.push_back({"a" + std::to_string(i), i, i * 100, 0, 100, 100});
    TouchCtrl* t = OpenTouch(areas);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Items().size(), 15u);
    EXPECT_TRUE(Logged("more than 15 areas"));
}

} // namespace
} // namespace Adv
