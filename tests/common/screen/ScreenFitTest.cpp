// Screen fitting, letter-box bars and the fade overlay.
#include "adv/stage/AdvGraphicsTemplateTypes.h"
#include "common/screen/CameraCanvasScaleAdjust.h"
#include "common/screen/CanvasScaleAdjust.h"
#include "common/screen/CanvasScalerAdjust.h"
#include "common/screen/FadeScriptOverlay.h"
#include "common/screen/Frame.h"
#include "common/screen/FrameUD.h"
#include "common/screen/ScreenTemplateTypes.h"
#include "platform/app/Screen.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "support/HeadlessGraphics.h"

#include <gtest/gtest.h>

namespace {

// Runs each test without a display, starting at 1920 x 1080. The screen size is shared state, so
// TearDown puts it back for whatever runs next.
class ScreenFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::HeadlessGraphics::Setup();
        Common::ScreenTemplateTypes::RegisterAll();
        platform::Screen::SetSize(1920, 1080);
    }
    void TearDown() override {
        platform::Screen::SetSize(1920, 1080);
        testsupport::HeadlessGraphics::Teardown();
    }
    void Frame() { platform::SceneManager::Instance().Frame(1.0f / 60); }
};

TEST_F(ScreenFitTest, ScaleMatchAndBarsByScreenSize) {
    // The height stays at 1080, and the scale of a screen that is not wide is its width over 1920:
    // 1440 gives 0.75, 2052 gives 1.06875. At 2160, twice the height, the screen counts as wide:
    // the scale is 1 again and the match goes from 0 to 1.
    struct Case {
        int w, h;
        bool wide;
        float scale, match;
    } cases[] = {
        {1920, 1080, false, 1.0f, 0}, {2160, 1080, true, 1.0f, 1}, {1440, 1080, false, 0.75f, 0},
        {2052, 1080, false, 1.06875f, 0}, {2400, 1080, true, 1.0f, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Common::ScreenFitWatcher::IsWide(c.w, c.h), c.wide) << c.w;
        EXPECT_FLOAT_EQ(CameraCanvasScaleAdjust::ScaleFor(c.w, c.h), c.scale) << c.w;
        EXPECT_EQ(CanvasScalerAdjust::MatchFor(c.w, c.h), c.match) << c.w;
    }
    // Both frames are made once and live through all the sizes, so their bars have to switch over
    // and back as the screen turns wide, narrow and wide again.
    Common::Frame* lr = Common::Frame::Create();
    Common::FrameUD* ud = Common::FrameUD::Create();
    ASSERT_TRUE(lr && ud);
    EXPECT_EQ(lr->gameObject()->name(), "Frame");
    for (const auto& c : cases) {
        platform::Screen::SetSize(c.w, c.h);
        for (int i = 0; i < 20; ++i) Frame(); // past the 0.3 s look
        EXPECT_EQ(lr->Left->gameObject()->activeSelf(), c.wide) << c.w;
        EXPECT_EQ(lr->Right->gameObject()->activeSelf(), c.wide) << c.w;
        EXPECT_EQ(ud->Up->gameObject()->activeSelf(), !c.wide) << c.w;
        EXPECT_EQ(ud->Down->gameObject()->activeSelf(), !c.wide) << c.w;
    }
}

TEST_F(ScreenFitTest, ResizeIsPickedUpWithinTheWatchIntervals) {
    auto* cameras = platform::SceneObject::Create("Cameras");
    cameras->AddComponent<CameraCanvasScaleAdjust>();
    auto* world = platform::SceneObject::Create("World");
    world->AddComponent<platform::Canvas>()->SetRenderMode(platform::RenderMode::WorldSpace);
    world->AddComponent<CanvasScaleAdjust>();
    Frame();
    EXPECT_FLOAT_EQ(cameras->localScale().x, 1);
    platform::Screen::SetSize(1440, 1080);
    int cameraFrames = 0, canvasFrames = 0;
    // Each counter keeps the first frame with the new scale, 0 meaning not yet; 0.75 is exact in
    // binary, so == is enough. The limits allow one frame over the interval: 0.1 s is 6 frames,
    // limit 7, and 0.3 s is 18, limit 19.
    for (int f = 1; f <= 30; ++f) {
        Frame();
        if (!cameraFrames && cameras->localScale().x == 0.75f) cameraFrames = f;
        if (!canvasFrames && world->localScale().x == 0.75f) canvasFrames = f;
    }
    EXPECT_GT(cameraFrames, 0);
    EXPECT_LE(cameraFrames, 7) << "0.1 s";
    EXPECT_GT(canvasFrames, 0);
    EXPECT_LE(canvasFrames, 19) << "0.3 s";
    EXPECT_FLOAT_EQ(cameras->localScale().y, 0.75f);
}

TEST_F(ScreenFitTest, FadeRunsByTimeAndIsNotClamped) {
    Common::FadeScriptOverlay* fade = Common::FadeScriptOverlay::Show();
    ASSERT_TRUE(fade);
    EXPECT_TRUE(fade->fadein) << "scenes that only set startFade fade in";
    EXPECT_EQ(fade->color().a, 1.0f) << "opaque until the scene starts the fade";
    EXPECT_TRUE(fade->raycastTarget());
    // With fadein false, alpha rises. Each new fade below sets startFade again.
    fade->fadein = false;
    fade->fadeTime = 0.4f;
    fade->startFade = true;
    Frame(); // the fade starts in this frame, at alpha 0
    EXPECT_EQ(fade->alpha.a, 0.0f);
    // 24 frames make up the whole 0.4 s; the 12 after the check add half as much again, which
    // takes alpha to about 1.5.
    for (int i = 0; i < 24; ++i) Frame();
    EXPECT_NEAR(fade->alpha.a, 1.0f, 0.001f) << "0.4 s later";
    for (int i = 0; i < 12; ++i) Frame();
    EXPECT_GT(fade->alpha.a, 1.2f);
    fade->fadein = true;
    fade->startFade = true;
    // 30 frames are 0.5 s, longer than the fade's 0.4 s, so alpha runs past its end.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_LT(fade->alpha.a, 0.0f) << "a finished fade-in goes on below 0";
    // Even with a time of 0 the start frame has to read 0; a NaN from dividing by that time would
    // fail the comparison.
    fade->fadeTime = 0;
    fade->fadein = false;
    fade->startFade = true;
    Frame();
    EXPECT_EQ(fade->alpha.a, 0.0f);
    // The stop comes before the colour is set, as a running fade would write its own alpha over
    // the 0.5.
    fade->StopFade();
    fade->SetColor({0, 0, 0, 0.5f});
    Frame();
    EXPECT_EQ(fade->color().a, 0.5f) << "a stopped fade leaves the panel alone";
    fade->SetRaycastTarget(false);
    EXPECT_FALSE(fade->raycastTarget());
}

} // namespace
