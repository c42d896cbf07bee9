// The checksum of the selection screens, the pointer-event forwarder and
// the paged scroll view.
#include "DialogFixture.h"

#include "common/dialog/CRC32.h"
#include "common/dialog/EventTriggerHandler.h"
#include "common/dialog/ScrollRectSnap.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {

using Common::Util::CRC32;
using Common::Util::EventTriggerHandler;
using Common::Util::ScrollRectSnap;

// Entry 1 equals 0x04C11DB7, the generator itself, so the table is built with the highest bit
// first; the usual reflected table has a different value there. Sums stored or compared elsewhere
// must therefore come from this class and not from a common CRC-32 routine.
TEST(CRC32Test, TableAndCheckValuesDifferFromTheUsualCrc) {
    const auto& t = CRC32::CRC32Table();
    EXPECT_EQ(t[0], 0u);
    EXPECT_EQ(t[1], 0x04C11DB7u);
    EXPECT_EQ(t[128], 0x690CE0EEu);
    EXPECT_EQ(t[255], 0xB1F740B4u);
    EXPECT_EQ(CRC32::Calc("abc"), 0xD9D5C2DBu);
    EXPECT_EQ(CRC32::Calc(""), 0u);
    const std::vector<std::uint8_t> bytes{'a', 'b', 'c'};
    // The text and byte overloads have to agree on the same three bytes, so either may be used for
    // one fingerprint.
    EXPECT_EQ(CRC32::Calc(bytes), 0xD9D5C2DBu);
    EXPECT_NE(CRC32::Calc("abc"), 0x352441C2u) << "the reflected-table CRC-32 of the same text";
    // A list fingerprint: kind, then each item's name and number; one number
    // changed gives another fingerprint.
    EXPECT_EQ(CRC32::Calc("NORMAL調べる1話す2"), CRC32::Calc(std::string("NORMAL調べる1") + "話す2"));
    // Only the last digit differs, which is the smallest change a list can have and must still
    // alter the sum.
    EXPECT_NE(CRC32::Calc("NORMAL調べる1話す2"), CRC32::Calc("NORMAL調べる1話す3"));
}

TEST(EventTriggerHandlerTest, OneCallbackPerEventTheLaterReplacingTheEarlier) {
    EventTriggerHandler h;
    platform::PointerEventData e;
    // Nothing set: nothing happens.
    h.OnPointerEnter(e);
    h.OnPointerExit(e);
    h.OnPointerClick(e);
    h.OnPointerDown(e);
    h.OnPointerUp(e);
    std::vector<std::string> calls;
    // Each setter holds a single callback, so "first" is dropped by the next line and must be
    // absent from the recorded calls.
    h.SetPointerClickHandler([&](platform::PointerEventData&) { calls.push_back("first"); });
    h.SetPointerClickHandler([&](platform::PointerEventData&) { calls.push_back("second"); });
    h.SetPointerEnterHandler([&](platform::PointerEventData&) { calls.push_back("enter"); });
    h.SetPointerExitHandler([&](platform::PointerEventData&) { calls.push_back("exit"); });
    h.SetPointerDownHandler([&](platform::PointerEventData&) { calls.push_back("down"); });
    // The button number shows that the caller's event data reaches the callback: button 1 is
    // recorded as "up1".
    h.SetPointerUpHandler([&](platform::PointerEventData& d) { calls.push_back("up" + std::to_string(d.button)); });
    e.button = 1;
    h.OnPointerEnter(e);
    h.OnPointerDown(e);
    h.OnPointerUp(e);
    h.OnPointerClick(e);
    h.OnPointerExit(e);
    EXPECT_EQ(calls, (std::vector<std::string>{"enter", "down", "up1", "second", "exit"}));
    // A null handler clears the slot again, so the click below adds nothing and the count stays at
    // five.
    h.SetPointerClickHandler(nullptr);
    h.OnPointerClick(e);
    EXPECT_EQ(calls.size(), 5u);
    // The enter callback is still set on h, so an unchanged count proves that copying did not
    // carry it over. These callbacks capture locals by reference and must not outlive them through
    // a copy.
    EventTriggerHandler copy(h);
    copy.OnPointerEnter(e);
    EXPECT_EQ(calls.size(), 5u) << "a copy starts without the screen's callbacks";
}

// A horizontal view 400 wide over content of five pages.
class ScrollRectSnapTest : public dialogtest::DialogTest {
protected:
    // The base set-up has to come first, since it prepares the headless device and registers the
    // component types used here. Content of 2000 in a view of 400 leaves 1600 to scroll, which is
    // four steps of 400 between five pages.
    void SetUp() override {
        DialogTest::SetUp();
        auto* canvas = platform::SceneObject::Create("Canvas");
        canvas->AddComponent<platform::Canvas>();
        auto* view = platform::SceneObject::Create("View", canvas);
        view->AddComponent<platform::RectTransform>()->SetSizeDelta({400, 100});
        auto* content = platform::SceneObject::Create("Content", view);
        auto* crt = content->AddComponent<platform::RectTransform>();
        crt->SetAnchors({0, 0.5f}, {0, 0.5f});
        crt->SetPivot({0, 0.5f});
        crt->SetSizeDelta({2000, 100});
        snap = view->AddComponent<ScrollRectSnap>();
        snap->SetContent(crt);
        snap->SetVertical(false);
        // Five pages lie 1 / (5 - 1) = 0.25 apart in normalized position, so page 2 sits at 0.5
        // and page 4 at 1.0.
        snap->SetHorizontalPages(5);
        Frame();
    }
    float X() { return snap->normalizedPosition().x; }
    // Sets the positions directly and runs no frame between begin and end, so the page chosen
    // depends on the two positions alone and not on speed or elapsed time.
    void Drag(float from, float to) {
        snap->SetHorizontalNormalizedPosition(from);
        platform::PointerEventData e;
        snap->OnBeginDrag(e);
        snap->SetHorizontalNormalizedPosition(to);
        snap->OnEndDrag(e);
    }
    ScrollRectSnap* snap = nullptr;
};

TEST_F(ScrollRectSnapTest, ADragEndsOnTheNearestPageOrOneOnPastAFifthOfAPage) {
    EXPECT_FLOAT_EQ(snap->hPerPage, 0.25f);
    struct Case {
        float end;
        int page;
    } const cases[] = {{0.54f, 2}, {0.56f, 3}, {0.63f, 3}, {0.46f, 2}, {0.44f, 1}, {0.99f, 4}};
    for (const Case& c : cases) {
        // The previous case left another page selected, so each case starts again from page 2, the
        // page at 0.5.
        snap->SetHIndex(2);
        Drag(0.5f, c.end);
        EXPECT_EQ(snap->HIndex(), c.page) << "drag from 0.5 to " << c.end;
        EXPECT_FLOAT_EQ(snap->targetPosition.x, 0.25f * static_cast<float>(c.page));
        EXPECT_FALSE(snap->dragging);
    }
    // The view then glides onto the page.
    ASSERT_TRUE(Until([&] { return X() == snap->targetPosition.x; }, 60));
}

TEST_F(ScrollRectSnapTest, ATurnTakesAThirdOfASecondAndCannotBeRestartedMeanwhile) {
    ASSERT_TRUE(snap->HTurnForward());
    EXPECT_EQ(snap->HIndex(), 1);
    EXPECT_FALSE(snap->HTurnForward());
    EXPECT_FALSE(snap->HTurnBackward());
    EXPECT_EQ(snap->HIndex(), 1);
    int frames = 0;
    // Smooth2 is nonzero while a turn runs and returns to 0 when it ends; the limit of 60 keeps a
    // stuck turn from hanging the test.
    while (snap->Smooth2 != 0 && frames < 60) {
        Frame();
        ++frames;
    }
    EXPECT_GE(frames, 17);
    EXPECT_LE(frames, 19);
    EXPECT_FLOAT_EQ(X(), 0.25f);
    ASSERT_TRUE(snap->HTurnBackward());
    ASSERT_TRUE(Until([&] { return snap->Smooth2 == 0; }, 60));
    // The first backward turn went from page 1 to 0. This one wraps to page 4 although HWrapAround
    // was not set here, and the index changes at the call, before the view has moved.
    ASSERT_TRUE(snap->HTurnBackward());
    EXPECT_EQ(snap->HIndex(), 4) << "backward from page 0 wraps to the last";
}

// With wrap-around, the first and last of the five pages stand for pages 3 and 1, leaving three
// distinct ones. A turn forward from 3 runs on to 4, then index and position switch to page 1 at
// 0.25, with Smooth2 at 0 because no second turn is animated.
TEST_F(ScrollRectSnapTest, WrapAroundJumpsFromTheEndPagesToTheirTwinsWithoutAnimation) {
    snap->HWrapAround = true;
    snap->SetHIndex(3);
    snap->UpdatePositionImmediately();
    Frame();
    ASSERT_TRUE(snap->HTurnForward());
    ASSERT_TRUE(Until([&] { return snap->HIndex() == 1; }, 60));
    EXPECT_FLOAT_EQ(X(), 0.25f) << "page 4 is page 1";
    EXPECT_EQ(snap->Smooth2, 0.0f);
    ASSERT_TRUE(snap->HTurnBackward());
    ASSERT_TRUE(Until([&] { return snap->HIndex() == 3; }, 60));
    EXPECT_FLOAT_EQ(X(), 0.75f) << "page 0 is page 3";
}

// The turn comes on exactly the 180th frame, three seconds at 1/60 s, so 179 frames must leave the
// index alone.
TEST_F(ScrollRectSnapTest, AutomaticTurnsEveryHundredEightyFramesAndADragRestartsTheCount) {
    snap->SetHAutoTurnPage(true);
    Frames(179);
    EXPECT_EQ(snap->HIndex(), 0);
    Frame();
    EXPECT_EQ(snap->HIndex(), 1);
    Frames(100);
    platform::PointerEventData e;
    snap->OnBeginDrag(e);
    // Frames spent holding the drag do not count: if the count had restarted at the begin, these
    // 10 and the next 179 would pass 180 and turn the page too early.
    Frames(10);
    snap->OnEndDrag(e);
    Frames(179);
    EXPECT_EQ(snap->HIndex(), 1) << "the drag restarted the count";
    Frame();
    EXPECT_EQ(snap->HIndex(), 2);
}

} // namespace
