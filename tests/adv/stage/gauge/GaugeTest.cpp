// The question and turn gauges on the stage from its real template: fades,
// point animations, the bar's size, change, suspend and end, frame by
// frame, and the busy flag the engine waits on. Screenshots go to
// <build>/screenshots/gauge_*.png.
#include "../graphics/StageFixture.h"

#include "adv/stage/cutin/StageSound.h"
#include "adv/stage/gauge/GaugeFrameCtrl.h"
#include "adv/stage/gauge/StageGaugeSet.h"
#include "adv/stage/gauge/TPSGauge.h"
#include "adv/stage/gauge/TPSGaugeCtrl.h"
#include "adv/stage/gauge/TPSGaugePoint.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <climits>
#include <filesystem>

namespace Adv {
namespace {

namespace fs = std::filesystem;
// Calls the stage's gauge interface to show, change and end the gauges, and reads the result from
// the objects the gauge set holds. A show fades in, a change plays animations on the points that
// differ, and an end fades out and destroys; the busy flag is followed through each of them, since
// it is what a script waits on. The TPS and question gauges are handled as a pair, and they share
// one frame object with the turn gauge, which shows a different background for each. Most tests
// let the flag clear before the next call so that one fade does not run into another.
constexpr const char* ON = TPSGaugePoint::ANIM_ON;
constexpr const char* OFF = TPSGaugePoint::ANIM_OFF;
constexpr const char* RE = TPSGaugePoint::ANIM_APPEAR;
constexpr const char* LOSE = TPSGaugePoint::ANIM_DISAPPEAR;
constexpr const char* LOSE2 = TPSGaugePoint::ANIM_DISAPPEAR2;

class GaugeTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        StageSound::SetPlayerForTests([this](int n) { sounds.push_back(n); });
        gauges = stage->GaugeSet();
        ASSERT_TRUE(gauges);
    }
    void TearDown() override {
        StageSound::SetPlayerForTests(nullptr);
        StageTest::TearDown();
    }

    static float Alpha(platform::Component* c) { return c->GetComponent<platform::CanvasGroup>()->alpha(); }
    // The control object holds the fade and the counts, while the row behind it holds the points.
    static TPSGauge* Row(TPSGaugeCtrl* g) { return g->gauge.Get(); }
    static std::string Anim(TPSGaugeCtrl* g, int i) { return Row(g)->Point(i)->CurrentAnimation(); }
    static bool Shown(TPSGaugeCtrl* g, int i) { return Row(g)->Point(i)->gameObject()->activeSelf(); }
    static platform::Vec2 Pos(platform::SceneObject* o) { return platform::RectTransform::Of(o)->anchoredPosition(); }
    static platform::Vec2 Size(platform::SceneObject* o) { return platform::RectTransform::Of(o)->sizeDelta(); }
    static platform::Vec2 BarPos(TPSGaugeCtrl* g) { return Pos(g->bg->gameObject()); }
    static float BarWidth(TPSGaugeCtrl* g) { return Size(g->bg->gameObject()).x; }
    // Steps until the busy flag clears; the number of frames it took.
    int UntilIdle(int limit = 600) {
        int n = 0;
        // Gives 0 when the flag is already clear and the limit when it never clears, so a stuck
        // gauge fails on the count instead of hanging the test.
        while (stage->Gauges().IsGaugeBusy() && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }
    void Shot(const std::string& name) {
        const fs::path dir = fs::path(ADV_BUILD_DIR) / "screenshots";
        fs::create_directories(dir);
        auto& r = platform::SceneRenderer::Instance();
        r.ForceRedraw();
        r.Render();
        EXPECT_TRUE(r.SaveScreenshot((dir / ("gauge_" + name + ".png")).string())) << name;
    }

    StageGaugeSet* gauges = nullptr;
    std::vector<int> sounds;
};

TEST_F(GaugeTest, ShowFadesThePairInAndClearsBusyOneFrameAfter) {
    // The arguments are lit and shown points of the TPS gauge, then the same two for the question
    // gauge.
    stage->Gauges().ShowTPSGauge(2, 3, 1, 4);
    TPSGaugeCtrl* tps = gauges->TPS();
    TPSGaugeCtrl* question = gauges->Question();
    GaugeFrameCtrl* frame = gauges->Frame();
    ASSERT_TRUE(tps && question && frame);
    EXPECT_TRUE(stage->Gauges().IsGaugeBusy());
    EXPECT_EQ(Pos(frame->gameObject()), (platform::Vec2{0, 480}));
    EXPECT_TRUE(frame->bg->gameObject()->activeSelf());
    EXPECT_FALSE(frame->bg1->gameObject()->activeSelf());
    EXPECT_EQ(Pos(tps->gaugeRoot.Get()), (platform::Vec2{-640, 480}));
    EXPECT_EQ(Pos(question->gaugeRoot.Get()), (platform::Vec2{640, 480}));

    // Nothing changes in the frame of the call; then 6 alpha per second.
    EXPECT_FLOAT_EQ(Alpha(tps), 0);
    Frame();
    // 6 alpha a second at 60 frames a second is 0.1 a frame, so the fade needs ten frames.
    EXPECT_NEAR(Alpha(tps), 0.1f, 1e-5);
    EXPECT_NEAR(Alpha(frame), 0.1f, 1e-5);
    EXPECT_NEAR(Alpha(question), 0.1f, 1e-5);
    Frames(9);
    EXPECT_FLOAT_EQ(Alpha(tps), 1);
    EXPECT_TRUE(tps->GetComponent<platform::CanvasGroup>()->blocksRaycasts());
    EXPECT_TRUE(stage->Gauges().IsGaugeBusy()) << "the callback comes one frame after the alpha reached 1";
    Frame();
    EXPECT_FALSE(stage->Gauges().IsGaugeBusy());

    // Rows: c lit of m shown, `step` apart; the question gauge runs leftwards.
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        // All nine points exist whatever the count; those past the shown number are only inactive.
        EXPECT_EQ(Shown(tps, i), i < 3);
        EXPECT_EQ(Shown(question, i), i < 4);
        EXPECT_EQ(Pos(Row(tps)->Point(i)->gameObject()).x, 110.0f * static_cast<float>(i));
        EXPECT_EQ(Pos(Row(question)->Point(i)->gameObject()).x, -110.0f * static_cast<float>(i));
    }
    EXPECT_EQ(Anim(tps, 0), ON);
    EXPECT_EQ(Anim(tps, 1), ON);
    EXPECT_EQ(Anim(tps, 2), OFF);
    EXPECT_EQ(Anim(tps, 3), "") << "a point never shown has played nothing";
    EXPECT_EQ(Anim(question, 0), ON);
    EXPECT_EQ(Anim(question, 3), OFF);
    EXPECT_FLOAT_EQ(BarWidth(tps), 330);
    // The bar lies centred under its points: three of them stand at 0, 110 and 220, so its middle
    // is at 110. The question gauge's four run from 0 to -330, which puts the middle at -165.
    EXPECT_EQ(BarPos(tps), (platform::Vec2{110, 0}));
    EXPECT_FLOAT_EQ(BarWidth(question), 440);
    EXPECT_EQ(BarPos(question), (platform::Vec2{-165, 0}));
    Frames(20);
    Shot("pair");
}

TEST_F(GaugeTest, BarSizeAndCentring) {
    // The width is 110 times m and x is 55 times (m - 1): 4 points give 440 and 165, and none
    // gives 0 and -55. Twelve still give a bar of 1320 although only nine points can be shown. The
    // turn gauge's root moves by -x to bring the bar to the middle of the screen, while the TPS
    // root stays at -640.
    struct Case {
        bool turn;
        int m;
        float width, x, rootX;
    } cases[] = {
        {true, 4, 440, 165, -165}, {true, 5, 550, 220, -220}, {true, 1, 110, 0, 0},
        {false, 3, 330, 110, -640}, {false, 9, 990, 440, -640}, {false, 12, 1320, 605, -640},
        {false, 0, 0, -55, -640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.m) + (c.turn ? " turn" : " tps"));
        if (c.turn)
            stage->Gauges().ShowTurnGauge(0, c.m);
        else
            stage->Gauges().ShowTPSGauge(0, c.m, 0, 1);
        TPSGaugeCtrl* g = c.turn ? gauges->Turn() : gauges->TPS();
        ASSERT_TRUE(g);
        // Read before any frame has run: size and position have to be set within the show call
        // itself.
        EXPECT_FLOAT_EQ(BarWidth(g), c.width);
        EXPECT_FLOAT_EQ(BarPos(g).x, c.x);
        EXPECT_EQ(Pos(g->gaugeRoot.Get()), (platform::Vec2{c.rootX, 480}));
        int shown = 0;
        for (int i = 0; i < 9; ++i) shown += Shown(g, i) ? 1 : 0;
        EXPECT_EQ(shown, std::clamp(c.m, 0, 9));
        UntilIdle();
    }
    // The frame is shared, so a show of the pair must also switch off the background that an
    // earlier turn show switched on.
    EXPECT_TRUE(gauges->Frame()->bg1->gameObject()->activeSelf() == false) << "the last show was the pair's";
}

TEST_F(GaugeTest, RaisingAnimatesTheNewPointsThenRestsOneFrameAfterSettling) {
    stage->Gauges().ShowTurnGauge(1, 3);
    UntilIdle();
    // With the loops already completed once, a row that took the old completion for the new
    // animation's would count as settled at once, and the 30 frames below would not be reached.
    Frames(60); // the resting loops have completed once
    TPSGaugeCtrl* turn = gauges->Turn();
    stage->Gauges().ChangeTurnGauge(3, 3);
    EXPECT_TRUE(stage->Gauges().IsGaugeBusy());
    // Point 0 was lit before and stays so, which leaves it on its loop; only points 1 and 2 go
    // from unlit to lit.
    EXPECT_EQ(Anim(turn, 0), ON);
    EXPECT_EQ(Anim(turn, 1), RE);
    EXPECT_EQ(Anim(turn, 2), RE);
    EXPECT_TRUE(sounds.empty());
    int frames = 0;
    while (!Row(turn)->IsComplete() && frames < 200) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 30) << "the lit animation lasts half a second";
    EXPECT_TRUE(stage->Gauges().IsGaugeBusy());
    EXPECT_EQ(Anim(turn, 1), RE);
    // The callback comes one frame after the row has settled, and the raised points change to
    // their resting loop along with it.
    Frame();
    EXPECT_FALSE(stage->Gauges().IsGaugeBusy());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Anim(turn, i), ON) << i;
    EXPECT_EQ(turn->v0, 3);
}

TEST_F(GaugeTest, LoweringPlaysLostPointsAndOneSound) {
    stage->Gauges().ShowTPSGauge(3, 3, 3, 3);
    UntilIdle();
    Frames(60);
    TPSGaugeCtrl* tps = gauges->TPS();
    TPSGaugeCtrl* question = gauges->Question();
    stage->Gauges().ChangeTPSGauge(0, 3, 0, 3);
    // The first point of the question gauge has a losing animation of its own; the TPS gauge uses
    // the ordinary one for all its points.
    EXPECT_EQ(Anim(question, 0), LOSE2);
    EXPECT_EQ(Anim(question, 1), LOSE);
    EXPECT_EQ(Anim(question, 2), LOSE);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Anim(tps, i), LOSE) << i;
    // Three points are lost on each gauge, yet each gauge sounds once.
    EXPECT_EQ(sounds, (std::vector<int>{13, 12})) << "the TPS gauge's sound, then the question gauge's";
    const int n = UntilIdle();
    // Half a second of animation and one frame for the callback. The question gauge's first point
    // is still losing at this time, so its longer animation does not hold the flag.
    EXPECT_EQ(n, 31);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Anim(tps, i), OFF) << i;
    // 31 and 40 frames together pass the 60 of that longer animation and the frame after it.
    Frames(40); // the question gauge's first point loses for a whole second
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Anim(question, i), OFF) << i;
    Shot("lowered");
}

TEST_F(GaugeTest, ChangeToTheSameCountsCallsBackAtOnce) {
    stage->Gauges().ShowTPSGauge(2, 3, 1, 3);
    UntilIdle();
    stage->Gauges().ChangeTPSGauge(2, 3, 1, 3);
    // No frame has run since the call, so the callback must have come from within it; otherwise a
    // script would wait on a change that plays nothing.
    EXPECT_FALSE(stage->Gauges().IsGaugeBusy());
    EXPECT_EQ(Anim(gauges->TPS(), 0), ON);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(GaugeTest, ChangeBeforeShowMakesBothGaugesInvisible) {
    // The change makes the two gauges when there are none, but only a show fades them in. The flag
    // must still clear, or a script waiting on it would stop here.
    stage->Gauges().ChangeTPSGauge(1, 2, 1, 2);
    ASSERT_TRUE(gauges->TPS() && gauges->Question());
    EXPECT_FALSE(gauges->Frame()) << "a change neither makes nor touches the frame";
    UntilIdle();
    Frames(5);
    EXPECT_FLOAT_EQ(Alpha(gauges->TPS()), 0);
    EXPECT_FLOAT_EQ(Alpha(gauges->Question()), 0);
}

// Counts come from user flags: any 32-bit value must finish the change.
TEST_F(GaugeTest, ExtremeCountsStillFinish) {
    // Nothing is reset between the cases, so each one starts from the counts of the last. Going
    // from INT_MAX to INT_MIN is thus a case in itself, as their difference does not fit in an
    // int.
    const int cases[][2] = {{INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, {-5, 3}, {12, 2}, {INT_MAX, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c[0]) + " of " + std::to_string(c[1]));
        stage->Gauges().ChangeTurnGauge(c[0], c[1]);
        // UntilIdle gives up at 600, so a flag that never clears fails here.
        EXPECT_LT(UntilIdle(), 200);
        EXPECT_GE(BarWidth(gauges->Turn()), 0);
    }
}

TEST_F(GaugeTest, SecondShowFadesInAgainAtTheNewCounts) {
    stage->Gauges().ShowTPSGauge(1, 3, 1, 3);
    UntilIdle();
    stage->Gauges().ShowTPSGauge(2, 4, 0, 2);
    // The second show starts the fade again from 0 although the gauges were fully visible, and
    // does so within the call.
    EXPECT_FLOAT_EQ(Alpha(gauges->TPS()), 0);
    EXPECT_FLOAT_EQ(Alpha(gauges->Question()), 0);
    EXPECT_FLOAT_EQ(Alpha(gauges->Frame()), 0);
    // Point 1 was unlit under the first show and is lit now. A change would play the appearing
    // animation for it; a show goes straight to the loop.
    EXPECT_EQ(Anim(gauges->TPS(), 1), ON) << "resting loops, no point animation";
    EXPECT_EQ(Anim(gauges->TPS(), 3), OFF);
    EXPECT_EQ(Anim(gauges->Question(), 0), OFF);
    // Ten frames of fade and one for the callback, as for a first show.
    EXPECT_EQ(UntilIdle(), 11);
}

TEST_F(GaugeTest, EndFadesOutAndRemovesEverything) {
    stage->Gauges().ShowTPSGauge(2, 3, 2, 3);
    UntilIdle();
    // These follow the objects themselves, so the test can tell that they were destroyed and not
    // just dropped by the gauge set, which is checked separately.
    platform::WeakPtr<TPSGaugeCtrl> tps(gauges->TPS()), question(gauges->Question());
    platform::WeakPtr<GaugeFrameCtrl> frame(gauges->Frame());
    stage->Gauges().EndTPSGauge();
    EXPECT_TRUE(stage->Gauges().IsGaugeBusy());
    Frames(10);
    // The objects have to outlive their fade by a frame: they are invisible after ten frames, and
    // the callback that destroys them comes in the eleventh.
    EXPECT_FLOAT_EQ(Alpha(tps.Get()), 0);
    EXPECT_TRUE(stage->Gauges().IsGaugeBusy());
    Frame();
    EXPECT_FALSE(stage->Gauges().IsGaugeBusy());
    EXPECT_FALSE(tps || question || frame) << "destroyed in their end callbacks";
    EXPECT_FALSE(gauges->TPS() || gauges->Question() || gauges->Frame());

    // Nothing left to end: the flag stays clear.
    stage->Gauges().EndTPSGauge();
    stage->Gauges().EndTurnGauge();
    // With nothing to fade there is no callback to clear the flag, so an end must not set it in
    // the first place.
    EXPECT_FALSE(stage->Gauges().IsGaugeBusy());

    // The next show makes new ones.
    stage->Gauges().ShowTurnGauge(0, 2);
    ASSERT_TRUE(gauges->Turn());
    EXPECT_TRUE(gauges->Frame()->bg1->gameObject()->activeSelf());
    EXPECT_FALSE(gauges->Frame()->bg->gameObject()->activeSelf());
    UntilIdle();
    Frames(20);
    Shot("turn");
}

TEST_F(GaugeTest, EndWithOnlyTheFrameDoesNotSetBusy) {
    stage->Gauges().ShowTPSGauge(0, 2, 0, 2);
    UntilIdle();
    // There is no turn gauge here, but the frame is shared, so ending the turn gauge still fades
    // out the one that came with the pair.
    stage->Gauges().EndTurnGauge();
    EXPECT_FALSE(stage->Gauges().IsGaugeBusy());
    // Ten frames of fade, one for the callback and one to spare.
    Frames(12);
    EXPECT_FALSE(gauges->Frame());
    EXPECT_TRUE(gauges->TPS()) << "only the frame was ended";
}

// Item mode: a cleared gauge (1 of 1) stays hidden, any other comes back.
TEST_F(GaugeTest, ItemModeHidesAndRestores) {
    struct Case {
        int c, m;
        bool back;
    } cases[] = {{1, 1, false}, {0, 1, true}, {2, 3, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.c) + " of " + std::to_string(k.m));
        // The same gauge is used again in each case, so this show must also bring back the one
        // that the first case left hidden.
        stage->Gauges().ShowTurnGauge(k.c, k.m);
        UntilIdle();
        stage->StartItem();
        Frames(12);
        EXPECT_FLOAT_EQ(Alpha(gauges->Turn()), 0);
        EXPECT_FLOAT_EQ(Alpha(gauges->Frame()), 0);
        // Hiding changes the alpha only; the counts are needed afterwards to decide whether the
        // gauge comes back.
        EXPECT_EQ(gauges->Turn()->v0, k.c) << "counts kept";
        stage->EndItem();
        Frames(12);
        EXPECT_FLOAT_EQ(Alpha(gauges->Turn()), k.back ? 1.0f : 0.0f);
        // Holds in the first case as well: the frame returns even when its gauge stays hidden.
        EXPECT_FLOAT_EQ(Alpha(gauges->Frame()), 1) << "the frame comes back in its style";
        EXPECT_TRUE(gauges->Frame()->bg1->gameObject()->activeSelf());
        EXPECT_FALSE(stage->Gauges().IsGaugeBusy()) << "a resume does not call back";
    }
}

} // namespace
} // namespace Adv
