/*
 * Checks the text script that feeds input to a run: parsing it, then applying it frame by frame
 * and reading the result back from Input. Each simulated frame first begins a new Input frame and
 * then applies the script's steps for that frame number. Positions are written in layout units and
 * arrive in screen pixels, so the results depend on the current Screen size. Input and Screen are
 * shared state, which the fixture puts back after each test.
 */
#include "platform/app/InputScript.h"

#include "platform/app/Screen.h"
#include "platform/input/Input.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class InputScriptTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override {
        Input::Reset();
        Screen::SetSize(1920, 1080);
    }
    // BeginFrame comes first because it ends the previous frame's down, up and wheel states;
    // called after Apply, it would wipe out what the script has just sent.
    static void Frame(const InputScript& s, long long frame) {
        Input::BeginFrame();
        s.Apply(frame);
    }
};

TEST_F(InputScriptTest, PressAndReleaseAtTheirFrames) {
    // Key names are taken in either case, and comments and blank lines are skipped.
    auto r = InputScript::Parse("# a comment\n\n2 press Return\n4 release return  # trailing comment\n"
                                "3 press PadB\n5 release PadB\n");
    ASSERT_TRUE(r.ok) << r.error;
    Frame(r.script, 1);
    EXPECT_FALSE(Input::GetKey(KeyCode::Return));
    Frame(r.script, 2);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    Frame(r.script, 3);
    EXPECT_TRUE(Input::GetKey(KeyCode::Return));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)); // the controller's B
    Frame(r.script, 4);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Return));
    Frame(r.script, 5);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    // The highest frame that any step reaches, here the release of PadB.
    EXPECT_EQ(r.script.lastFrame(), 5);
}

TEST_F(InputScriptTest, TapGoesThroughTheLetterBox) {
    // A 4:3 window of 1024 x 768: scale 1024/1920, bars of 96 px above and below.
    Screen::SetSize(1024, 768);
    // 960 * 1024 / 1920 = 512 across; 540 * 1024 / 1920 = 288, plus the 96 px bar, is 384 down.
    auto r = InputScript::Parse("10 tap 960 540\n");
    ASSERT_TRUE(r.ok) << r.error;
    Frame(r.script, 10);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 512);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 384);
    // A tap takes two frames: down on its own frame, up on the next.
    Frame(r.script, 11);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    // The layout's origin is the corner of the picture, not of the window, so it lands just below
    // the upper bar.
    auto corner = InputScript::Parse("1 tap 0 0\n");
    Frame(corner.script, 1);
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 0);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 96);
}

TEST_F(InputScriptTest, DragMovesInStepsAndReleasesAtTheEnd) {
    // Four steps from (100, 100) to (500, 300) move 100 across and 50 down each: frame 6 is at
    // (200, 150), and frame 9 = 5 + 4 reaches the end and releases. Layout and screen numbers
    // agree here because the screen has the layout's own size.
    auto r = InputScript::Parse("5 drag 100 100 500 300 4\n");
    ASSERT_TRUE(r.ok) << r.error;
    Frame(r.script, 5);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 100);
    Frame(r.script, 6);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 200);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 150);
    Frame(r.script, 7);
    Frame(r.script, 8);
    Frame(r.script, 9);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 500);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 300);

    // Without a step count the default applies, counted from the starting frame.
    auto d = InputScript::Parse("1 drag 0 0 10 0\n");
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.script.lastFrame(), 1 + InputScript::DEFAULT_DRAG_FRAMES);
}

TEST_F(InputScriptTest, ScrollTurnsTheWheelForOneFrame) {
    auto r = InputScript::Parse("3 scroll -1.5\n");
    ASSERT_TRUE(r.ok);
    Frame(r.script, 3);
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, -1.5f);
    Frame(r.script, 4);
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 0);
}

// A touch is a finger, not the mouse: it goes down where it is and up on
// the next frame, and the mouse button stays up.
TEST_F(InputScriptTest, TouchIsAFingerForOneFrame) {
    auto r = InputScript::Parse("5 touch 960 540\n");
    ASSERT_TRUE(r.ok) << r.error;
    Frame(r.script, 5);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(Input::touches()[0].position.x, 960);
    EXPECT_FLOAT_EQ(Input::touches()[0].position.y, 540);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    // The lifted finger is still listed for this one frame, as Ended, so that its release can be
    // seen; on frame 7 it is gone.
    Frame(r.script, 6);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Ended);
    Frame(r.script, 7);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(r.script.lastFrame(), 6);
}

TEST_F(InputScriptTest, BadLinesNameTheirLine) {
    struct Case {
        const char* text;
        const char* lineTag;
    };
    const Case cases[] = {
        {"press Return\n", "line 1"},
        {"1 press Return\n0 press Return\n", "line 2"},
        {"-1 tap 1 1\n", "line 1"},
        {"1\n", "line 1"},
        {"1 press\n", "line 1"},
        {"1 press Hyper\n", "line 1"},
        {"1 hold Return\n", "line 1"},
        {"1 tap 1\n", "line 1"},
        {"1 tap x y\n", "line 1"},
        {"1 tap nan 2\n", "line 1"},
        {"1 tap 1 2 3\n", "line 1"},
        {"1 touch 1\n", "line 1"},
        {"\n\n1 drag 1 2 3 4 0\n", "line 3"},
        {"1 drag 1 2 3 4 99999999\n", "line 1"},
        {"1 scroll\n", "line 1"},
        {"1x press a\n", "line 1"},
        {"1 window\n", "line 1"},
        {"1 window close\n", "line 1"},
        {"1 window exposed now\n", "line 1"},
    };
    for (const Case& c : cases) {
        auto r = InputScript::Parse(c.text);
        EXPECT_FALSE(r.ok) << c.text;
        // rfind from position 0 can match only at the start, so the message must begin with the
        // line.
        EXPECT_EQ(r.error.rfind(c.lineTag, 0), 0u) << c.text << " -> " << r.error;
        // One bad line discards the whole script: the valid first line of the second case is not
        // kept either.
        EXPECT_TRUE(r.script.empty());
    }
    auto missing = InputScript::Load("/nonexistent/script.txt");
    EXPECT_FALSE(missing.ok);
}

} // namespace
