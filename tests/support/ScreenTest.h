#pragma once
// Base of the screen tests that step the frame loop by hand: one scene
// frame at 1/60 s and then the next frame's input, a key held for one
// frame, waiting for a condition, and screenshots into
// <build>/screenshots/. A fixture adds its own per-frame step (the stage's
// calls into a screen) by overriding AfterFrame.
#include "platform/input/KeyCode.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace testsupport {

class ScreenTest : public ::testing::Test {
protected:
    void Frame();
    void Frames(int n);
    // Down for one frame, up the next.
    void Press(platform::KeyCode key);
    // Frames until done() answers true, at most `frames`; false when it never did.
    bool Until(const std::function<bool()>& done, int frames = 240);
    // Draws the scene and writes <build>/screenshots/<name>.png.
    static bool Shot(const std::string& name);

    virtual void AfterFrame() {}

    int frame = 0;
};

} // namespace testsupport
