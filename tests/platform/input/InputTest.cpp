/*
 * Feeds made-up device events into the input state and checks what the game would read from it.
 * The Inject calls change the state at once, the getters read it, and BeginFrame starts the next
 * frame, which ends key edges, clears the scroll delta and ages touches. That state is static and
 * shared by all tests here, so the order of calls within a frame matters and each fixture test
 * starts from a reset. The last test covers the key name table, which needs no input state.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace platform;

namespace {

class InputTest : public ::testing::Test {
protected:
    // Reset on both sides keeps a key or axis left on by one test out of the next, and out of
    // tests elsewhere in the same process.
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

// BeginFrame has to come before the injection: called after it, it would already end the edge. In
// the second frame nothing is injected, yet the key stays held, because only the edge expires and
// not the level.
TEST_F(InputTest, KeyEdgesLastOneFrame) {
    Input::BeginFrame();
    Input::InjectKey(KeyCode::Return, true);
    EXPECT_TRUE(Input::GetKey(KeyCode::Return));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Return));

    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKey(KeyCode::Return));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));

    Input::BeginFrame();
    Input::InjectKey(KeyCode::Return, false);
    EXPECT_FALSE(Input::GetKey(KeyCode::Return));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Return));

    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Return));
}

// The level ends as up, so a game that looked at GetKey alone would miss the tap; the two edges
// are recorded separately and both last until the next frame.
TEST_F(InputTest, PressAndReleaseInOneFrameAreBothSeen) {
    Input::BeginFrame();
    Input::InjectKey(KeyCode::Space, true);
    Input::InjectKey(KeyCode::Space, false);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
}

// Button A stands in for Return, so the two sources share one key. Letting go of the first gives
// no up edge; that comes with the last release, in the third frame.
TEST_F(InputTest, AKeyHeldByTwoSourcesGoesUpWhenBothLetGo) {
    Input::BeginFrame();
    Input::InjectKey(KeyCode::Return, true);
    Input::InjectControllerButton(ControllerButton::A, true);
    Input::BeginFrame();
    Input::InjectKey(KeyCode::Return, false);
    EXPECT_TRUE(Input::GetKey(KeyCode::Return));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Return));
    Input::BeginFrame();
    Input::InjectControllerButton(ControllerButton::A, false);
    EXPECT_FALSE(Input::GetKey(KeyCode::Return));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Return));
}

TEST_F(InputTest, ControllerButtonsStandInForKeys) {
    struct Case {
        ControllerButton button;
        KeyCode key;
    };
    for (Case c : {Case{ControllerButton::A, KeyCode::Return}, Case{ControllerButton::B, KeyCode::Escape},
                   Case{ControllerButton::X, KeyCode::X}, Case{ControllerButton::Y, KeyCode::Y},
                   Case{ControllerButton::LeftShoulder, KeyCode::L}, Case{ControllerButton::RightShoulder, KeyCode::R},
                   Case{ControllerButton::Start, KeyCode::F1}, Case{ControllerButton::Back, KeyCode::Backspace}}) {
        // Without the reset, the buttons of earlier cases would still be held in this one.
        Input::Reset();
        // Pad 3 is used without being announced first: a button event is enough for a controller
        // to count.
        Input::InjectControllerButton(c.button, true, 3);
        EXPECT_TRUE(Input::GetKeyDown(c.key)) << static_cast<int>(c.key);
    }
}

// The threshold is exclusive: 0.5 leaves the key up and 0.6 presses it. No BeginFrame is needed
// between the steps, as the level follows each injected value at once.
TEST_F(InputTest, TriggersPressControlKeysBeyondHalfWay) {
    Input::InjectControllerAxis(ControllerAxis::TriggerLeft, 0.5f);
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftControl));
    Input::InjectControllerAxis(ControllerAxis::TriggerLeft, 0.6f);
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftControl));
    Input::InjectControllerAxis(ControllerAxis::TriggerRight, 1.0f);
    EXPECT_TRUE(Input::GetKey(KeyCode::RightControl));
}

TEST_F(InputTest, UnpluggedControllerReleasesWhatItHeld) {
    Input::InjectControllerButton(ControllerButton::B, true, 7);
    Input::InjectControllerAxis(ControllerAxis::LeftX, 1.0f, 7);
    // Moves the press into an earlier frame, so the up edge checked below can come only from the
    // removal.
    Input::BeginFrame();
    // The id must match the one the events carried. Removal acts like a release: the key gets its
    // up edge in this frame and the stick stops counting towards the axis.
    Input::RemoveController(7);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

// The source with the largest magnitude wins, sign kept; sources are not summed. Left arrow (-1)
// with the stick at 0.5 gives -1, where a sum would give -0.5.
TEST_F(InputTest, AxesTakeTheStrongestSource) {
    struct Case {
        const char* what;
        KeyCode key;                // KeyCode::None for no key
        ControllerAxis stick;
        // Raw device value, where y grows downwards while the Vertical axis grows upwards: -0.5 on
        // LeftY reads as 0.5. Values inside the dead zone, such as 0.15, read as 0; beyond it they
        // pass unscaled, so 0.31 stays 0.31.
        float stickValue;
        ControllerButton dpad;      // Count for none
        const char* axis;
        float expected;
    };
    const Case cases[] = {
        {"right arrow", KeyCode::RightArrow, ControllerAxis::LeftX, 0, ControllerButton::Count, "Horizontal", 1},
        {"left arrow", KeyCode::LeftArrow, ControllerAxis::LeftX, 0, ControllerButton::Count, "Horizontal", -1},
        {"up arrow is +", KeyCode::UpArrow, ControllerAxis::LeftY, 0, ControllerButton::Count, "Vertical", 1},
        {"stick raw value", KeyCode::None, ControllerAxis::LeftX, 0.31f, ControllerButton::Count, "Horizontal", 0.31f},
        {"stick dead zone", KeyCode::None, ControllerAxis::LeftX, 0.15f, ControllerButton::Count, "Horizontal", 0},
        {"stick up (y down +)", KeyCode::None, ControllerAxis::LeftY, -0.5f, ControllerButton::Count, "Vertical", 0.5f},
        {"d-pad", KeyCode::None, ControllerAxis::LeftX, 0, ControllerButton::DpadLeft, "Horizontal", -1},
        {"d-pad down", KeyCode::None, ControllerAxis::LeftY, 0, ControllerButton::DpadDown, "Vertical", -1},
        {"key beats weak stick", KeyCode::LeftArrow, ControllerAxis::LeftX, 0.5f, ControllerButton::Count, "Horizontal", -1},
        {"stick over range clamps", KeyCode::None, ControllerAxis::LeftX, 1.5f, ControllerButton::Count, "Horizontal", 1},
    };
    for (const Case& c : cases) {
        Input::Reset();
        if (c.key != KeyCode::None) Input::InjectKey(c.key, true);
        Input::InjectControllerAxis(c.stick, c.stickValue);
        if (c.dpad != ControllerButton::Count) Input::InjectControllerButton(c.dpad, true);
        EXPECT_FLOAT_EQ(Input::GetAxis(c.axis), c.expected) << c.what;
    }
    // An axis name that is not known reads as 0 and is no error.
    EXPECT_EQ(Input::GetAxis("Fire1"), 0.0f);
}

// The raw notches stay with their frame; the wheel axis holds its
// direction for WHEEL_FRAMES_PER_NOTCH frames per notch, notches add up to
// a limit, a turn the other way starts afresh, and a bad value is dropped.
TEST_F(InputTest, ScrollWheelHoldsItsAxisForAWhilePerNotch) {
    const int perNotch = static_cast<int>(Input::WHEEL_FRAMES_PER_NOTCH);
    // Counts the frames, the current one included, in which the axis equals the sign exactly; the
    // axis is 1 or -1 however many notches are pending. The bound of 1000 stops a stuck axis from
    // hanging the test, so WHEEL_FRAMES_LIMIT must not exceed it.
    auto framesHeld = [](float sign) {
        int n = 0;
        while (Input::GetAxis("Mouse ScrollWheel") == sign && n < 1000) {
            ++n;
            Input::BeginFrame();
        }
        return n;
    };
    Input::BeginFrame();
    Input::InjectScroll({0, 1});
    Input::InjectScroll({0, 2});
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 3);
    EXPECT_EQ(framesHeld(1), 3 * perNotch);
    EXPECT_EQ(Input::mouseScrollDelta().y, 0);
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0);

    Input::InjectScroll({0, 1});
    for (int i = 0; i < 3; ++i) Input::BeginFrame();
    // Three frames of the upward notch are used up here. The half notch down discards the rest
    // instead of subtracting from it, so the axis is held for half a notch's frames.
    Input::InjectScroll({0, -0.5f});
    EXPECT_EQ(framesHeld(-1), perNotch / 2);

    Input::InjectScroll({0, 1000});
    EXPECT_EQ(framesHeld(1), static_cast<int>(Input::WHEEL_FRAMES_LIMIT));
    // By now the wheel has run out, so anything other than 0 below would come from one of these
    // two values.
    Input::InjectScroll({0, std::nanf("")});
    Input::InjectScroll({std::numeric_limits<float>::infinity(), 0});
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0);
    EXPECT_EQ(Input::mouseScrollDelta().x, 0);
}

TEST_F(InputTest, MouseButtonsAreKeyCodes) {
    Input::InjectMouseButton(1, true);
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse1));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // Works in the other direction too: a mouse button injected as a key is read back as button 0.
    Input::InjectKey(KeyCode::Mouse0, true);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(-1));
    EXPECT_FALSE(Input::GetMouseButton(99));
    Input::InjectMouseButton(99, true); // ignored, not out of bounds
}

TEST_F(InputTest, TouchPhasesAcrossFrames) {
    Input::BeginFrame();
    Input::InjectTouch(5, TouchPhase::Began, {10, 20});
    Input::InjectTouch(5, TouchPhase::Moved, {11, 21});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Began); // moved in its first frame is still a begin
    // The phase stays Began, but the position already follows the move.
    EXPECT_FLOAT_EQ(Input::touches()[0].position.x, 11);

    Input::BeginFrame();
    // A finger that sends nothing in a frame becomes Stationary, whatever its phase was before.
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Stationary);
    Input::InjectTouch(5, TouchPhase::Moved, {30, 40});
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Moved);

    Input::BeginFrame();
    Input::InjectTouch(5, TouchPhase::Ended, {30, 40});
    // An ended touch stays listed for the rest of its frame, so the game can see it end; the next
    // BeginFrame removes it.
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Ended);
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);

    // A finger first seen moving begins.
    Input::InjectTouch(9, TouchPhase::Moved, {1, 1});
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Began);
}

TEST_F(InputTest, OutOfRangeKeysAreIgnored) {
    Input::InjectKey(static_cast<KeyCode>(-4), true);
    Input::InjectKey(static_cast<KeyCode>(100000), true);
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(100000)));
    // A NaN must not reach the axis, where comparing magnitudes with it would be false every time.
    Input::InjectControllerAxis(ControllerAxis::LeftX, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

// Lookup ignores case, as "space" and "ESCAPE" show, and gives None for unknown or empty names.
TEST(KeyCodeNames, ByNameAndBack) {
    struct Case {
        const char* name;
        KeyCode code;
    };
    for (Case c : {Case{"Return", KeyCode::Return}, Case{"space", KeyCode::Space}, Case{"ESCAPE", KeyCode::Escape},
                   Case{"a", KeyCode::A}, Case{"Z", KeyCode::Z}, Case{"7", KeyCode::Alpha7},
                   Case{"DownArrow", KeyCode::DownArrow}, Case{"F9", KeyCode::F9}, Case{"F12", KeyCode::F12},
                   Case{"LeftControl", KeyCode::LeftControl}, Case{"Mouse1", KeyCode::Mouse1},
                   Case{"nonsense", KeyCode::None}, Case{"", KeyCode::None}}) {
        EXPECT_EQ(KeyCodeFromName(c.name), c.code) << c.name;
    }
    // The documented codes the game's tables use.
    EXPECT_EQ(static_cast<int>(KeyCode::UpArrow), 273);
    EXPECT_EQ(static_cast<int>(KeyCode::LeftArrow), 276);
    EXPECT_EQ(static_cast<int>(KeyCode::F1), 282);
    // Eight past F1, as an unbroken run gives: 282 + 8 = 290.
    EXPECT_EQ(static_cast<int>(KeyCode::F9), 290);
    EXPECT_EQ(static_cast<int>(KeyCode::LeftControl), 306);
    EXPECT_EQ(static_cast<int>(KeyCode::Mouse1), 324);
    EXPECT_EQ(KeyCodeName(KeyCode::Return), "Return");
    EXPECT_EQ(KeyCodeName(KeyCode::Q), "q");
    // The name handed out must be one the lookup accepts, or a stored name could not be read back.
    EXPECT_EQ(KeyCodeFromName(KeyCodeName(KeyCode::F10)), KeyCode::F10);
}

} // namespace
