/*
 * Drives the log window through its whole life: pages go into the engine's log ring, opening lays
 * them out as rows and name plates, and pad, wheel or pointer input scrolls and closes it. Rows
 * are counted from the newest entry at the bottom, whereas plates are found by the ring slot of
 * their page. The window takes input only after its fade-in, so tests that scroll or close it
 * first run frames until it is enabled. Scroll positions lie between a minimum at the oldest row
 * and a maximum at the newest.
 */
#include "TextLogFixture.h"

#include "adv/stage/textlog/NewTextLogCtrl.h"
#include "common/prefs/PlayerPrefsWrapper.h"
#include "platform/render/FrameRenderer.h"
#include "platform/ui/EventSystem.h"

namespace Adv {
namespace {

using testsupport::HeadlessGraphics;
using TextLogTest = TextLogFixture<NewTextLogCtrl>;

// The controls are made in full before any page exists; opening the log only fills and places
// them.
TEST_F(TextLogTest, CreationMakesEveryLineAndPlateOnceAndStaysClosed) {
    EXPECT_EQ(log->msgLines.size(), 896u);
    EXPECT_EQ(log->namePlates.size(), 64u);
    EXPECT_EQ(log->Alpha(), 0);
    EXPECT_FALSE(log->IsEnabled());
    EXPECT_EQ(Plate(5)->gameObject()->name(), "NamePlate5");
    EXPECT_EQ(Plate(5)->alignment(), platform::TextAnchor::MiddleLeft);
    EXPECT_EQ(Plate(5)->resizeTextMinSize(), 10);
    EXPECT_EQ(platform::RectTransform::Of(LineCtrl(0)->gameObject())->sizeDelta(), (platform::Vec2{1536, 36}));
    EXPECT_EQ(LineCtrl(0)->MainLabel()->fontSize(), 36);
}

TEST_F(TextLogTest, EmptyLogOpensAndClosesWithItsCallbacksInOrder) {
    Open();
    EXPECT_EQ(log->NumLines(), 0);
    // With no rows the contents keep the height of the view, 968, which leaves both scroll limits
    // at 0.
    EXPECT_EQ(log->Contents()->sizeDelta().y, 968);
    EXPECT_EQ(log->minScrollValue, 0);
    EXPECT_EQ(log->maxScrollValue, 0);

    // B during the fade-in does nothing.
    Step(0, Common::Pad::BUTTON_B);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(log->ScrollbarHandle()->parent()->activeSelf()) << "the contents fit";
    // The step above has already used one frame of the fade, so this counts only the rest of it.
    const int frames = FramesUntilEnabled();
    EXPECT_GE(frames, 10);
    EXPECT_LE(frames, 12);
    EXPECT_EQ(log->Alpha(), 1);

    Step(0, Common::Pad::BUTTON_B);
    // "closing" is reported in the very step that takes the button, "closed" only after the
    // fade-out, for which 20 frames are ample.
    EXPECT_EQ(events, std::vector<std::string>{"closing"});
    EXPECT_FALSE(log->IsEnabled());
    Frames(20);
    EXPECT_EQ(events, (std::vector<std::string>{"closing", "closed"}));
    EXPECT_EQ(log->Alpha(), 0);
}

TEST_F(TextLogTest, PagesShowNewestAtTheBottomWithTheirSpeakers) {
    // A page takes its own lines and one blank closing line, so these three give 3 + 2 + 3 = 8
    // entries.
    Page("探偵", {"first page, line one", "%C1red%C0 line two"});
    Page("", {"second page"});
    Page("Mio", {"third page one", "third page two"});
    Open();
    // 2 + 1 + 1 + 2 + 1 + 2 + 1 entries, blank closing lines included.
    EXPECT_EQ(log->NumLines(), 8);
    // Eight rows of 36 are only 288 high, so the contents keep the view's height and the rows
    // stack up from its lower edge.
    const float H = 968;
    // c = 0 is the newest entry: the third page's blank line, at the bottom.
    EXPECT_EQ(LineY(0), -H / 2 + 18);
    EXPECT_EQ(LineCtrl(0)->MainText(), "\n");
    EXPECT_EQ(LineCtrl(1)->MainText(), "third page two\n");
    EXPECT_EQ(LineCtrl(2)->MainText(), "third page one\n");
    EXPECT_EQ(LineCtrl(4)->MainText(), "second page\n");
    // The colour codes become rich text tags: %C1 opens red and %C0 closes it.
    EXPECT_EQ(LineCtrl(6)->MainText(), "<color=#FF0000FF>red</color> line two\n");
    EXPECT_EQ(LineCtrl(7)->MainText(), "first page, line one\n");
    // Row centres are 36 apart: -484 + 18 + 252 = -214 for the oldest of the eight.
    EXPECT_EQ(LineY(7), -H / 2 + 18 + 36 * 7);
    EXPECT_EQ(LineCtrl(8)->MainText(), "");

    // Name plates by ring slot, beside each page's first line.
    EXPECT_EQ(Plate(2)->text(), "Mio");
    // The plate's x is -(1536 - 290) / 2 = -623, and its y is that of row 2, the first line of the
    // third page.
    EXPECT_EQ(platform::RectTransform::Of(Plate(2)->gameObject())->anchoredPosition(),
              (platform::Vec2{-(1536 - 290) / 2.0f, LineY(2)}));
    // A page without a speaker gets a single space, which tells it apart from a slot not in use,
    // whose plate is empty as slot 3 below.
    EXPECT_EQ(Plate(1)->text(), " ");
    EXPECT_EQ(Plate(0)->text(), "探偵");
    EXPECT_EQ(platform::RectTransform::Of(Plate(0)->gameObject())->anchoredPosition().y, LineY(7));
    EXPECT_EQ(Plate(3)->text(), "");
}

// Pages go round 64 slots, and the one being written takes a slot, which leaves 63 to show. After
// pages 0 to 69 the open page is in slot 70 - 64 = 6, the newest closed one in slot 5 and the
// oldest still held, page 7, in slot 7.
TEST_F(TextLogTest, AFullRingShowsTheLast63ClosedPages) {
    for (int p = 0; p < 70; ++p) Page("P" + std::to_string(p), {"page " + std::to_string(p)});
    game.textLog.AddLine(0, Line("being written"));
    Open();
    EXPECT_EQ(log->NumLines(), 63 * 2);
    EXPECT_EQ(LineCtrl(1)->MainText(), "page 69\n");
    // The highest row is the first line of the oldest page: 63 * 2 - 1 = 125.
    EXPECT_EQ(LineCtrl(63 * 2 - 1)->MainText(), "page 7\n");
    EXPECT_EQ(Plate(6)->text(), "");
    EXPECT_EQ(Plate(5)->text(), "P69");
    EXPECT_EQ(Plate(7)->text(), "P7");
    for (int c = 0; c < 63 * 2; ++c) EXPECT_NE(LineCtrl(c)->MainText(), "being written\n");
    // 126 rows of 36 make 4536, so the upper scroll limit is (4536 - 968) / 2 = 1784. The log
    // opens there, at its newest line.
    const float H = 63 * 2 * 36;
    EXPECT_EQ(log->Contents()->sizeDelta().y, H);
    EXPECT_EQ(log->maxScrollValue, (H - 968) / 2);
    EXPECT_EQ(log->ContentsY(), log->maxScrollValue);
}

// The first name has seven characters and keeps its size; the second has nine and is fitted to the
// plate, between sizes 10 and 36.
TEST_F(TextLogTest, LongSpeakerNamesShrinkToTheirPlate) {
    Page("七文字の名前だ", {"a"});
    Page("八文字の長い名前だ", {"b"});
    Open();
    EXPECT_FALSE(Plate(0)->resizeTextForBestFit());
    EXPECT_TRUE(Plate(1)->resizeTextForBestFit());
    EXPECT_EQ(Plate(1)->resizeTextMaxSize(), 36);
    EXPECT_EQ(Plate(1)->resizeTextMinSize(), 10);
}

// 40 pages of three rows are 4320 high, a scroll range of 3352, so the runs that measure speed
// stay clear of the ends.
TEST_F(TextLogTest, ScrollingAcceleratesStopsAndClamps) {
    for (int p = 0; p < 40; ++p) Page("", {"line a", "line b"});
    Open();
    FramesUntilEnabled();
    const float top = log->maxScrollValue;
    float y = log->ContentsY();
    std::vector<float> moved;
    // Records the distance of each step, since the speed itself changes by 0.5 a step while the
    // button is held.
    for (int i = 0; i < 4; ++i) {
        Step(Common::Pad::BUTTON_UP);
        moved.push_back(log->ContentsY() - y);
        y = log->ContentsY();
    }
    EXPECT_EQ(moved, (std::vector<float>{-0.5f, -1.0f, -1.5f, -2.0f}));
    for (int i = 0; i < 40; ++i) Step(Common::Pad::BUTTON_UP);
    // The speed reaches 15 at the 30th step in a row (30 * 0.5) and must go no further in the 14
    // that follow.
    EXPECT_EQ(log->ay, -15);
    // Released: stops at once; reversed: starts again from 0.5.
    y = log->ContentsY();
    Step(0);
    EXPECT_EQ(log->ContentsY(), y);
    EXPECT_EQ(log->ay, 0);
    Step(Common::Pad::BUTTON_UP);
    Step(Common::Pad::BUTTON_DOWN);
    // Reversing drops the old speed first: going on from -0.5 would give 0 here.
    EXPECT_EQ(log->ay, 0.5f);
    // Holding both: -0.5 then +0.5 in one frame.
    Step(0);
    y = log->ContentsY();
    Step(Common::Pad::BUTTON_UP | Common::Pad::BUTTON_DOWN);
    EXPECT_EQ(log->ContentsY(), y);
    // Clamped at both ends.
    for (int i = 0; i < 400; ++i) Step(Common::Pad::BUTTON_DOWN);
    // The whole range takes about 238 steps at this acceleration, so 400 are sure to run into the
    // limit.
    EXPECT_EQ(log->ContentsY(), top);
    for (int i = 0; i < 400; ++i) Step(Common::Pad::BUTTON_UP);
    EXPECT_EQ(log->ContentsY(), log->minScrollValue);
    // The wheel scrolls too.
    Frames(1);
    // The masks keep their last value and Step sets the wheel to 0, so this frame is put together
    // by hand.
    Pad().hold = 0;
    Pad().y = -1;
    log->Exec();
    EXPECT_EQ(log->ay, 0.5f);
}

// The view is 968 high and rows 36: at rest the row at its top would be
// cut, and while scrolling rows at both edges. Exactly the rows wholly
// inside are shown, with their name plates, at every scroll position.
TEST_F(TextLogTest, OnlyWholeRowsShowAtEveryScrollPosition) {
    for (int p = 0; p < 40; ++p) Page(p % 2 ? "探偵" : "Mio", {"line a", "line b"});
    Open();
    FramesUntilEnabled();
    // Works out from the scroll position which rows lie wholly inside the view and compares that
    // with what is active. The frame run first lets the window bring its rows up to date with the
    // latest scroll.
    auto check = [this](const char* where) {
        SCOPED_TRACE(where);
        Frames(1);
        const float y = log->ContentsY();
        int shown = 0;
        for (int c = 0; c < log->NumLines(); ++c) {
            const float mid = y + LineY(c);
            // Half a row is 18 and half the view 484; the extra 0.5 absorbs rounding at the edges.
            const bool inside = mid + 18 <= 484.5f && mid - 18 >= -484.5f;
            EXPECT_EQ(LineCtrl(c)->gameObject()->activeSelf(), inside) << "line " << c << " at " << mid;
            shown += inside;
        }
        // 968 / 36 is 26.9, so 26 whole rows fit, or 25 when the scroll position cuts one at each
        // edge.
        EXPECT_GE(shown, 25);
        for (int slot = 0; slot < 40; ++slot) {
            platform::Text* plate = Plate(slot);
            const float mid = y + platform::RectTransform::Of(plate->gameObject())->anchoredPosition().y;
            if (mid + 18 > 484.5f || mid - 18 < -484.5f) {
                EXPECT_FALSE(plate->gameObject()->activeSelf()) << "plate " << slot << " at " << mid;
            }
        }
    };
    check("at rest, newest line at the bottom");
    // Row 26 spans 936 to 972 above the lower edge, 4 more than the view holds.
    EXPECT_FALSE(LineCtrl(26)->gameObject()->activeSelf()) << "the 27th row from the bottom is cut at rest";
    // Seven steps move 0.5 + 1 + ... + 3.5 = 14 pixels, less than one row, so rows are cut at
    // other places than at rest.
    for (int i = 0; i < 7; ++i) Step(Common::Pad::BUTTON_UP);
    check("between rows");
    for (int i = 0; i < 20; ++i) Step(Common::Pad::BUTTON_UP);
    check("further up");
    for (int i = 0; i < 400; ++i) Step(Common::Pad::BUTTON_UP);
    check("at the oldest line");
    // Closing brings every line back for the next opening.
    log->Cancel();
    Frames(20);
    for (int c = 0; c < 80; ++c) EXPECT_TRUE(LineCtrl(c)->gameObject()->activeSelf()) << c;
}

TEST_F(TextLogTest, GuideShiftsTheWindowAndClosingClearsTheLines) {
    Common::PlayerPrefsWrapper::SetInt("guide", 1);
    Page("A", {"x"});
    Open();
    // The control-hint setting lifts the window by 27, and the close button moves with it from 460
    // to 487.
    EXPECT_EQ(platform::RectTransform::Of(log->mainObject.Get())->anchoredPosition(), (platform::Vec2{0, 27}));
    EXPECT_EQ(platform::RectTransform::Of(log->buttonClose.Get())->anchoredPosition(), (platform::Vec2{740, 487}));
    FramesUntilEnabled();
    log->OnClickBack();
    Frames(20);
    EXPECT_EQ(LineCtrl(1)->MainText(), "");
    EXPECT_EQ(Plate(0)->text(), "");
    // A flag code shows the value at the time of opening.
    Page("", {"value %F3"});
    // Set after the page was logged, so the logged text must still hold the code and not a value.
    game.SetUFlag(3, 42);
    Open();
    EXPECT_EQ(LineCtrl(1)->MainText(), "value 42\n");
}

TEST_F(TextLogTest, CloseButtonAndDraggingByPointer) {
    for (int p = 0; p < 40; ++p) Page("", {"line a", "line b"});
    Open();
    platform::EventSystem* es = platform::EventSystem::Ensure();
    // A press and a release at one point, as two pointer calls; the drag below puts calls with
    // neither flag set between them.
    auto click = [es](platform::Vec2 at) {
        es->ProcessPointer(-1, at, true, false, true);
        es->ProcessPointer(-1, at, false, true, true);
    };
    // Pointer positions are screen pixels with y down, so the button at (740, 460) from the centre
    // is at (1700, 80).
    const platform::Vec2 close{960 + 740, 540 - 460};
    // Before the fade-in has ended the window lets the pointer through.
    click(close);
    EXPECT_TRUE(events.empty());
    FramesUntilEnabled();

    // Dragging down moves the contents down, showing older lines.
    const float y0 = log->ContentsY();
    es->ProcessPointer(-1, {960, 400}, true, false, true);
    // Moves 200 pixels down in ten parts. The check below asks for over 100, which leaves room for
    // a drag threshold.
    for (int i = 1; i <= 10; ++i) es->ProcessPointer(-1, {960, 400.0f + 20 * i}, false, false, true);
    es->ProcessPointer(-1, {960, 600}, false, true, true);
    Frames(1);
    EXPECT_LT(log->ContentsY(), y0 - 100);
    EXPECT_GE(log->ContentsY(), log->minScrollValue);

    click(close);
    EXPECT_EQ(events, std::vector<std::string>{"closing"});
}

// The open log drawn: text and plates inside the backdrop.
TEST_F(TextLogTest, DrawsTheOpenLog) {
    // 12 pages make 36 rows, 1296 high, so the view is full and text is certain to stand near its
    // lower edge.
    for (int p = 0; p < 12; ++p)
        Page(p % 2 ? "探偵" : "Mio",
             {"Page " + std::to_string(p) + ": the clock in the hall stopped.", "%C2A yellow clue%C0 was left."});
    Open();
    FramesUntilEnabled();
    Frames(1);
    auto* r = platform::FrameRenderer::Installed();
    ASSERT_TRUE(r);
    r->Render();
    r->SaveScreenshot(std::string(ADV_BUILD_DIR) + "/text_log_test.png");
    HeadlessGraphics::Snapshot();
    // Text on the right of the plates, near the bottom of the viewport.
    EXPECT_GT(HeadlessGraphics::CountBright(480, 900, 1400, 1010, 200), 300);
    // Nothing outside the viewport's width is drawn bright but the close button.
    EXPECT_EQ(HeadlessGraphics::CountBright(0, 100, 150, 1000, 200), 0);
}

} // namespace
} // namespace Adv
