// Skeletons drawn headless: in a canvas like any element (placed, faded,
// animated), and by their own camera into a render texture.
#include <gtest/gtest.h>

#include "platform/backend/SdlGraphics.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/skeleton/CanvasSkeleton.h"
#include "platform/skeleton/SkeletonLoader.h"
#include "platform/skeleton/SkeletonPlayer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "support/HeadlessGraphics.h"

namespace {

using namespace platform;
using testsupport::HeadlessGraphics;

// One red 100 x 50 box on the root bone; "move" slides it 200 to the right
// over one second.
constexpr const char* kBoxJson = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "box", "bone": "root", "color": "ff0000ff", "attachment": "box",
             "attachments": {"box": {"path": "Spine/Images/square", "width": 100, "height": 50}}}],
  "animations": {"move": {"bones": {"root": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 200, "y": 0}]}}}}
})";

// Sets up headless graphics for each test and loads the box skeleton that AddSkeleton uses. If the
// load fails, the fatal assertion in SetUp keeps the test body from running.
class SkeletonDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessGraphics::Setup();
        data_ = SkeletonLoader::Load(kBoxJson, "box");
        ASSERT_NE(data_, nullptr);
    }
    void TearDown() override { HeadlessGraphics::Teardown(); }

    SkeletonPlayer* AddSkeleton(SceneObject* canvas, Vec2 at) {
        SceneObject* o = SceneObject::Create("Skeleton", canvas);
        // Takes over the canvas's layer, so a canvas must have its layer set before this is
        // called. The render texture test depends on it, since its camera sees a single layer.
        o->SetLayer(canvas->layer());
        o->AddComponent<RectTransform>()->SetAnchoredPosition(at);
        auto* player = o->AddComponent<SkeletonPlayer>();
        player->SetSkeletonData(data_);
        o->AddComponent<CanvasSkeleton>();
        return player;
    }

    std::shared_ptr<const SkeletonData> data_;
};

// Pixels are four bytes each in rows of the given width, counted from the top: (560, 340) at width
// 1920 starts at byte (340 * 1920 + 560) * 4 = 2613440. Red and green are compared with a
// tolerance of 8, blue and alpha are not. The caller must keep the point inside the image.
void ExpectRed(const std::vector<uint8_t>& rgba, int width, int x, int y, int red) {
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    EXPECT_NEAR(p[0], red, 8) << "at " << x << "," << y;
    EXPECT_NEAR(p[1], 0, 8) << "at " << x << "," << y;
}

TEST_F(SkeletonDrawTest, InACanvasPlacedFadedAndAnimated) {
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    SkeletonPlayer* player = AddSkeleton(canvas, {-400, 200});
    // One frame has to pass before the first render, so that the new objects are brought up to
    // date.
    SceneManager::Instance().Frame(1 / 60.0f);
    ASSERT_TRUE(SceneRenderer::Instance().Render());

    // Layout (-400, 200) is screen (560, 340): the box covers x 510..610, y 315..365.
    int w = 0, h = 0;
    auto pixels = HeadlessGraphics::ReadOutput(w, h);
    // The layout's origin is the centre of the 1920 x 1080 screen with y pointing up, hence 960 -
    // 400 = 560 and 540 - 200 = 340. The next two points lie 5 pixels inside opposite corners, the
    // last two 5 pixels outside the left and bottom edges.
    ExpectRed(pixels, w, 560, 340, 255);
    ExpectRed(pixels, w, 515, 320, 255);
    ExpectRed(pixels, w, 605, 360, 255);
    ExpectRed(pixels, w, 505, 340, 0);
    ExpectRed(pixels, w, 560, 370, 0);

    // A canvas group above halves it; the skeleton's own colour halves it again.
    canvas->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    player->SetColor({1, 1, 1, 0.5f});
    // Rendered again without a scene frame in between, so both changes must reach the picture by
    // themselves.
    ASSERT_TRUE(SceneRenderer::Instance().Render());
    pixels = HeadlessGraphics::ReadOutput(w, h);
    // 255 * 0.5 * 0.5 is 63.75 over a background without red.
    ExpectRed(pixels, w, 560, 340, 64);

    // One second of "move" takes it 200 to the right.
    canvas->GetComponent<CanvasGroup>()->SetAlpha(1);
    player->SetColor({1, 1, 1, 1});
    player->SetAnimation("move", false);
    for (int i = 0; i < 60; ++i) SceneManager::Instance().Frame(1 / 60.0f);
    ASSERT_TRUE(SceneRenderer::Instance().Render());
    pixels = HeadlessGraphics::ReadOutput(w, h);
    // The box is now centred on 560 + 200 = 760 and covers x 710..810, which leaves its old place
    // empty.
    ExpectRed(pixels, w, 760, 340, 255);
    ExpectRed(pixels, w, 560, 340, 0);
}

TEST_F(SkeletonDrawTest, PicturesKeepTheirOrientationWhenTurned) {
    // The test picture's quadrants: red top-left, green top-right, blue
    // bottom-left, white bottom-right. Shown 128 x 128 at the centre, then
    // turned a quarter counter-clockwise by its bone.
    data_ = SkeletonLoader::Load(R"({"bones": [{"name": "root"}],
        "slots": [{"name": "pic", "bone": "root", "attachment": "q",
                   "attachments": {"q": {"path": "Test/UiQuadrants", "width": 128, "height": 128}}}]})", "quadrants");
    // AddSkeleton reads data_, so the picture skeleton has to replace the box before it is called.
    ASSERT_NE(data_, nullptr);
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    SkeletonPlayer* player = AddSkeleton(canvas, {0, 0});
    SceneManager::Instance().Frame(1 / 60.0f);
    ASSERT_TRUE(SceneRenderer::Instance().Render());
    HeadlessGraphics::Snapshot();
    // Pixel reads from the last snapshot, so a new Snapshot is needed after each render before
    // this is used again.
    auto expect = [](int x, int y, Color c) {
        const Color p = HeadlessGraphics::Pixel(x, y);
        EXPECT_NEAR(p.r, c.r, 0.05f) << x << "," << y;
        EXPECT_NEAR(p.g, c.g, 0.05f) << x << "," << y;
        EXPECT_NEAR(p.b, c.b, 0.05f) << x << "," << y;
    };
    // The picture covers x 896..1024 and y 476..604. The four points lie 24 pixels in from its
    // outer edges, well clear of the seams at x 960 and y 540.
    expect(920, 500, {1, 0, 0, 1});
    expect(1000, 500, {0, 1, 0, 1});
    expect(920, 580, {0, 0, 1, 1});
    expect(1000, 580, {1, 1, 1, 1});

    player->skeleton()->Bones()[0].rotation = 90;
    // The bone's rotation was written directly into the pose. It reaches the drawn corners only
    // through the world transform, and Invalidate then asks for a redraw that no setter has
    // requested.
    player->skeleton()->UpdateWorldTransform();
    SceneManager::Instance().Invalidate();
    ASSERT_TRUE(SceneRenderer::Instance().Render());
    HeadlessGraphics::Snapshot();
    // A quarter turn counter-clockwise brings the top-right (green) to the top-left.
    expect(920, 500, {0, 1, 0, 1});
    // The other corners follow the same turn: bottom-right goes to top-right, top-left to
    // bottom-left, and bottom-left to bottom-right.
    expect(1000, 500, {1, 1, 1, 1});
    expect(920, 580, {1, 0, 0, 1});
    expect(1000, 580, {0, 0, 1, 1});
}

TEST_F(SkeletonDrawTest, ByItsOwnCameraIntoARenderTexture) {
    constexpr int kRigLayer = 8;
    SceneObject* camObject = SceneObject::Create("RigCamera");
    auto* cam = camObject->AddComponent<Camera>();
    auto texture = std::make_shared<RenderTexture>(1920, 1080);
    cam->SetTargetTexture(texture);
    // The mask has one bit per layer, so this camera draws layer 8 and nothing else.
    cam->SetCullingMask(1u << kRigLayer);
    // Cleared to transparent, so that the alpha check beside the box can tell background from
    // skeleton.
    cam->SetBackgroundColor({0, 0, 0, 0});
    SceneObject* canvas = SceneObject::Create("RigCanvas");
    canvas->SetLayer(kRigLayer);
    auto* c = canvas->AddComponent<Canvas>();
    c->SetRenderMode(RenderMode::ScreenSpaceCamera);
    c->SetWorldCamera(cam);
    AddSkeleton(canvas, {300, -100});
    SceneManager::Instance().Frame(1 / 60.0f);
    ASSERT_TRUE(SceneRenderer::Instance().Render());

    SdlGraphics* g = SdlGraphics::Instance();
    ASSERT_NE(g, nullptr);
    ASSERT_NE(texture->gpu(), nullptr);
    // ReadPixels reads the current target, so the texture is selected for the read and the screen
    // restored afterwards, before the output is read below.
    g->SetTarget(texture->gpu());
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(g->ReadPixels(pixels, w, h));
    g->SetTarget(nullptr);
    ASSERT_EQ(w, 1920);
    ASSERT_EQ(h, 1080);
    // Layout (300, -100) is texture pixel (1260, 640).
    ExpectRed(pixels, w, 1260, 640, 255);
    EXPECT_EQ(pixels[(640u * w + 1260) * 4 + 3], 255);
    // The box is 100 wide around x 1260 and ends at 1310, so 1320 is just outside it.
    EXPECT_EQ(pixels[(640u * w + 1320) * 4 + 3], 0); // transparent around it

    // Nothing of it on the screen itself.
    auto screen = HeadlessGraphics::ReadOutput(w, h);
    ExpectRed(screen, w, 1260, 640, 0);
}

} // namespace
