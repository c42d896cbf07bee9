/*
 * Draws a small scene through a camera and checks single pixels of the result. The fixture puts a
 * white square on a camera canvas; a test changes the camera, its parent, its blur or its target
 * texture, calls Draw and then reads the pixels back. Reads come from the last snapshot, so a
 * change shows only after another Draw. On the 1920 x 1080 screen the centre is (960, 540) and the
 * square spans x 760 to 1160.
 */
#include "platform/render/BlurEffect.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "support/HeadlessGraphics.h"

#include <gtest/gtest.h>

using namespace platform;
using testsupport::HeadlessGraphics;

namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessGraphics::Setup();
        root = SceneObject::Create("CameraRoot");
        SceneObject* camObj = SceneObject::Create("Camera", root);
        camera = camObj->AddComponent<Camera>();
        // Bit 8 of the mask lets through layer 8, the layer the stage is put on below.
        camera->SetCullingMask(1u << 8);
        stage = SceneObject::Create("Stage");
        stage->SetLayer(8);
        auto* canvas = stage->AddComponent<Canvas>();
        canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(camera);
        // A white square 400 wide at the centre, on black.
        SceneObject* sq = SceneObject::Create("Square", stage);
        sq->AddComponent<RectTransform>()->SetSizeDelta({400, 400});
        sq->AddComponent<Image>();
        SceneManager::Instance().Frame(1 / 60.0f);
    }
    void TearDown() override { HeadlessGraphics::Teardown(); }

    // One channel is enough because the fixture's scene is white on black: 255 is inside the
    // square and 0 outside.
    int Red(int x, int y) {
        uint8_t px[4];
        HeadlessGraphics::PixelBytes(x, y, px);
        return px[0];
    }
    void Draw() {
        SceneRenderer::Instance().Render();
        HeadlessGraphics::Snapshot();
    }
    // A full-screen object of a screen canvas.
    static SceneObject* FullScreen(const char* name, SceneObject* canvas) {
        SceneObject* o = SceneObject::Create(name, canvas);
        auto* rt = o->AddComponent<RectTransform>();
        // Anchors on opposite corners with a zero size difference make the object exactly as large
        // as its canvas.
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        return o;
    }

    SceneObject* root = nullptr;
    SceneObject* stage = nullptr;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, MaskRootOffsetAndZoom) {
    Draw();
    EXPECT_EQ(Red(960, 540), 255);
    // The left edge lies at 960 - 200 = 760. The checks keep two or three pixels away from it, so
    // that edge smoothing does not matter.
    EXPECT_EQ(Red(760 + 2, 540), 255);
    EXPECT_EQ(Red(760 - 3, 540), 0);

    root->SetLocalPosition({100, 0, 0}); // the view moves right: the picture left
    Draw();
    // Moving the camera's parent by 100 shifts the edges to 660 and 1060, so 662 is now white and
    // 1062 black.
    EXPECT_EQ(Red(660 + 2, 540), 255);
    EXPECT_EQ(Red(1060 + 2, 540), 0);

    root->SetLocalPosition({0, 0, 300}); // an orthographic camera ignores z
    Draw();
    EXPECT_EQ(Red(760 - 3, 540), 0);
    // The offset of 300 in z is still set and takes effect now: with perspective the left edge
    // moves out past x 720.
    camera->SetOrthographic(false);
    Draw(); // closer: the square grows past its edge
    EXPECT_EQ(Red(760 - 40, 540), 255);

    // Bit 3 does not include the stage's layer, so even the centre turns black.
    camera->SetCullingMask(1u << 3);
    Draw();
    EXPECT_EQ(Red(960, 540), 0);
}

TEST_F(CameraTest, BlurChangesEdgesAndIterationZeroDoesNot) {
    Draw();
    std::vector<int> sharp;
    // Forty columns around the left edge at 760, kept as the reference for the unblurred picture.
    for (int x = 740; x < 780; ++x) sharp.push_back(Red(x, 540));
    auto* blur = camera->gameObject()->AddComponent<BlurEffect>();
    Draw();
    for (int x = 740; x < 780; ++x) EXPECT_EQ(Red(x, 540), sharp[x - 740]) << x;
    blur->SetIterations(3);
    Draw();
    int between = 0;
    // Each comparison adds 0 or 1, so this counts the columns that are clearly grey. A sharp edge
    // gives hardly any; at least six prove that it was spread.
    for (int x = 740; x < 780; ++x) between += Red(x, 540) > 20 && Red(x, 540) < 235;
    EXPECT_GE(between, 6);
    EXPECT_GT(Red(960, 540), 240); // the middle stays white
    // A value above the limit is cut down to the limit, not refused.
    blur->SetIterations(99);
    EXPECT_EQ(blur->iterations(), BlurEffect::kMaxIterations);
}

TEST_F(CameraTest, RenderTextureShownByARawImage) {
    auto rt = std::make_shared<RenderTexture>();
    camera->SetTargetTexture(rt);
    camera->SetBackgroundColor({0, 0, 0, 0});
    Draw();
    EXPECT_EQ(Red(960, 540), 0); // drawn into the texture, not the screen

    SceneObject* ui = SceneObject::Create("Ui");
    ui->AddComponent<Canvas>();
    auto* raw = FullScreen("View", ui)->AddComponent<RawImage>();
    raw->SetTexture(rt);
    raw->SetUvRect({0.5f, 0, 0.5f, 1}); // the right half, stretched over the screen
    Draw();
    // Screen x shows texture x 960 + x / 2. So 100 shows 1010, inside the square, and 1800 shows
    // 1860, which is outside.
    EXPECT_EQ(Red(100, 540), 255);  // the square's right half now starts at the left
    EXPECT_EQ(Red(1800, 540), 0);

    SceneObject* copyObj = SceneObject::Create("Copy", root);
    auto* copy = copyObj->AddComponent<Camera>();
    copy->CopyFrom(*camera);
    EXPECT_EQ(copy->targetTexture(), rt);
    EXPECT_EQ(copy->cullingMask(), camera->cullingMask());
    EXPECT_EQ(copy->pixelWidth(), 1920);
}

TEST_F(CameraTest, SoftEdgesOfARenderTextureLookAsIfDrawnDirectly) {
    // The square, half see-through, drawn into a texture cleared to
    // transparent, then shown (faded or not) over a blue picture: each
    // colour comes out as the square drawn straight over the blue would.
    auto rt = std::make_shared<RenderTexture>();
    camera->SetTargetTexture(rt);
    camera->SetBackgroundColor({0, 0, 0, 0});
    SceneObject* ui = SceneObject::Create("Ui");
    ui->AddComponent<Canvas>();
    // Made before the view, so it is drawn first and lies under it.
    FullScreen("Blue", ui)->AddComponent<Image>()->SetColor({0, 0, 1, 1});
    auto* raw = FullScreen("View", ui)->AddComponent<RawImage>();
    raw->SetTexture(rt);
    Image* square = stage->GetChild(0)->GetComponent<Image>();
    struct Case {
        float squareAlpha, fade;
    };
    for (Case c : {Case{0.5f, 1}, Case{0.25f, 1}, Case{0.75f, 0.5f}, Case{1, 0.5f}}) {
        square->SetColor({1, 1, 0.2f, c.squareAlpha});
        raw->SetColor({1, 1, 1, c.fade});
        Draw();
        // The two alphas multiply: 0.75 and 0.5 give 0.375, so red is about 96 and blue 255 *
        // (0.075 + 0.625), about 179. If the square's alpha were applied twice, the first case
        // would show red near 64 instead of 128.
        const float a = c.squareAlpha * c.fade;
        uint8_t px[4];
        HeadlessGraphics::PixelBytes(960, 540, px);
        EXPECT_NEAR(px[0], 255 * a, 2.5) << c.squareAlpha << " x " << c.fade;
        EXPECT_NEAR(px[1], 255 * a, 2.5) << c.squareAlpha << " x " << c.fade;
        EXPECT_NEAR(px[2], 255 * (0.2f * a + (1 - a)), 2.5) << c.squareAlpha << " x " << c.fade;
    }
}

} // namespace
