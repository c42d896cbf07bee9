/*
 * Drives the pad with injected input, one frame at a time, and checks the button masks it gives
 * for held, newly pressed, released and repeating buttons. A step begins an input frame, injects
 * the changes and then runs the scene's update, in which the pad turns them into its status. The
 * touch panel goes another way: its test writes the touch into the pad's own panel status and
 * reads the result from the same place. Scene and input are reset around each test, so frame
 * counts start afresh.
 */
#include "common/input/Pad.h"

#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using Common::Pad;
using platform::ControllerAxis;
using platform::Input;
using platform::KeyCode;
using platform::SceneManager;

namespace {

class PadTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Instance().Reset();
        Input::Reset();
        // Fetched after the resets, so that the pointer belongs to the scene this test runs in and
        // not to one just cleared.
        pad = Pad::Instance();
    }
    void TearDown() override {
        SceneManager::Instance().Reset();
        Input::Reset();
    }

    // One frame: this frame's input changes, then the frame's updates.
    void Step(const std::function<void()>& input = {}) {
        // The input frame begins before the changes are injected, so that a press or release
        // counts for the frame about to be updated.
        Input::BeginFrame();
        if (input) input();
        SceneManager::Instance().Frame(1.0f / 60.0f);
    }
    const Common::PadStatus& st() { return pad->GetPadStatus(); }
    uint32_t repeat() { return pad->GetPadRepeat().repeat; }

    Pad* pad = nullptr;
};

TEST_F(PadTest, MaskConstants) {
    // Each of these four masks has two bits set and is twice the one before: 2112 is 2048 + 64,
    // and 4224 is 4096 + 128.
    EXPECT_EQ(Pad::BUTTON_VIRTUAL_LEFT, 2112u);
    EXPECT_EQ(Pad::BUTTON_VIRTUAL_UP, 4224u);
    EXPECT_EQ(Pad::BUTTON_VIRTUAL_RIGHT, 8448u);
    EXPECT_EQ(Pad::BUTTON_VIRTUAL_DOWN, 16896u);
    EXPECT_EQ(Pad::BUTTON_ZR, 2097152u);
}

TEST_F(PadTest, KeysGiveTheirMasks) {
    struct Case {
        KeyCode key;
        uint32_t mask;
    };
    const Case cases[] = {
        {KeyCode::Return, Pad::BUTTON_A},     {KeyCode::Space, Pad::BUTTON_A},
        {KeyCode::Escape, Pad::BUTTON_B},     {KeyCode::Backspace, Pad::BUTTON_B},
        {KeyCode::Mouse1, Pad::BUTTON_B},     {KeyCode::X, Pad::BUTTON_X},
        {KeyCode::Y, Pad::BUTTON_Y},          {KeyCode::L, Pad::BUTTON_L},
        {KeyCode::R, Pad::BUTTON_R},          {KeyCode::F1, Pad::BUTTON_START},
        {KeyCode::F9, Pad::BUTTON_DEBUG},     {KeyCode::LeftControl, Pad::BUTTON_ZL},
        {KeyCode::RightControl, Pad::BUTTON_ZR},
        // Arrows give their bit both as keys and through the direction axes.
        {KeyCode::LeftArrow, Pad::BUTTON_LEFT}, {KeyCode::UpArrow, Pad::BUTTON_UP},
        {KeyCode::RightArrow, Pad::BUTTON_RIGHT}, {KeyCode::DownArrow, Pad::BUTTON_DOWN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        Step([&] { Input::InjectKey(c.key, true); });
        // The press shows in trigger for one frame only, while hold lasts until the key goes up.
        // In the frame of the release, hold is already 0.
        EXPECT_EQ(st().trigger, c.mask);
        EXPECT_EQ(st().hold, c.mask);
        EXPECT_EQ(st().release, 0u);
        Step();
        EXPECT_EQ(st().trigger, 0u);
        EXPECT_EQ(st().hold, c.mask);
        Step([&] { Input::InjectKey(c.key, false); });
        EXPECT_EQ(st().release, c.mask);
        EXPECT_EQ(st().hold, 0u);
        Step();
    }
}

TEST_F(PadTest, ControllerAAndBArriveAsDecideAndBack) {
    Step([] { Input::InjectControllerButton(platform::ControllerButton::A, true); });
    EXPECT_EQ(st().trigger, Pad::BUTTON_A);
    // One button goes up and another down in the same frame; both changes must be reported in that
    // frame, each in its own mask.
    Step([] {
        Input::InjectControllerButton(platform::ControllerButton::A, false);
        Input::InjectControllerButton(platform::ControllerButton::B, true);
    });
    EXPECT_EQ(st().trigger, Pad::BUTTON_B);
    EXPECT_EQ(st().release, Pad::BUTTON_A);
}

TEST_F(PadTest, TwoKeysOfOneButtonGiveItOnce) {
    Step([] {
        Input::InjectKey(KeyCode::Return, true);
        Input::InjectKey(KeyCode::Space, true);
    });
    // The two keys' masks must be joined bit by bit. Added together, two equal bits would turn
    // into the next bit up.
    EXPECT_EQ(st().hold, Pad::BUTTON_A);
    EXPECT_EQ(st().trigger, Pad::BUTTON_A);
}

TEST_F(PadTest, HeldDownRepeatsOnFrames1_21_26_31) {
    std::vector<int> repeatFrames;
    for (int frame = 1; frame <= 40; ++frame) {
        Step([&] {
            if (frame == 1) Input::InjectKey(KeyCode::DownArrow, true);
        });
        if (repeat() != 0) {
            EXPECT_EQ(repeat(), Pad::BUTTON_DOWN) << frame;
            repeatFrames.push_back(frame);
        }
    }
    // The first repeat comes with the press, the second 20 frames later and the rest every 5: 1, 1
    // + 20 = 21, then 26, 31 and 36. The next, 41, lies beyond the loop.
    EXPECT_EQ(repeatFrames, (std::vector<int>{1, 21, 26, 31, 36}));
}

// A tap shorter than a frame: the key goes down and up between two frames.
// It must still step a cursor once, so it counts as held for its frame.
TEST_F(PadTest, ATapWithinOneFrameIsHeldForThatFrameAndRepeatsOnce) {
    // One direction and one plain button, because a direction also arrives through the axes and
    // takes a second path to its bit.
    for (KeyCode key : {KeyCode::DownArrow, KeyCode::Return}) {
        SCOPED_TRACE(static_cast<int>(key));
        const uint32_t mask = key == KeyCode::DownArrow ? Pad::BUTTON_DOWN : Pad::BUTTON_A;
        Step([&] {
            Input::InjectKey(key, true);
            Input::InjectKey(key, false);
        });
        EXPECT_EQ(st().trigger, mask);
        EXPECT_EQ(st().hold, mask);
        // Hold and release are both set here, so a release does not mean that hold is already
        // clear.
        EXPECT_EQ(st().release, mask);
        EXPECT_EQ(repeat(), mask);
        Step();
        EXPECT_EQ(st().hold | st().trigger | repeat(), 0u);
    }
    // Two taps in a row each make their own repeat step.
    std::vector<int> steps;
    for (int frame = 1; frame <= 4; ++frame) {
        Step([&] {
            if (frame == 1 || frame == 3) {
                Input::InjectKey(KeyCode::DownArrow, true);
                Input::InjectKey(KeyCode::DownArrow, false);
            }
        });
        if (repeat()) steps.push_back(frame);
    }
    // The empty frame 2 ends the first hold, so the tap in frame 3 counts as a new press and
    // repeats at once instead of waiting 20 frames.
    EXPECT_EQ(steps, (std::vector<int>{1, 3}));
    // A d-pad tap within one frame gives its direction through the axis.
    Step([] {
        Input::InjectControllerButton(platform::ControllerButton::DpadDown, true);
        Input::InjectControllerButton(platform::ControllerButton::DpadDown, false);
    });
    EXPECT_EQ(st().trigger, Pad::BUTTON_DOWN);
    EXPECT_EQ(repeat(), Pad::BUTTON_DOWN);
    Step();
    EXPECT_EQ(st().hold | st().trigger | repeat(), 0u);
    // A direction that comes through the axis is reported as released in the frame after the tap,
    // whereas the keys above showed their release in the tap's own frame.
    EXPECT_EQ(st().release, Pad::BUTTON_DOWN);
}

TEST_F(PadTest, ASecondButtonRestartsTheRepeat) {
    Step([] { Input::InjectKey(KeyCode::DownArrow, true); });
    // The first press and these ten frames make 11, short of the repeat due on frame 21. The
    // repeat seen next can therefore only come from the new button.
    for (int i = 0; i < 10; ++i) Step();
    Step([] { Input::InjectKey(KeyCode::RightArrow, true); });
    // The repeat covers the whole held mask, Down and Right together, and not just the button that
    // was added.
    EXPECT_EQ(repeat(), 768u);
    EXPECT_EQ(pad->GetPadRepeat().count, 0);
    std::vector<int> later;
    // Frames are counted from the second press as frame 1, so the wait starts over in full: 1 + 20
    // = 21, then 26.
    for (int frame = 2; frame <= 26; ++frame) {
        Step();
        if (repeat()) later.push_back(frame);
    }
    EXPECT_EQ(later, (std::vector<int>{21, 26}));
    // Dropping one of the two is a new mask as well.
    Step([] { Input::InjectKey(KeyCode::RightArrow, false); });
    // Down was held all along, yet it repeats at once, because the count restarts whenever the
    // held mask changes.
    EXPECT_EQ(repeat(), Pad::BUTTON_DOWN);
}

TEST_F(PadTest, StickThresholdIsStrict) {
    struct Case {
        float x, y;
        uint32_t bits;
    };
    // Exactly 0.3 gives nothing and 0.31 gives the direction, on either side of the centre. The
    // two axes are judged separately, so a diagonal sets two bits.
    const Case cases[] = {
        {0.3f, 0, 0},
        {-0.3f, 0, 0},
        {0.31f, 0, Pad::BUTTON_RIGHT},
        {-0.31f, 0, Pad::BUTTON_LEFT},
        // Controllers report y down +; the pad's up is the axis's +.
        {0, -0.31f, Pad::BUTTON_UP},
        {0, 0.31f, Pad::BUTTON_DOWN},
        {0, -0.3f, 0},
        {0.5f, 0.5f, Pad::BUTTON_RIGHT | Pad::BUTTON_DOWN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        Step([&] {
            Input::InjectControllerAxis(ControllerAxis::LeftX, c.x);
            Input::InjectControllerAxis(ControllerAxis::LeftY, c.y);
        });
        EXPECT_EQ(st().hold, c.bits);
        EXPECT_EQ(st().trigger, c.bits);
        Step();
        EXPECT_EQ(st().hold, c.bits);
        EXPECT_EQ(st().trigger, 0u) << "pressed once only";
        // The stick goes back to the centre between rows, so the next row's direction is a fresh
        // press and must trigger again.
        Step([] {
            Input::InjectControllerAxis(ControllerAxis::LeftX, 0);
            Input::InjectControllerAxis(ControllerAxis::LeftY, 0);
        });
        EXPECT_EQ(st().release, c.bits);
        Step();
    }
}

TEST_F(PadTest, DirectionTheAxisDropsIsReleasedEvenWhileItsKeyHoldsIt) {
    Step([] { Input::InjectKey(KeyCode::RightArrow, true); });
    EXPECT_EQ(st().hold, Pad::BUTTON_RIGHT);
    // Both arrows cancel out on the axis, while both keys hold their bits.
    Step([] { Input::InjectKey(KeyCode::LeftArrow, true); });
    EXPECT_EQ(st().hold, Pad::BUTTON_LEFT | Pad::BUTTON_RIGHT);
    // The release comes from the axis, which fell from right to nothing, while the hold comes from
    // the keys. Right is thus in both masks at once, and code reading them must not take them as
    // exclusive.
    EXPECT_EQ(st().release, Pad::BUTTON_RIGHT);
    EXPECT_EQ(st().trigger, Pad::BUTTON_LEFT);
}

TEST_F(PadTest, ScrollWheelFeedsY) {
    Step([] { Input::InjectScroll({0, -1}); });
    EXPECT_FLOAT_EQ(st().y, -1);
    EXPECT_EQ(st().x, 0);
    // One notch keeps its value for a fixed number of frames. The frame of the injection is the
    // first of them, hence the start at 1; the step after the loop is the first without scroll.
    for (int i = 1; i < static_cast<int>(Input::WHEEL_FRAMES_PER_NOTCH); ++i) Step();
    EXPECT_FLOAT_EQ(st().y, -1);
    Step();
    EXPECT_EQ(st().y, 0);
}

TEST_F(PadTest, NothingPressedIsAllZero) {
    for (int i = 0; i < 30; ++i) {
        Step();
        EXPECT_EQ(st().hold | st().release | st().trigger | repeat(), 0u);
    }
    // The repeat count stands still while nothing is held. If it ran on idle frames, it would have
    // reached 30 here.
    EXPECT_EQ(pad->GetPadRepeat().count, 0);
    const Common::PanelStatus& panel = pad->GetPanelStatus();
    EXPECT_FALSE(panel.trigger || panel.release || panel.repeat);
}

TEST_F(PadTest, PanelRepeatsWhileTouched) {
    Common::PanelStatus& panel = pad->GetPanelStatus();
    // The panel status is returned by reference, and the pad's update reads the touch written
    // here.
    panel.touch = 1;
    std::vector<int> frames;
    for (int frame = 1; frame <= 26; ++frame) {
        Step();
        if (frame == 1) {
            EXPECT_TRUE(panel.trigger);
        }
        if (panel.repeat) frames.push_back(frame);
    }
    // The panel's first wait is one frame shorter than the buttons': 19 frames to 20, then 5 to
    // 25. The next repeat, 30, is past the loop.
    EXPECT_EQ(frames, (std::vector<int>{1, 20, 25}));
    panel.touch = 0;
    Step();
    EXPECT_TRUE(panel.release);
    EXPECT_EQ(panel.count, 0);
    Step();
    EXPECT_FALSE(panel.release);
}

TEST_F(PadTest, OnePersistentObjectAndQuietHooks) {
    EXPECT_EQ(Pad::Instance(), pad);
    EXPECT_EQ(pad->gameObject()->name(), "Pad");
    EXPECT_EQ(pad->gameObject()->scene(), SceneManager::Instance().persistentScene());
    EXPECT_EQ(pad->EnterButtonMode, 0);
    pad->SetVibratePattern(3);
    EXPECT_EQ(pad->VibratePattern(), 3);

    // Created this frame: all zero until its first update.
    Input::InjectKey(KeyCode::Return, true);
    EXPECT_EQ(st().hold, 0u);

    SceneManager::Instance().Register("Other", [](platform::Scene&) {});
    SceneManager::Instance().LoadScene("Other");
    Step();
    EXPECT_EQ(Pad::Instance(), pad);
    // The key went down before this step began its input frame and still counts as held: a new
    // input frame does not let go of keys.
    EXPECT_EQ(st().hold, Pad::BUTTON_A);
}

TEST_F(PadTest, ANewPadOnceTheOldObjectIsGone) {
    // The object is gone at once, so the fixture's pad pointer must not be used from here on. The
    // status below is read through the new pad and not through st().
    platform::SceneObject::DestroyImmediate(pad->gameObject());
    Pad* again = Pad::Instance();
    ASSERT_NE(again, nullptr);
    Step([] { Input::InjectKey(KeyCode::Escape, true); });
    EXPECT_EQ(again->GetPadStatus().trigger, Pad::BUTTON_B);
}

} // namespace
