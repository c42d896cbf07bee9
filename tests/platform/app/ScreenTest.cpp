/*
 * Checks the conversions between the 1920 x 1080 layout, the real screen with its letter-box bars
 * and the centred UI space, with the screen size as shared state that has to be put back after
 * each change.
 */
#include "platform/app/Screen.h"

#include <gtest/gtest.h>

using platform::Screen;
using platform::Vec2;

namespace {

struct FitCase {
    int w, h;
    Vec2 layout; // a layout point
    Vec2 screen; // where it lands
};

class ScreenFit : public ::testing::TestWithParam<FitCase> {
protected:
    void TearDown() override { Screen::SetSize(1920, 1080); }
};

TEST_P(ScreenFit, MapsLayoutPointsBothWays) {
    const FitCase& c = GetParam();
    Screen::SetSize(c.w, c.h);
    Vec2 s = Screen::LayoutToScreen(c.layout);
    EXPECT_FLOAT_EQ(s.x, c.screen.x);
    EXPECT_FLOAT_EQ(s.y, c.screen.y);
    // Compared with a tolerance, since scaling down and back up may round.
    Vec2 back = Screen::ScreenToLayout(c.screen);
    EXPECT_NEAR(back.x, c.layout.x, 1e-3);
    EXPECT_NEAR(back.y, c.layout.y, 1e-3);
}

// The smaller of the two ratios is the scale, and the space left over is split evenly. For 2560 x
// 1080 that is min(1.333, 1) = 1, which leaves 640 px, or 320 on each side.
INSTANTIATE_TEST_SUITE_P(Boxes, ScreenFit,
                         ::testing::Values(
                             // Same size: identity.
                             FitCase{1920, 1080, {100, 200}, {100, 200}},
                             // Half size: scaled, no bars.
                             FitCase{960, 540, {1920, 1080}, {960, 540}},
                             // Taller screen: bars above and below (4:3: scale 0.75, 135 px bars).
                             FitCase{1440, 1080, {0, 0}, {0, 135}},
                             // Wider screen: bars left and right.
                             FitCase{2560, 1080, {0, 540}, {320, 540}}));

TEST(ScreenUi, CentreOriginWithYUp) {
    Screen::SetSize(1920, 1080);
    // UI x is layout x - 960 and UI y is 540 - layout y, so the top left corner becomes (-960,
    // 540).
    Vec2 centre = Screen::ScreenToUi({960, 540});
    EXPECT_FLOAT_EQ(centre.x, 0);
    EXPECT_FLOAT_EQ(centre.y, 0);
    Vec2 topLeft = Screen::ScreenToUi({0, 0});
    EXPECT_FLOAT_EQ(topLeft.x, -960);
    EXPECT_FLOAT_EQ(topLeft.y, 540);
    Vec2 s = Screen::UiToScreen({-960, 540});
    EXPECT_FLOAT_EQ(s.x, 0);
    EXPECT_FLOAT_EQ(s.y, 0);
}

TEST(ScreenUi, ZeroSizeKeepsTheFitFinite) {
    Screen::SetSize(0, 0);
    // Mapping from the screen back to the layout divides by the scale, so it must stay above zero
    // even here.
    Screen::Fit f = Screen::LayoutFit();
    EXPECT_GT(f.scale, 0);
    // These tests have no fixture to restore the size, so it is done by hand.
    Screen::SetSize(1920, 1080);
}

} // namespace
