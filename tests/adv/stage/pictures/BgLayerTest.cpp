// Backgrounds: frame counts of every transition at normal speed and while
// skipping, slide positions, cross-fade alpha, interruption, missing rows
// and pictures, skeletal backgrounds and their two rigs.
#include "PicturesFixture.h"

#include "adv/stage/RenderTextureSpine.h"
#include "adv/stage/bg/BgLayer.h"
#include "common/resources/ManagedResources.h"
#include "platform/render/RenderAssets.h"
#include "platform/skeleton/SkeletonTypes.h"

#include <memory>

using Adv::BgLayer;
using platform::Image;

namespace {

// Used by table rows 4 and 5, so both skeletal rows load the same prefab and differ in their File3
// and Type values.
constexpr const char* kPetals = "Prefabs/Spine/SkeletonAnimation/title_petal";

// Builds a BgLayer on the host that PicturesFixture provides, with a small table of its own. The
// tests start a draw or erase, advance frames with Step or RunToIdle, then read the pictures in
// host.bg and the layer's bgStepValue, which runs from 1 down to 0 or just below during a
// transition.
class BgLayerTest : public picturetest::PicturesFixture {
protected:
    void SetUp() override {
        PicturesFixture::SetUp();
        platform::SkeletonTypes::Register();
        Adv::RenderTextureSpine::RegisterTemplateType();
        // A row's number is its position in the data array, so the empty first object is row 0 and
        // the tests draw rows 1 to 6. Row 3 is the one with an existing second picture, and row 6
        // names two files that do not exist. The literal is cut twice to splice in kPetals; the
        // std::string around the first piece is what makes the + operators work.
        WriteTable("bg_info_tarv.json", std::string(R"({"data":[{},
            {"File1":"Bg/test_bg01"},
            {"File1":"Bg/test_bg02"},
            {"File1":"Bg/test_bg03","File2":"Ch/test_ex01"},
            {"File1":")") + kPetals + R"(","File3":"7","Anim":"animation"},
            {"File1":")" + kPetals + R"(","File3":"x7","Anim":"animation","Type":2},
            {"File1":"Bg/not_there","File2":"Bg/not_there_either"}]})");
        LoadTables();
        bg = std::make_unique<BgLayer>(host);
    }
    // host.bg is keyed by picture pair and age: pair 4 is the main picture, pair 3 the second one,
    // and index 0 is the new picture, 1 the old.
    Image* MainNew() { return host.bg[{4, 0}]; }
    Image* MainOld() { return host.bg[{4, 1}]; }
    Image* SecondNew() { return host.bg[{3, 0}]; }
    bool ShowsBlank(Image* p) { return p->sprite() == host.blankBG; }
    // Frames until idle, and how many of them moved the progress.
    std::pair<int, int> RunToIdle(int limit = 400) {
        // Frames spent waiting for a picture leave bgStepValue unchanged, so they count in frames
        // but not in moves. That keeps the move counts independent of loading time. The limit
        // turns a transition that never ends into a failed expectation instead of an endless loop.
        int frames = 0, moves = 0;
        float last = bg->bgStepValue;
        while (bg->IsBGBusy() && frames < limit) {
            Step();
            ++frames;
            if (bg->bgStepValue != last) ++moves;
            last = bg->bgStepValue;
        }
        return {frames, moves};
    }
    std::unique_ptr<BgLayer> bg;
};

// Forty steps of 1/40 would cover the range from 1 to 0 in exact arithmetic, but the expected
// count is one more, and the end is checked as at or below 0, not as equal to 0.
TEST_F(BgLayerTest, EveryTransitionTakesFortyOneStepsOrThreeWhileSkipping) {
    for (bool skip : {false, true}) {
        host.skip = skip;
        // The list includes -3 and 200, so unusual type numbers must also finish in the same
        // number of steps.
        for (int type : {1, 2, 5, 9, 10, 11, 12, 13, 20, 14, -3, 200}) {
            SCOPED_TRACE(std::to_string(type) + (skip ? " skipping" : ""));
            // Odd types draw row 1 and even ones row 2; -3 % 2 is -1, which also counts as true
            // and picks row 1. Neighbours such as 5 and 9 therefore redraw the row that is already
            // showing.
            bg->DrawBG(type % 2 ? 1 : 2, type);
            EXPECT_TRUE(bg->IsBGBusy());
            auto [frames, moves] = RunToIdle();
            EXPECT_EQ(moves, skip ? 3 : 41);
            EXPECT_LE(bg->bgStepValue, 0);
            EXPECT_FLOAT_EQ(MainNew()->color().a, 1);
            Step(2);
        }
        for (int type : {1, 3, 8, 10, 20}) {
            SCOPED_TRACE("erase " + std::to_string(type));
            bg->EraseBG(type);
            auto [frames, moves] = RunToIdle();
            EXPECT_EQ(moves, skip ? 3 : 41);
            EXPECT_TRUE(ShowsBlank(MainOld()));
            EXPECT_TRUE(ShowsBlank(MainNew()));
            // Type 0 draws at once, which gives the next erase a real picture to remove.
            bg->DrawBG(1, 0);
        }
    }
    // The loop above ends with skip set, which would cut the slide to three steps and hide the
    // effect of scrollSpeed.
    host.skip = false;
    host.scrollSpeed = 10;
    bg->DrawBG(2, 13);
    EXPECT_EQ(RunToIdle().second, 10) << "slides take the scroll length";
}

TEST_F(BgLayerTest, SlideMovesBothPairsAndStopsExactlyAtTheEnd) {
    bg->DrawBG(1, 0);
    // Type 12 brings the new picture in from x = -1920 while the old one leaves towards +1920.
    bg->DrawBG(2, 12);
    while (bg->bgStepValue == 1) Step();
    // First moved frame: s = 1 - 0.025.
    const float s = 1 - 1.0f / 40;
    // With s = 0.975 the new picture stands at -1872 and the old one at 48, so the two stay
    // exactly one screen width apart.
    EXPECT_FLOAT_EQ(Pos(MainNew()).x, -1920 * s);
    EXPECT_FLOAT_EQ(Pos(MainOld()).x, 1920 * (1 - s));
    EXPECT_FLOAT_EQ(Pos(SecondNew()).x, -1920 * s);
    EXPECT_FLOAT_EQ(MainNew()->color().a, 1);
    // The loop above already took one step, so 19 more make 20 and s is about 0.5. The tolerance
    // of half a pixel absorbs the rounding of the repeated subtraction.
    Step(19);
    EXPECT_NEAR(Pos(MainNew()).x, -960, 0.5f) << "half across after 20 steps";
    RunToIdle();
    // The step value may end below 0, and a position computed from it would overshoot. Comparing
    // with 0 leaves practically no tolerance, so the end of the slide has to set the resting
    // position itself.
    EXPECT_FLOAT_EQ(Pos(MainNew()).x, 0);
    EXPECT_FLOAT_EQ(Pos(MainOld()).x, 0);
    EXPECT_TRUE(ShowsBlank(MainOld()));
    EXPECT_EQ(MainNew()->sprite()->width(), 1920);
}

TEST_F(BgLayerTest, CrossFadeRaisesTheNewPictureOverTheOld) {
    bg->DrawBG(1, 0);
    auto first = MainNew()->sprite();
    bg->DrawBG(2, 1);
    EXPECT_EQ(MainOld()->sprite(), first) << "the old picture holds the previous background";
    EXPECT_FLOAT_EQ(MainNew()->color().a, 0);
    while (bg->bgStepValue == 1) Step();
    // Alpha is 1 minus the step value: 1/40 after the first step and 0.5 after twenty.
    EXPECT_NEAR(MainNew()->color().a, 1.0f / 40, 1e-6f);
    Step(19);
    EXPECT_NEAR(MainNew()->color().a, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(MainOld()->color().a, 1) << "the old picture is never faded";
    RunToIdle();
    EXPECT_TRUE(ShowsBlank(MainOld()));
}

// Cuts off a running transition with an immediate draw (0) or a fade (1), then checks that
// positions, shader values and alpha are back at rest. Type 12 leaves moved pictures behind, the
// wipes changed shader values, so both kinds of leftovers are covered.
TEST_F(BgLayerTest, InterruptedSlideOrWipeLeavesTheLayerClean) {
    for (int second : {0, 1}) {
        for (int first : {12, 6, 20}) {
            SCOPED_TRACE(std::to_string(first) + " then " + std::to_string(second));
            bg->DrawBG(1, 0);
            bg->DrawBG(2, first);
            // Twelve frames are far fewer than the 41 steps of a full transition, so the first
            // draw is still under way when the next one comes.
            Step(12);
            ASSERT_TRUE(bg->IsBGBusy());
            bg->DrawBG(3, second);
            RunToIdle();
            // The extra frames after idle would expose a leftover of the first transition that
            // still writes to the pictures.
            Step(3);
            for (Image* p : {MainNew(), SecondNew()}) {
                EXPECT_FLOAT_EQ(Pos(p).x, 0);
                EXPECT_FLOAT_EQ(Pos(p).y, 0);
                EXPECT_FLOAT_EQ(F(p, "_OffsetX"), 1);
                EXPECT_FLOAT_EQ(F(p, "_MultipleX"), 0);
                EXPECT_FLOAT_EQ(F(p, "_OffsetY"), 0);
                EXPECT_FLOAT_EQ(F(p, "_OffsetR"), 1);
                EXPECT_FLOAT_EQ(p->color().a, 1);
            }
            EXPECT_TRUE(ShowsBlank(MainOld()));
            EXPECT_FLOAT_EQ(Pos(MainOld()).x, 0);
        }
    }
}

// Two timed draws start with no frame between them, so the first is replaced before it has moved;
// the result must be row 3.
TEST_F(BgLayerTest, OnlyTheNewestTimedDrawShows) {
    bg->DrawBG(1, 1);
    bg->DrawBG(3, 1);
    RunToIdle();
    Step(3);
    auto bg03 = Common::ManagedResources::Load<platform::Sprite>("Bg/test_bg03");
    EXPECT_EQ(MainNew()->sprite()->texture(), bg03->texture());
    EXPECT_FALSE(ShowsBlank(SecondNew())) << "row 3 has a second picture";
    bg->DrawBG(1, 1);
    EXPECT_TRUE(ShowsBlank(SecondNew())) << "a row without one blanks it at once";
}

TEST_F(BgLayerTest, MissingRowOrPictureGivesABlankPictureAndEnds) {
    // Row 6 exists but its files do not, 99 lies past the end of the table and -1 before its
    // start.
    for (int row : {6, 99, -1}) {
        SCOPED_TRACE(row);
        bg->DrawBG(1, 0);
        bg->DrawBG(row, 1);
        auto [frames, moves] = RunToIdle();
        // Staying below 100 shows that the draw ended by itself and did not just run into
        // RunToIdle's limit of 400.
        EXPECT_LT(frames, 100);
        EXPECT_FALSE(bg->IsBGBusy());
        EXPECT_TRUE(ShowsBlank(MainNew()));
        bg->DrawBG(row, 0);
        EXPECT_TRUE(ShowsBlank(MainNew()));
    }
}

TEST_F(BgLayerTest, SkeletalBackgroundPlaysMusicHidesTheGuideAndAlternatesRigs) {
    // The first draw moves the buffer index to 1, the next one uses 0, and so on in turn. The main
    // picture shows the render texture of the rig in the current slot.
    bg->DrawBG(4, 0);
    EXPECT_EQ(bg->bgBufIdx, 1);
    ASSERT_NE(bg->Rig(1), nullptr);
    EXPECT_EQ(MainNew()->sprite()->texture(), bg->Rig(1)->RenderTexture());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"PlayBGM(7)", "HideGuide"}));
    host.calls.clear();

    // Timed: the old rig keeps running while the new one fades in.
    bg->DrawBG(5, 1);
    RunToIdle();
    EXPECT_NE(bg->Rig(0), nullptr);
    EXPECT_NE(bg->Rig(1), nullptr) << "the replaced background's rig lives until its slot is reused";
    EXPECT_EQ(host.calls, (std::vector<std::string>{"HideGuide"})) << "\"x7\" is no music number";

    // This plain draw is the third, so its turn falls on slot 1: that rig goes, while rig 0 from
    // the second draw stays.
    bg->DrawBG(1, 0);
    Step();
    EXPECT_EQ(bg->Rig(1), nullptr);
    EXPECT_NE(bg->Rig(0), nullptr);
    EXPECT_EQ(host.calls.back(), "SetupGuide");
}

TEST_F(BgLayerTest, StaleRigFromAnInterruptedDrawIsDestroyed) {
    bg->DrawBG(4, 1); // asks for rig 1 in the background
    bg->DrawBG(1, 0); // ends it at once
    // Gives the rig requested by the first draw time to arrive after that draw was replaced. The
    // search of the whole scene also finds a rig the layer no longer points to.
    Step(10);
    EXPECT_EQ(bg->Rig(0), nullptr);
    EXPECT_EQ(bg->Rig(1), nullptr);
    EXPECT_TRUE(platform::SceneManager::Instance().FindObjectsOfType<Adv::RenderTextureSpine>(true).empty());
    auto bg01 = Common::ManagedResources::Load<platform::Sprite>("Bg/test_bg01");
    EXPECT_EQ(MainNew()->sprite()->texture(), bg01->texture());

    bg->DrawBG(4, 1);
    bg->DrawBG(5, 1); // slot 0, while slot 1 is still loading
    bg->DrawBG(4, 1); // slot 1 again
    RunToIdle();
    Step(2);
    // Three skeletal draws asked for rigs, but there are two slots, so a third surviving object
    // would be a leak.
    EXPECT_LE(platform::SceneManager::Instance().FindObjectsOfType<Adv::RenderTextureSpine>(true).size(), 2u);
    ASSERT_NE(bg->Rig(1), nullptr);
    EXPECT_EQ(MainNew()->sprite()->texture(), bg->Rig(1)->RenderTexture());
}

TEST_F(BgLayerTest, PreparedRowIsDrawnAsLoadedAndLetGoWhenNoDrawTakesIt) {
    const std::vector<std::string> row3 = {"Bg/test_bg03", "Ch/test_ex01"};
    // Reads the file directly, past the layer and its prepared pictures, to get independent pixels
    // to compare with.
    auto decoded = [](const std::string& path) {
        return platform::Texture::FromFile(*platform::Resources::FindFile(path, {".png"}))->pixels();
    };
    // At once or with a transition, a prepared row shows what a plain load
    // gives.
    for (int type : {0, 1}) {
        SCOPED_TRACE(type);
        bg->PrepareBG(3);
        bg->DrawBG(3, type);
        RunToIdle();
        Step(2);
        EXPECT_EQ(MainNew()->sprite()->texture()->pixels(), decoded(row3[0]));
        EXPECT_EQ(SecondNew()->sprite()->texture()->pixels(), decoded(row3[1]));
        bg->EraseBG(0);
    }
    // Pictures still being decoded ahead are not started again: a start of
    // both tells that the layer let go of what it prepared.
    auto letGo = [&row3] {
        // DecodeAhead returns the paths it actually started. The probe forgets them again at once,
        // or its own decodes would look like ones held by the layer at the next check.
        const std::vector<std::string> started = platform::RenderAssets::DecodeAhead(row3);
        platform::RenderAssets::ForgetDecodedAhead(started);
        return started.size() == 2;
    };
    bg->PrepareBG(3);
    EXPECT_FALSE(letGo()) << "held while the draw may come";
    bg->PrepareBG(1);
    EXPECT_TRUE(letGo()) << "another row prepared";
    bg->PrepareBG(3);
    bg->EraseBG(0);
    EXPECT_TRUE(letGo()) << "erased instead";
    bg->PrepareBG(3);
    bg.reset();
    EXPECT_TRUE(letGo()) << "the layer gone";
}

// The whole text must be a number; 0 stands for no music. The last value does not fit a 32-bit int
// and must give 0, not a wrapped number.
TEST_F(BgLayerTest, MusicNumbers) {
    EXPECT_EQ(BgLayer::MusicNumber("12"), 12);
    EXPECT_EQ(BgLayer::MusicNumber(""), 0);
    EXPECT_EQ(BgLayer::MusicNumber("1a"), 0);
    EXPECT_EQ(BgLayer::MusicNumber("-3"), 0);
    EXPECT_EQ(BgLayer::MusicNumber("99999999999"), 0);
}

} // namespace
