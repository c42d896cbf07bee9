// The spare stage tools from their real templates: the information plate's
// sequences and sizes, the smoke-break overlay's steps, and the wipe loop.
// Screenshots: <build>/screenshots/tools_plate.png, tools_smoke.png.
#include "../graphics/StageFixture.h"

#include "adv/stage/tools/BpCtrl.h"
#include "adv/stage/tools/GradationTest.h"
#include "adv/stage/tools/TabakoCtrl.h"
#include "common/global/AchievementManager.h"
#include "platform/render/Material.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <filesystem>

namespace Adv {
namespace {

namespace fs = std::filesystem;

// Puts the tools under the stage's UI canvas and counts their completion callbacks in one shared
// counter.
class StageToolsTest : public StageTest {
protected:
    platform::SceneObject* Ui() { return stage->uiCanvas->gameObject(); }
    void Shot(const std::string& name) {
        auto& r = platform::SceneRenderer::Instance();
        const fs::path dir = fs::path(ADV_BUILD_DIR) / "screenshots";
        fs::create_directories(dir);
        // Forces a fresh drawing, so that the picture saved is of the present state.
        r.ForceRedraw();
        r.Render();
        EXPECT_TRUE(r.SaveScreenshot((dir / ("tools_" + name + ".png")).string())) << name;
    }
    static float Alpha(BpCtrl* b) { return b->GetComponent<platform::CanvasGroup>()->alpha(); }
    // Every callback made here raises the same counter, which is not reset within a test; the
    // expected values therefore run on from one sequence to the next. The closure points to the
    // fixture and must not outlive it.
    std::function<void()> Count() {
        return [this] { ++called; };
    }
    int called = 0;
};

// Takes one plate through its three cases: from hidden to shown, from one caption to another, and
// back to hidden when both texts are empty.
TEST_F(StageToolsTest, PlateFadesInChangesAndFadesOut) {
    BpCtrl* plate = BpCtrl::Create(Ui());
    ASSERT_TRUE(plate);
    EXPECT_FLOAT_EQ(Alpha(plate), 0);
    EXPECT_FALSE(plate->informationTop->gameObject()->activeSelf());
    EXPECT_EQ(plate->informationCaption->text(), "");

    plate->SetBp("時計店", "一行目\n二行目\n三行目", Count());
    EXPECT_EQ(plate->lines, 3);
    // The box is 152 high for three lines, and the bottom piece hangs at minus that height, so the
    // two values must change together.
    EXPECT_FLOAT_EQ(plate->GetWindowHeight(), 152);
    EXPECT_FLOAT_EQ(plate->GetBottomPositionY(), -152);
    EXPECT_TRUE(plate->informationWindow->gameObject()->activeSelf());
    EXPECT_TRUE(plate->informationIcon->gameObject()->activeSelf());
    // The fade takes ten frames and the callback comes in the eleventh, so neither may be folded
    // into the other.
    Frames(10);
    EXPECT_FLOAT_EQ(Alpha(plate), 1);
    EXPECT_EQ(called, 0);
    Frame();
    EXPECT_EQ(called, 1) << "one frame after the fade-in";
    Shot("plate");

    // A second caption: the texts change at once, the callback a frame on.
    plate->SetBp("商店街", "", Count());
    EXPECT_EQ(plate->informationCaption->text(), "商店街");
    EXPECT_FALSE(plate->informationWindow->gameObject()->activeSelf()) << "no message, no box";
    EXPECT_FALSE(plate->informationBottom->gameObject()->activeSelf());
    // The plate is already visible, so a change of text starts no new fade and alpha stays at 1.
    EXPECT_FLOAT_EQ(Alpha(plate), 1);
    EXPECT_EQ(called, 1);
    Frame();
    EXPECT_EQ(called, 2);

    // Two empty texts mean "hide": ten frames of fading, then the callback one frame later, as on
    // the way in.
    plate->SetBp("", "", Count());
    Frames(10);
    EXPECT_FLOAT_EQ(Alpha(plate), 0);
    Frame();
    EXPECT_EQ(called, 3);
    // Lines are newlines plus one: an empty text counts as one line, and a trailing newline adds
    // an empty one.
    EXPECT_EQ(BpCtrl::CountLines(""), 1);
    EXPECT_EQ(BpCtrl::CountLines("a\n"), 2);
}

TEST_F(StageToolsTest, SmokeOverlayOpensReportsAndCloses) {
    // Type 7 stands for a type outside 0 to 2; it falls back to the picture and achievement of
    // type 0.
    struct Case {
        int type;
        const char* picture;
        int achievement;
    } cases[] = {{0, "Smoke/smoke", Common::AchievementManager::ACHIEVEMENT_ID_SMOKE_OSK},
                 {1, "Smoke/towa", Common::AchievementManager::ACHIEVEMENT_ID_SMOKE_TOWA},
                 {2, "Smoke/zepano", Common::AchievementManager::ACHIEVEMENT_ID_SMOKE_ZEPA},
                 {7, "Smoke/smoke", Common::AchievementManager::ACHIEVEMENT_ID_SMOKE_OSK}};
    for (const Case& c : cases) {
        EXPECT_EQ(TabakoCtrl::PicturePath(c.type), c.picture) << c.type;
        EXPECT_EQ(TabakoCtrl::AchievementId(c.type), c.achievement) << c.type;
    }

    TabakoCtrl* smoke = TabakoCtrl::Create(Ui());
    ASSERT_TRUE(smoke);
    smoke->StartTabako(Count(), 1);
    int n = 0;
    // Waits for the callback, with a limit of 200 frames so that a sequence that stalls fails
    // instead of hanging.
    while (called == 0 && n < 200) {
        Frame();
        ++n;
    }
    EXPECT_NEAR(n, 61, 2) << "picture, half a second, the dimming, half a second";
    ASSERT_TRUE(smoke->bg->sprite());
    EXPECT_EQ(platform::RectTransform::Of(smoke->bg->gameObject())->sizeDelta(), (platform::Vec2{640, 360}));
    // The picture opens and closes by its vertical scale, 0 being shut and 1 fully open.
    EXPECT_FLOAT_EQ(smoke->bg->gameObject()->localScale().y, 1) << "opened out";
    EXPECT_GT(smoke->black->color().a, 0.5f) << "the stage dimmed";
    Shot("smoke");

    smoke->EndTabako(Count());
    n = 0;
    // The counter already stands at 1 from the opening, so the closing is over when it leaves that
    // value.
    while (called == 1 && n < 200) {
        Frame();
        ++n;
    }
    EXPECT_NEAR(n, 30, 2);
    EXPECT_FLOAT_EQ(smoke->black->color().a, 0);
    EXPECT_FLOAT_EQ(smoke->bg->gameObject()->localScale().y, 0) << "closed";
}

// Mode 9 moves _OffsetX from 0 to 2 and _OffsetY from -1 to 1 in about 400
// frames, then starts again.
TEST_F(StageToolsTest, GradationLoopsTheWipe) {
    auto* o = platform::SceneObject::Create("Gradation", Ui());
    o->AddComponent<platform::RectTransform>()->SetSizeDelta({400, 300});
    auto* image = o->AddComponent<platform::RawImage>();
    image->SetMaterial(platform::Material::Wipe());
    auto* g = o->AddComponent<GradationTest>();
    // The component draws through this field, which is set by hand because the object is not made
    // from a template.
    g->myImage = image;
    // Both helpers ask the image for its material at each call, so they report the values of the
    // moment.
    auto x = [&] { return image->material()->GetFloat("_OffsetX"); };
    auto y = [&] { return image->material()->GetFloat("_OffsetY"); };
    Frame();
    EXPECT_FLOAT_EQ(x(), 0);
    EXPECT_FLOAT_EQ(y(), -1);
    // A frame adds about 2 / 400 = 0.005 to each offset, so 200 frames lead to the middle, x 1 and
    // y 0. The tolerance of 0.01 is worth two frames.
    Frames(200);
    EXPECT_NEAR(x(), 1, 0.01);
    EXPECT_NEAR(y(), 0, 0.01);
    Frames(199);
    EXPECT_NEAR(x(), 2, 0.01);
    // Two frames carry the wipe over its end at 2 and back to 0.
    Frames(2);
    EXPECT_NEAR(x(), 0, 0.01) << "again from the start";

    // Types outside 2 … 9 leave the material alone.
    GradationTest::BGDrawTransition(image, 20, 0.5f, 1);
    GradationTest::BGEraseTransition(image, 1, 0.5f, 1);
    // x still has its value from the restart; a type that was handled would have moved it at half
    // progress.
    EXPECT_NEAR(x(), 0, 0.01);
    // Preparing an erase of type 4 writes its starting offsets, (0, 1), at once and without a
    // frame.
    GradationTest::BGEraseTransitionInit(image, 4);
    EXPECT_FLOAT_EQ(x(), 0);
    EXPECT_FLOAT_EQ(y(), 1);
    // Nothing is checked after this call: it passes by returning, since a null image has to be
    // accepted.
    GradationTest::BGDrawTransition(nullptr, 9, 0.5f, 1);
}

} // namespace
} // namespace Adv
