#include "platform/input/Input.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/template/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollRect.h"
#include "support/HeadlessGraphics.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;
using testsupport::HeadlessGraphics;

namespace {

// Screen pixel of a layout point (1920 x 1080 screen).
int SX(float x) { return static_cast<int>(960 + x); }
int SY(float y) { return static_cast<int>(540 - y); }

void Px(int x, int y, uint8_t out[4]) { HeadlessGraphics::PixelBytes(x, y, out); }

// Buttons in every state, rich text with an outline, a clipped scroll view,
// a wiped picture and a blurred camera, from one template. The PNG is left
// in the build folder (ui_showcase.png) to be looked at.
TEST(ScreenshotTest, ShowcaseOfTheToolkit) {
    HeadlessGraphics::Setup();
    auto t = Template::Load("Test/UiShowcase");
    ASSERT_TRUE(t);
    SceneObject* root = t->Instantiate();
    ASSERT_TRUE(root);
    SceneManager::Instance().Frame(1 / 60.0f);
    root->Find("Ui/Highlighted")->GetComponent<Button>()->Select();
    ASSERT_TRUE(EventSystem::current());
    // The mouse held down over the third button.
    Input::Reset();
    Input::InjectMousePosition({static_cast<float>(SX(450)), static_cast<float>(SY(400))});
    Input::InjectMouseButton(0, true);
    root->Find("Ui/View")->GetComponent<ScrollRect>()->SetVerticalNormalizedPosition(0.5f);
    SceneManager::Instance().Frame(1 / 60.0f);
    SceneRenderer::Instance().Render();
    std::string shot = std::string(ADV_BUILD_DIR) + "/ui_showcase.png";
    ASSERT_TRUE(SceneRenderer::Instance().SaveScreenshot(shot));
    HeadlessGraphics::Snapshot();
    uint8_t p[4];

    // Buttons: normal grey, highlighted yellow, pressed red, disabled dim.
    struct ButtonCase {
        const char* what;
        float x;
        int r, g, b;
    } buttons[] = {{"normal", -150, 200, 200, 200},
                   {"highlighted", 150, 200, 200, 0},
                   {"pressed", 450, 200, 0, 0},
                   {"disabled", 750, 75, 75, 75}};
    for (auto& c : buttons) {
        Px(SX(c.x - 100), SY(400), p);
        EXPECT_NEAR(p[0], c.r, 10) << c.what;
        EXPECT_NEAR(p[1], c.g, 10) << c.what;
        EXPECT_NEAR(p[2], c.b, 10) << c.what;
    }

    // Rich text on the white panel: red and blue glyphs and a black outline.
    int red = 0, blue = 0, dark = 0;
    for (int y = SY(180) - 90; y < SY(180) + 90; ++y)
        for (int x = SX(-180); x < SX(780); ++x) {
            Px(x, y, p);
            red += p[0] > 200 && p[1] < 80 && p[2] < 80;
            blue += p[2] > 200 && p[0] < 100;
            dark += p[0] < 50 && p[1] < 50 && p[2] < 50;
        }
    EXPECT_GT(red, 300);
    EXPECT_GT(blue, 1000);
    EXPECT_GT(dark, 1000);

    // Scroll view half way: the third row in the middle, nothing below the
    // view although the last rows reach there.
    Px(SX(300), SY(-200), p);
    EXPECT_GT(p[2], 230);
    EXPECT_LT(p[0], 30);
    for (int dy : {5, 20, 60}) {
        Px(SX(300), SY(-300) + dy, p);
        EXPECT_LT(p[0] + p[1] + p[2], 30) << dy;
    }

    // Wiped picture: shown on the left, gone on the right.
    Px(SX(750 - 140), SY(-200 + 100), p);
    EXPECT_GT(p[0], 220);
    Px(SX(750 + 145), SY(-200 + 100), p);
    EXPECT_LT(p[0] + p[1] + p[2], 40);

    // Blurred camera: the backdrop's inner edge is soft, its middle of a
    // quadrant stays pure.
    Px(SX(-600), SY(150), p);
    EXPECT_GT(p[0], 30);
    EXPECT_GT(p[1], 30);
    Px(SX(-750), SY(150), p);
    EXPECT_GT(p[0], 225);
    EXPECT_LT(p[1], 30);
    Input::Reset();
    HeadlessGraphics::Teardown();
}

} // namespace
