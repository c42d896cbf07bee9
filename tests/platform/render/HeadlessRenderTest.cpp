/*
 * Builds user interface scenes, renders them without a window and checks the pixels, the skipping
 * of unchanged frames, the screenshot file and the drawing order. A test creates objects, usually
 * steps the scene once, calls Render and takes a snapshot, from which colours and bright pixels
 * are read. Layout positions count from the screen centre with y upwards, so (x, y) lands on
 * screen pixel (960 + x, 540 - y).
 */
#include "platform/backend/SdlImage.h"
#include "platform/core/Paths.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/TextRunCache.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneManager.h"
#include "platform/template/Template.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/HeadlessGraphics.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

using namespace platform;
using testsupport::HeadlessGraphics;

namespace {

// The picture has four plain quadrants: red and green above, blue and white below. A flipped or
// shifted drawing therefore shows up in the colours.
std::shared_ptr<Sprite> Quadrants() {
    auto tex = Texture::FromFile(Paths::ResourcesDir() + "/Test/UiQuadrants.png");
    return Sprite::Whole(tex);
}

class HeadlessRenderTest : public ::testing::Test {
protected:
    void SetUp() override { HeadlessGraphics::Setup(); }
    void TearDown() override { HeadlessGraphics::Teardown(); }

    // A canvas with the 64 x 64 test picture shown at 128 x 128, centred at
    // layout (-400, 200), and a white Japanese line centred at (300, -200).
    void BuildScene() {
        canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        SceneObject* pic = SceneObject::Create("Picture", canvas);
        pic->AddComponent<RectTransform>()->SetAnchoredPosition({-400, 200});
        image = pic->AddComponent<Image>();
        image->SetSprite(Quadrants());
        // Takes the size from the sprite, so the sprite must be set first. The scale of 2 then
        // turns 64 into 128 on the screen.
        image->SetNativeSize();
        pic->SetLocalScale({2, 2, 1});
        SceneObject* label = SceneObject::Create("Label", canvas);
        auto* rt = label->AddComponent<RectTransform>();
        rt->SetAnchoredPosition({300, -200});
        rt->SetSizeDelta({600, 80});
        text = label->AddComponent<Text>();
        text->SetText("事件の真相を調べる");
        text->SetFontSize(48);
        text->SetAlignment(TextAnchor::MiddleCenter);
        SceneManager::Instance().Frame(1 / 60.0f);
    }

    SceneObject* canvas = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
};

// Compares the last snapshot, so Snapshot must follow the Render being checked. A difference of up
// to 8 per channel is allowed, and alpha is not compared.
void ExpectColor(int x, int y, int r, int g, int b) {
    uint8_t px[4];
    HeadlessGraphics::PixelBytes(x, y, px);
    EXPECT_NEAR(px[0], r, 8) << "at " << x << "," << y;
    EXPECT_NEAR(px[1], g, 8) << "at " << x << "," << y;
    EXPECT_NEAR(px[2], b, 8) << "at " << x << "," << y;
}

TEST_F(HeadlessRenderTest, PictureAndJapaneseTextLandWhereTheLayoutSays) {
    BuildScene();
    ASSERT_TRUE(SceneRenderer::Instance().Render());
    HeadlessGraphics::Snapshot();
    // The picture covers screen x 496..624, y 276..404 (layout centre
    // (-400, 200) is screen (560, 340)); its quadrants keep their places.
    ExpectColor(496 + 20, 276 + 20, 255, 0, 0);
    // Each quadrant is 64 pixels wide on the screen, so a point 20 pixels in from the corner is
    // well clear of both the outer edge and the seams at x 560 and y 340.
    ExpectColor(624 - 20, 276 + 20, 0, 255, 0);
    ExpectColor(496 + 20, 404 - 20, 0, 0, 255);
    ExpectColor(624 - 20, 404 - 20, 255, 255, 255);
    // Six pixels outside the left and right edges the background must be untouched, which catches
    // a picture drawn too large or off its place.
    ExpectColor(490, 340, 0, 0, 0);
    ExpectColor(630, 340, 0, 0, 0);
    // The text: bright pixels inside its box (screen 960..1560 x 700..780)
    // and none just around it.
    EXPECT_GT(HeadlessGraphics::CountBright(960, 700, 1560, 780), 1500);
    EXPECT_EQ(HeadlessGraphics::CountBright(960, 620, 1560, 695), 0);
    EXPECT_EQ(HeadlessGraphics::CountBright(960, 785, 1560, 860), 0);
    // Centred: about as much ink left of the middle as right of it.
    int left = HeadlessGraphics::CountBright(960, 700, 1260, 780);
    int right = HeadlessGraphics::CountBright(1260, 700, 1560, 780);
    // The characters do not carry equal ink, so the left half's share may lie anywhere from 0.38
    // to 0.62.
    EXPECT_NEAR(static_cast<double>(left) / (left + right), 0.5, 0.12);
}

TEST_F(HeadlessRenderTest, TemplateShowsPictureAndText) {
    // The template has to describe the same layout as BuildScene, because the same screen
    // positions are checked.
    auto t = Template::Load("Test/UiFoundation");
    ASSERT_TRUE(t);
    ASSERT_TRUE(t->Instantiate());
    SceneManager::Instance().Frame(1 / 60.0f);
    ASSERT_TRUE(SceneRenderer::Instance().Render());
    HeadlessGraphics::Snapshot();
    ExpectColor(496 + 20, 276 + 20, 255, 0, 0);
    ExpectColor(624 - 20, 404 - 20, 255, 255, 255);
    EXPECT_GT(HeadlessGraphics::CountBright(960, 700, 1560, 780), 1500);
    EXPECT_EQ(HeadlessGraphics::CountBright(960, 620, 1560, 695), 0);
}

TEST_F(HeadlessRenderTest, UnchangedFramesAreSkippedAndChangesRedraw) {
    BuildScene();
    // Render returns true when it drew a frame and false when it found nothing to redraw.
    EXPECT_TRUE(SceneRenderer::Instance().Render());
    // Read after the first draw, so the label's own rasterising is already counted and any later
    // increase would mean repeated work.
    uint64_t rasterised = TextRunCache::Instance().rasterisedCount();
    EXPECT_FALSE(SceneRenderer::Instance().Render());
    // Stepping the scene does not by itself cause a redraw; something visible has to change.
    SceneManager::Instance().Frame(1 / 60.0f);
    EXPECT_FALSE(SceneRenderer::Instance().Render());

    image->SetColor({1, 1, 1, 0.5f});
    EXPECT_TRUE(SceneRenderer::Instance().Render());
    HeadlessGraphics::Snapshot();
    // Half of the red 255 over black is 127.5, hence 128.
    ExpectColor(496 + 20, 276 + 20, 128, 0, 0);
    // Redrawing the unchanged label used the cached run.
    EXPECT_EQ(TextRunCache::Instance().rasterisedCount(), rasterised);
    EXPECT_FALSE(SceneRenderer::Instance().Render());

    // Hiding everything is a change too: the frame has to be drawn once more to clear the old
    // picture.
    canvas->AddComponent<CanvasGroup>()->SetAlpha(0);
    EXPECT_TRUE(SceneRenderer::Instance().Render());
    HeadlessGraphics::Snapshot();
    EXPECT_EQ(HeadlessGraphics::CountBright(0, 0, 1920, 1080, 10), 0);

    // Nothing has changed since the last frame, so only the forced request can make this Render
    // return true.
    SceneRenderer::Instance().ForceRedraw();
    EXPECT_TRUE(SceneRenderer::Instance().Render());
}

TEST_F(HeadlessRenderTest, ScreenshotIsA1920x1080PngOfTheFrame) {
    BuildScene();
    SceneRenderer::Instance().Render();
    // The process id in the name keeps test processes running at the same time from overwriting
    // each other's file.
    std::string path = std::filesystem::temp_directory_path() / ("ui_headless_shot_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(SceneRenderer::Instance().SaveScreenshot(path));
    PixelImage img;
    ASSERT_TRUE(SdlImage::Decode(path, img));
    EXPECT_EQ(img.width, 1920);
    EXPECT_EQ(img.height, 1080);
    // Four bytes per pixel, row by row from the top. Row 296 and column 516 are 276 + 20 and 496 +
    // 20, the point in the red quadrant that the layout test also checks.
    const uint8_t* p = img.rgba.data() + (static_cast<size_t>(296) * 1920 + 516) * 4;
    EXPECT_GT(p[0], 240);
    EXPECT_LT(p[1], 16);
    // The saved frame must be opaque.
    EXPECT_EQ(p[3], 255);
    // Setting this environment variable keeps the picture for a look by eye; otherwise it is
    // deleted.
    if (!std::getenv("ADV_KEEP_SHOTS")) std::remove(path.c_str());
}

TEST_F(HeadlessRenderTest, SortingOrderAndSiblingOrderDecideWhatIsOnTop) {
    // The squares made here have the same size and sit at the same centre, so the centre pixel
    // shows whichever was drawn last.
    auto solid = [](SceneObject* parent, const char* name, Color c) {
        SceneObject* o = SceneObject::Create(name, parent);
        o->AddComponent<RectTransform>()->SetSizeDelta({200, 200});
        o->AddComponent<Image>()->SetColor(c);
        return o;
    };
    SceneObject* low = SceneObject::Create("Low");
    // The canvas made first gets the higher order. If creation order decided, green would be on
    // top, so red proves that the sorting order counts.
    low->AddComponent<Canvas>()->SetSortingOrder(5);
    SceneObject* high = SceneObject::Create("High");
    high->AddComponent<Canvas>()->SetSortingOrder(-1);
    solid(low, "Red", {1, 0, 0, 1});
    solid(high, "Green", {0, 1, 0, 1});
    SceneManager::Instance().Frame(1 / 60.0f);
    SceneRenderer::Instance().Render();
    HeadlessGraphics::Snapshot();
    ExpectColor(960, 540, 255, 0, 0); // sorting order 5 is drawn last

    // Added after red on the same canvas, blue is the later sibling and covers it.
    SceneObject* blue = solid(low, "Blue", {0, 0, 1, 1});
    SceneRenderer::Instance().Render();
    HeadlessGraphics::Snapshot();
    ExpectColor(960, 540, 0, 0, 255);
    // As first sibling blue is drawn before red and disappears under it.
    blue->SetAsFirstSibling();
    SceneRenderer::Instance().Render();
    HeadlessGraphics::Snapshot();
    ExpectColor(960, 540, 255, 0, 0);
}

TEST_F(HeadlessRenderTest, EveryGraphicOfAnObjectDrawsInComponentOrder) {
    SceneObject* root = SceneObject::Create("Canvas");
    root->AddComponent<Canvas>();
    SceneObject* o = SceneObject::Create("Both", root);
    o->AddComponent<RectTransform>()->SetSizeDelta({200, 200});
    o->AddComponent<Image>()->SetColor({1, 0, 0, 1});
    SceneManager::Instance().Frame(1 / 60.0f);
    SceneRenderer::Instance().Render();
    HeadlessGraphics::Snapshot();
    ExpectColor(960, 540, 255, 0, 0);
    // A second graphic on the same object, drawn after the first; then the
    // first goes and the second alone is left.
    Image* green = o->AddComponent<Image>();
    // Half transparent, so the mixed colour 128, 128, 0 shows that both graphics were drawn, with
    // green over red.
    green->SetColor({0, 1, 0, 0.5f});
    SceneRenderer::Instance().Render();
    HeadlessGraphics::Snapshot();
    ExpectColor(960, 540, 128, 128, 0);
    // The lookup returns the first image, the red one. It is gone by the next Render, which leaves
    // half green over black.
    SceneObject::DestroyImmediate(o->GetComponent<Image>());
    SceneRenderer::Instance().Render();
    HeadlessGraphics::Snapshot();
    ExpectColor(960, 540, 0, 128, 0);
    // Switching the last graphic off must also trigger a redraw, otherwise the old green would
    // stay on the screen.
    green->SetEnabled(false);
    SceneRenderer::Instance().Render();
    HeadlessGraphics::Snapshot();
    ExpectColor(960, 540, 0, 0, 0);
}

} // namespace
