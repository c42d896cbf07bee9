// The older full-screen text log window, built in code: its sizes, the line
// and plate layout, paging through a long log and a screenshot of it.
#include "TextLogFixture.h"

#include "adv/stage/textlog/TextLogCtrl.h"
#include "common/prefs/PlayerPrefsWrapper.h"
#include "platform/render/FrameRenderer.h"
#include "platform/ui/Image.h"

#include <cmath>

namespace Adv {
namespace {

using testsupport::HeadlessGraphics;
using OldTextLogTest = TextLogFixture<TextLogCtrl>;

platform::RectTransform* RectOf(platform::SceneObject* o) { return platform::RectTransform::Of(o); }

TEST_F(OldTextLogTest, BuiltInCodeAsAHalfBlackFullScreenWindow) {
    platform::SceneObject* window = log->gameObject();
    EXPECT_EQ(window->name(), "TextLogCtrl");
    EXPECT_EQ(RectOf(window)->sizeDelta(), (platform::Vec2{1920, 1080}));
    EXPECT_EQ(RectOf(window)->anchoredPosition(), (platform::Vec2{0, 0}));
    ASSERT_NE(window->GetComponent<platform::Image>(), nullptr);
    EXPECT_EQ(window->GetComponent<platform::Image>()->color(), (platform::Color{0, 0, 0, 0.5f}));
    ASSERT_NE(window->GetComponent<platform::CanvasGroup>(), nullptr);
    EXPECT_EQ(log->Alpha(), 0);
    EXPECT_EQ(log->Contents()->gameObject()->parent(), window) << "the scrolled area sits on the window";
    EXPECT_EQ(log->ScrollbarHandle()->parent()->parent(), window);
    EXPECT_EQ(log->msgLines.size(), 896u);
    EXPECT_EQ(RectOf(LineCtrl(0)->gameObject())->sizeDelta(), (platform::Vec2{1920, 42}));
    EXPECT_EQ(LineCtrl(0)->MainLabel()->fontSize(), 42);
    ASSERT_EQ(log->namePlates.size(), 64u);
    EXPECT_EQ(Plate(3)->fontSize(), 25);
    EXPECT_TRUE(Plate(3)->resizeTextForBestFit());
    EXPECT_EQ(RectOf(Plate(3)->gameObject())->sizeDelta().x, 256);
}

TEST_F(OldTextLogTest, LinesFortyTwoApartAndPlatesThatAlwaysFit) {
    Page("探偵", {"first"});
    Page("Mio", {"second one", "second two"});
    Open();
    EXPECT_EQ(log->NumLines(), 5);
    const float H = 1080;
    EXPECT_EQ(log->Contents()->sizeDelta().y, H);
    EXPECT_EQ(log->maxScrollValue, 0);
    EXPECT_EQ(LineY(0), -H / 2 + 21);
    EXPECT_EQ(LineCtrl(1)->MainText(), "second two\n");
    EXPECT_EQ(LineY(4), -H / 2 + 21 + 42 * 4);
    EXPECT_EQ(LineCtrl(4)->MainText(), "first\n");
    EXPECT_EQ(LineCtrl(1)->offsetX, 272);
    EXPECT_EQ(RectOf(Plate(1)->gameObject())->anchoredPosition(), (platform::Vec2{-(1920 - 272) / 2.0f, LineY(2)}));
    EXPECT_TRUE(Plate(1)->resizeTextForBestFit()) << "a short name too";

    // With the control-hint bar the window leaves its strip: 1024 high at y 28.
    Common::PlayerPrefsWrapper::SetInt("guide", 1);
    FramesUntilEnabled();
    Step(0, Common::Pad::BUTTON_B);
    Frames(20);
    EXPECT_EQ(events, (std::vector<std::string>{"closing", "closed"}));
    Open();
    EXPECT_EQ(RectOf(log->gameObject())->anchoredPosition(), (platform::Vec2{0, 28}));
    EXPECT_EQ(RectOf(log->gameObject())->sizeDelta(), (platform::Vec2{1920, 1024}));
    EXPECT_EQ(LineY(0), -1024 / 2.0f + 21);
}

// Twenty pages: the view starts at the newest line; holding up pages back
// to the oldest, where it stops. The screenshot shows the oldest pages.
TEST_F(OldTextLogTest, PagesThroughALongLogToItsOldestPage) {
    for (int p = 0; p < 20; ++p)
        Page(p % 3 ? "探偵" : "Mio", {"Page " + std::to_string(p) + ": the clock in the hall stopped.",
                                       "%C2A yellow clue%C0 was left by the window."});
    Open();
    EXPECT_EQ(log->NumLines(), 60);
    const float H = 60 * 42;
    EXPECT_EQ(log->maxScrollValue, (H - 1080) / 2);
    EXPECT_EQ(log->ContentsY(), log->maxScrollValue);
    FramesUntilEnabled();
    int steps = 0;
    while (log->ContentsY() > log->minScrollValue && steps < 2000) {
        Step(Common::Pad::BUTTON_UP);
        ++steps;
    }
    EXPECT_EQ(log->ContentsY(), log->minScrollValue);
    EXPECT_EQ(log->ay, -15);
    // 0.5, 1, ... 15 pixels a frame: 232.5 px in the first 30 frames, then 15.
    EXPECT_EQ(steps, 30 + static_cast<int>(std::ceil((H - 1080 - 232.5f) / 15)));
    Step(0);
    Frames(1);
    auto* r = platform::FrameRenderer::Installed();
    ASSERT_TRUE(r);
    r->Render();
    r->SaveScreenshot(std::string(ADV_BUILD_DIR) + "/old_text_log_test.png");
    HeadlessGraphics::Snapshot();
    // The oldest line is at the top of the screen: text right of x 272.
    EXPECT_GT(HeadlessGraphics::CountBright(300, 0, 1400, 120, 200), 100);
}

} // namespace
} // namespace Adv
