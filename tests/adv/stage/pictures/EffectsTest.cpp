// Fades, flashes, shake, zoom and character moves: frame by frame.
#include "PicturesFixture.h"

#include "adv/engine/stage_api/NullStage.h"
#include "adv/stage/chara/CharaSlots.h"
#include "adv/stage/effects/CameraEffects.h"
#include "adv/stage/effects/FadeLayer.h"

#include <memory>

using Adv::CameraEffects;
using Adv::CharaSlots;
using Adv::FadeLayer;
using platform::Image;

namespace {

// Drives the fade layer and the camera effects directly on the fixture's hand-made stage and
// compares what they write with expected values. SetUp builds them on one shared host; the camera
// effects also get the character slots, whose pictures they move. A test arms an effect with one
// call and then runs Frame, which gives both effects their step before the scene advances, so the
// expected numbers are counted in such frames. Calls that act at once are checked with no frame in
// between.
class EffectsTest : public picturetest::PicturesFixture {
protected:
    void SetUp() override {
        PicturesFixture::SetUp();
        fade = std::make_unique<FadeLayer>(host);
        chara = std::make_unique<CharaSlots>(host);
        camera = std::make_unique<CameraEffects>(host, fields, *chara);
    }
    Image* Upper() { return host.bg[{0, 0}]; }
    Image* Lower() { return host.bg[{0, 1}]; }
    // One engine frame: the effects' steps, then the scene's frame.
    void Frame() {
        camera->BGExec();
        fade->FadeExec();
        Step();
    }
    // The limit turns a fade that never ends into a result of 600, so a caller's upper bound fails
    // and the test does not hang.
    int FramesWhileFadeBusy(int limit = 600) {
        int n = 0;
        while (fade->IsFadeBusy() && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }
    // How many single-precision steps of 1 / time take 1 to 0 or below.
    static int Decrements(int time) {
        // The step must be a float, because rounding decides the count. With time 4 the step 0.25
        // is exact and four steps reach 0; with an inexact step a tiny rest above 0 can remain
        // after time steps, and one more is needed.
        const float step = 1.0f / static_cast<float>(time);
        float v = 1;
        int n = 0;
        while (v > 0) v -= step, ++n;
        return n;
    }
    platform::Vec3 RootAt() { return host.cameraRoot->localPosition(); }

    Adv::NullStage fields;
    std::unique_ptr<FadeLayer> fade;
    std::unique_ptr<CharaSlots> chara;
    // Built from fields and *chara, so it is declared after them: members are destroyed in reverse
    // order, and the camera effects go first.
    std::unique_ptr<CameraEffects> camera;
};

TEST_F(EffectsTest, FadeToBlackAndBackByFadeAndByWipe) {
    for (bool skip : {false, true}) {
        host.skip = skip;
        const int t = skip ? 3 : 30;
        fade->DrawFade(0, 1, t, 1, 1, 1, 1);
        // Counts just the frames in which the step value changed, so frames that merely start or
        // finish the fade do not disturb the comparison with Decrements.
        int moves = 0;
        float last = fade->fadeStepValue;
        while (fade->IsFadeBusy()) {
            Frame();
            if (fade->fadeStepValue != last) ++moves;
            last = fade->fadeStepValue;
            // With t = 30 this is after 15 steps of 1 / 30, where the alpha should be one half.
            // The skipped run has 3 steps and no exact middle, so it is left out.
            if (!skip && moves == t / 2) {
                EXPECT_NEAR(Upper()->color().a, 0.5f, 0.02f);
                EXPECT_FLOAT_EQ(Lower()->color().a, Upper()->color().a);
            }
        }
        EXPECT_EQ(moves, Decrements(t));
        ASSERT_NE(Upper()->sprite(), nullptr);
        EXPECT_NE(Upper()->sprite(), host.blankBG);
        EXPECT_EQ(Lower()->sprite(), Upper()->sprite());
        EXPECT_FLOAT_EQ(Upper()->color().a, 1);
        // The three frames stop inside the six-frame wipe, so the material is read while the wipe
        // is still running.
        fade->EraseFade(2, 6);
        Frame();
        Frame();
        Frame();
        EXPECT_FLOAT_EQ(F(Upper(), "_MultipleX"), 1) << "an erase wipe of type 2";
        EXPECT_FLOAT_EQ(F(Lower(), "_OffsetX"), F(Upper(), "_OffsetX"));
        FramesWhileFadeBusy();
        // The blank sprite is looked for one frame after the layer stops being busy, so the test
        // does not depend on which of the two frames brings it.
        Frame();
        EXPECT_EQ(Upper()->sprite(), host.blankBG);
        EXPECT_FLOAT_EQ(F(Upper(), "_OffsetX"), 1) << "left fully shown, blank";
    }
    // A second argument of 0 shows the picture at once: the sprite is there and the layer idle
    // without a single frame. The first argument 1 selects the white sprite.
    fade->DrawFade(1, 0, 0, 0.5f, 1, 1, 1);
    EXPECT_EQ(Upper()->sprite(), host.white);
    EXPECT_FALSE(fade->IsFadeBusy());
}

TEST_F(EffectsTest, ZeroOrNegativeFadeTimesEndAtOnce) {
    // A time used as a divisor would give an endless step for 0 and a step in the wrong direction
    // below 0. A fade stuck that way would return 600 frames and break the bounds below.
    for (int time : {0, -1, -40}) {
        SCOPED_TRACE(time);
        fade->DrawFade(0, 1, time, 1, 1, 1, 1);
        EXPECT_LT(FramesWhileFadeBusy(), 10);
        EXPECT_FLOAT_EQ(Upper()->color().a, 1);
        fade->EraseFade(1, time);
        EXPECT_LT(FramesWhileFadeBusy(), 10);
        fade->Flash(time, 1, 255, 255, 255);
        EXPECT_LT(FramesWhileFadeBusy(), 20);
    }
}

TEST_F(EffectsTest, FlashOfSixFramesFadesInAndOutOnceAndEndsBlankAndWhite) {
    // The colour comes as bytes, so 255, 0, 0 becomes a tint of 1, 0, 0. It is on the picture
    // before the first frame.
    fade->Flash(6, 1, 255, 0, 0);
    EXPECT_EQ(fade->flashStatus, FadeLayer::FLASH_STATUS_FLASH);
    EXPECT_FLOAT_EQ(Upper()->color().r, 1);
    EXPECT_FLOAT_EQ(Upper()->color().g, 0);
    std::vector<float> falling;
    while (fade->IsFadeBusy()) {
        Frame();
        // Keeps the values strictly between the ends, so the first two entries are neighbouring
        // steps of the fade-out and their difference is the step itself.
        if (fade->flashStatus == FadeLayer::FLASH_STATUS_FLASH2 && fade->fadeStepValue < 1 && fade->fadeStepValue > -1)
            falling.push_back(fade->fadeStepValue);
    }
    // Must stop the test here, since the next line reads the first two entries.
    ASSERT_GE(falling.size(), 2u);
    const float eraseStep = falling[0] - falling[1];
    // The float nearest 1 / 7 is slightly too large, so its reciprocal is just below 7 and becomes
    // 6 as an integer. The step is then 0.1667 and not 0.1429.
    EXPECT_NEAR(eraseStep, 1.0f / 6, 1e-6f) << "1 / (1 / 7) truncates to 6";
    EXPECT_EQ(fade->flashStatus, FadeLayer::FLASH_STATUS_IDLE);
    EXPECT_EQ(Upper()->sprite(), host.blankBG);
    EXPECT_FLOAT_EQ(Upper()->color().g, 1) << "the tint is white again";

    // Three cycles keep the stage busy through all of them.
    fade->Flash(4, 3, 255, 255, 255);
    int cycles = 0, frames = 0;
    while (fade->IsFadeBusy() && frames < 500) {
        const int before = fade->flashStatus;
        Frame();
        ++frames;
        // A cycle is counted when its second half is left, which happens once per cycle, also for
        // the last one that goes to idle.
        if (before == FadeLayer::FLASH_STATUS_FLASH2 && fade->flashStatus != FadeLayer::FLASH_STATUS_FLASH2) ++cycles;
    }
    EXPECT_EQ(cycles, 3);
}

TEST_F(EffectsTest, ShakeOffsetsFrameByFrame) {
    // What the engine's shake instruction writes for width 2, time 1.
    camera->ShakeBG(2, 1);
    std::vector<float> xs;
    for (int i = 0; i < 7; ++i) {
        Frame();
        xs.push_back(RootAt().x);
    }
    // Armed in frame F (index 0): -12 in F+2 and F+3, back at 0 from F+4.
    EXPECT_EQ(xs, (std::vector<float>{0, 0, -12, -12, 0, 0, 0}));

    // A negative width shakes in y, with its size taken as positive: 3 gives 18 as 2 gave 12, six
    // units per step of width. Each offset is held for two frames; time 1 gave one swing, time 2
    // gives three.
    camera->ShakeBG(-3, 2);
    std::vector<float> ys;
    for (int i = 0; i < 10; ++i) {
        Frame();
        ys.push_back(RootAt().y);
    }
    EXPECT_EQ(ys, (std::vector<float>{0, 0, -18, -18, 18, 18, -18, -18, 0, 0}));
    EXPECT_FLOAT_EQ(RootAt().x, 0);

    // Endless until a shake of time 0 stops it at its next switch.
    camera->ShakeBG(1, -1);
    EXPECT_TRUE(fields.shakeInfinityF);
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_NE(RootAt().x, 0);
    // Offsets are held for two frames, so two frames are enough to reach the next switch.
    camera->ShakeBG(1, 0);
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(RootAt().x, 0);
    // Once stopped it stays stopped: a zoom's position is not overwritten.
    host.cameraRoot->SetLocalPosition({40, 30, 2});
    for (int i = 0; i < 6; ++i) Frame();
    EXPECT_EQ(camera->shakeTask, 0);
    EXPECT_FLOAT_EQ(RootAt().x, 40);
}

TEST_F(EffectsTest, ZoomMovesLinearlyAndCallsBackOnItsLastFrame) {
    int done = 0;
    // The target is given in pixels of a 1920 x 1080 picture, so 960, 540 is the centre and x and
    // y stay 0. Depth 50 over 10 frames is 5 per frame, reaching 50 at index 10.
    camera->StartZoom([&] { ++done; }, 960, 540, 50, 10);
    std::vector<float> zs;
    for (int i = 0; i < 12; ++i) {
        Frame();
        zs.push_back(RootAt().z);
        EXPECT_FLOAT_EQ(RootAt().x, 0);
        EXPECT_FLOAT_EQ(RootAt().y, 0);
        // The callback is due at index 10. Index 11 is run as well, so the later check for 1 also
        // catches a second call.
        if (i < 10) {
            EXPECT_EQ(done, 0) << i;
        }
    }
    EXPECT_FLOAT_EQ(zs[0], 0) << "taken up, not moved, in its first frame";
    for (int i = 1; i <= 10; ++i) EXPECT_FLOAT_EQ(zs[static_cast<size_t>(i)], 5.0f * i) << i;
    EXPECT_EQ(done, 1);

    // Target 0, 0 is the top left corner: x is 0 - 960 and y is 540 - 0. A null callback is
    // accepted.
    camera->StartZoom(nullptr, 0, 0, 50, 0);
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(RootAt().x, -960) << "a length below 2 takes one frame";
    EXPECT_FLOAT_EQ(RootAt().y, 540);
    camera->ResetZoom();
    EXPECT_FLOAT_EQ(RootAt().z, 0);
}

TEST_F(EffectsTest, CharacterMoveEasesAndReportsItsTarget) {
    std::vector<std::array<int, 3>> got;
    auto cb = [&](int x, int y, int z) { got.push_back({x, y, z}); };
    camera->StartAction(cb, 1, 0, 9, 9, 9, 5);
    // One frame to take the action up and five for its length.
    for (int i = 0; i < 6; ++i) Frame();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], (std::array<int, 3>{0, 0, 100})) << "type 0 only waits and reports the previous move";

    camera->StartAction(cb, 1, 1, 200, -60, 150, 30);
    Frame();
    for (int i = 0; i < 15; ++i) Frame();
    // Half way: the eased curve is at one half.
    EXPECT_NEAR(Pos(chara->Body(1)).x, 0 + 100, 0.5f);
    // The scale is in percent: half way from 100 to 150 is 125, or 1.25. The expression has to
    // follow its body.
    EXPECT_NEAR(chara->Body(1)->gameObject()->localScale().x, 1.25f, 1e-4f);
    EXPECT_NEAR(chara->Expression(1)->gameObject()->localScale().x, 1.25f, 1e-4f);
    for (int i = 0; i < 15; ++i) Frame();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1], (std::array<int, 3>{200, -60, 150}));
    EXPECT_FLOAT_EQ(Pos(chara->Body(1)).x, 200);
    // The move is relative to the slot's place, 0, -40 in the host, so -60 ends at -100.
    EXPECT_FLOAT_EQ(Pos(chara->Body(1)).y, -100);

    camera->StartAction(cb, 7, 1, 0, 0, 100, 1);
    EXPECT_EQ(camera->actionTarget, 0) << "a slot outside 0..2 moves slot 0";
    camera->ResetAction(1, 1);
    EXPECT_FLOAT_EQ(Pos(chara->Body(1)).x, 0);
    EXPECT_FLOAT_EQ(chara->Body(1)->gameObject()->localScale().x, 1);
}

} // namespace
