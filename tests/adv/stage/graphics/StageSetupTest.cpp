// The stage's template and set-up: references, layers by name, the fixed
// pictures, the main message control, screen fitting.
#include "StageFixture.h"

#include "adv/stage/MsgCtrl.h"
#include "common/screen/CameraCanvasScaleAdjust.h"
#include "common/screen/CanvasScalerAdjust.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Adv {
namespace {

TEST_F(StageTest, TemplateProvidesEveryObjectTheStageAddresses) {
    EXPECT_TRUE(stage->sceneCameraRootParent && stage->sceneCameraRoot && stage->graphicsRoot);
    EXPECT_TRUE(stage->renderCamera && stage->messageWindow && stage->faceWindow && stage->nameWindow);
    EXPECT_TRUE(stage->speakerName && stage->prompt && stage->guide && stage->uiCanvas && stage->normalModeRoot);
    EXPECT_TRUE(stage->textAutoOnImage && stage->textAutoOffImage && stage->textSkipOnImage && stage->textSkipOffImage);
    EXPECT_TRUE(stage->basePanel);
    // The list holds the addresses of the stage's own references, so each one is first tested for
    // being set and then for its object being switched off.
    for (auto* b : {&stage->sysMenuButton, &stage->textLogButton, &stage->textAutoButton, &stage->textSkipButton,
                    &stage->tabakoButton}) {
        ASSERT_TRUE(*b);
        EXPECT_FALSE((*b)->activeSelf()) << (*b)->name() << " is shown before the window shows it";
    }
    EXPECT_EQ(stage->Engine(), game);
    EXPECT_EQ(game->Graphics(), static_cast<StageApi*>(stage));
    ASSERT_TRUE(stage->messageCtrl);
    EXPECT_EQ(stage->messageCtrl->gameObject()->parent(), stage->messageWindow->gameObject());
    // The current control and prompt start out as the main window's own, and no item is chosen
    // yet.
    EXPECT_EQ(stage->curMessageCtrl.Get(), stage->messageCtrl.Get());
    EXPECT_EQ(stage->curPrompt.Get(), stage->prompt.Get());
    EXPECT_FALSE(stage->curItem);
}

// Three outcomes are kept apart here: a layer that exists, a number outside the range, and a
// number in range whose canvas is not in the template.
TEST_F(StageTest, LayersAreFoundByNameAndOutOfRangeNumbersGiveNone) {
    for (int n : {0, 3, 4}) {
        ASSERT_TRUE(stage->GetBGCanvas(n)) << n;
        EXPECT_EQ(stage->GetBGImage(n)->gameObject()->name(), "RawImage0");
        EXPECT_EQ(stage->GetBGOImage(n)->gameObject()->name(), "RawImage1");
    }
    for (int n : {1, 2, 3}) {
        ASSERT_TRUE(stage->GetCHCanvas(n)) << n;
        EXPECT_TRUE(stage->GetCHImage(n) && stage->GetEXPImage(n));
    }
    EXPECT_TRUE(stage->GetCHCamera(1));
    for (int n : {-1, 8}) {
        EXPECT_FALSE(stage->GetBGCamera(n));
        EXPECT_FALSE(stage->GetCHCanvas(n));
        EXPECT_FALSE(stage->GetBGImage(n));
        EXPECT_FALSE(stage->GetCHAnimSprites(n));
    }
    // The entry for a layer exists even while nothing is loaded in it, so a caller has to test
    // both the returned pointer and its first member.
    ASSERT_TRUE(stage->GetCHAnimSprites(2));
    EXPECT_FALSE(stage->GetCHAnimSprites(2)->first);
    // A layer the template lacks gives none, and is looked for again: a
    // canvas added later is found.
    EXPECT_FALSE(stage->GetBGCanvas(5));
    EXPECT_FALSE(stage->GetBGImage(5));
    // The name, the place under graphicsRoot and the Canvas component are set up as for a template
    // layer. Having found nothing for 5 a moment ago must not be remembered as a final answer.
    auto* late = platform::SceneObject::Create("BGCanvas5", stage->graphicsRoot.Get());
    late->AddComponent<platform::Canvas>();
    platform::SceneObject::Create("RawImage0", late)->AddComponent<platform::Image>();
    EXPECT_TRUE(stage->GetBGCanvas(5));
    EXPECT_TRUE(stage->GetBGImage(5));
    // The late canvas has only RawImage0, and the second lookup wants RawImage1, so it still gives
    // none although the canvas itself is now found.
    EXPECT_FALSE(stage->GetBGOImage(5));
}

// The template has no post canvas, so the test builds one for character layer 1, with the
// RawImage0 child under which the post picture is made.
TEST_F(StageTest, PostPictureIsMadeOnceAndRemoved) {
    auto* canvas = platform::SceneObject::Create("CHPostCanvas1", stage->graphicsRoot.Get());
    canvas->AddComponent<platform::RectTransform>()->SetSizeDelta({1920, 1080});
    canvas->AddComponent<platform::Canvas>();
    platform::SceneObject::Create("RawImage0", canvas)->AddComponent<platform::RectTransform>();
    auto rt = std::make_shared<platform::RenderTexture>(64, 32);
    platform::Image* post = stage->GetCHPostImage(1, rt);
    ASSERT_TRUE(post);
    EXPECT_EQ(post->gameObject()->parent()->name(), "RawImage0");
    // The second call passes no texture and still gets the same picture: once made, it is returned
    // as it is instead of a second one being added.
    EXPECT_EQ(stage->GetCHPostImage(1, nullptr), post);
    stage->RemoveCHPostImage(1);
    EXPECT_FALSE(stage->GetBGPostImage(1, rt)) << "no background post canvas in the template";
}

// The home positions have to equal where the template places the pictures of layers 1 and 3, so
// moving a picture in the template moves its home with it. The offsets are values of their own and
// start at 0.
TEST_F(StageTest, HomePositionsReadAndTitleOffsetsZeroUntilTheEngineWritesThem) {
    EXPECT_FLOAT_EQ(stage->chImagePosX1, stage->GetCHImage(1)->rectTransform()->anchoredPosition().x);
    EXPECT_FLOAT_EQ(stage->chImagePosX3, stage->GetCHImage(3)->rectTransform()->anchoredPosition().x);
    EXPECT_LT(stage->chImagePosX1, stage->chImagePosX2);
    EXPECT_EQ(stage->chImageOffsetX1, 0);
    EXPECT_EQ(stage->chImageOffsetX2, 0);
    EXPECT_EQ(stage->chImageOffsetX3, 0);
}

TEST_F(StageTest, FixedPicturesLoadOnceAndCanvasesGetTheirFitComponents) {
    auto black = stage->GetBlackBGSprite();
    ASSERT_TRUE(black && stage->GetBlankBGSprite() && stage->GetWhiteBGSprite() && stage->GetBlankCHSprite());
    // The same sprite comes back on the second call, so the picture is kept after its first load.
    EXPECT_EQ(stage->GetBlackBGSprite(), black);
    EXPECT_FALSE(stage->GetBlankCHSubSprite());
    EXPECT_TRUE(stage->sceneCameraRootParent->GetComponent<CameraCanvasScaleAdjust>());
    EXPECT_TRUE(stage->GetBGCanvas(4)->gameObject()->GetComponent<CanvasScalerAdjust>());
    EXPECT_TRUE(stage->GetCHCanvas(2)->gameObject()->GetComponent<CanvasScalerAdjust>());
}

// Sibling 0 is the rearmost place. The panel is sent to the other end, and running a single frame
// is enough to bring it back, with no call on the stage itself.
TEST_F(StageTest, BasePanelReturnsToFirstPlaceAfterTheFrame) {
    platform::SceneObject* panel = stage->basePanel->gameObject();
    ASSERT_EQ(panel->GetSiblingIndex(), 0);
    panel->SetAsLastSibling();
    Frame();
    EXPECT_EQ(panel->GetSiblingIndex(), 0);
}

} // namespace
} // namespace Adv
