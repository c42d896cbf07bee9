// The gauge display commands assembled and run through the engine onto the
// real stage: counts from user flags 281 to 286, the idle wait on the busy
// flag, the save record's gauge flags and a load that brings the gauges
// back.
#include "../graphics/StageFixture.h"

#include "adv/stage/cutin/StageSound.h"
#include "adv/stage/gauge/GaugeFrameCtrl.h"
#include "adv/stage/gauge/StageGaugeSet.h"
#include "adv/stage/gauge/TPSGauge.h"
#include "adv/stage/gauge/TPSGaugeCtrl.h"
#include "adv/stage/gauge/TPSGaugePoint.h"
#include "asm/Assembler.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace Adv {
namespace {

const char* const kChapter = R"(
    PUSH 2
    SET 0, 281
    PUSH 3
    SET 0, 282
    PUSH 1
    SET 0, 283
    PUSH 4
    SET 0, 284
    MCMD_00 69
    GWAIT
    SAVETAG 5
here:
    PUSH 1
    SET 0, 300
    PUSH 1
    SET 0, 281
    MCMD_00 71
    GWAIT
    PUSH 2
    SET 0, 300
    MCMD_00 70
    GWAIT
    PUSH 3
    SET 0, 300
    PUSH 0
    SET 0, 285
    PUSH 4
    SET 0, 286
    MCMD_00 74
    PUSH 3
    SET 0, 285
    MCMD_00 76
    GWAIT
    PUSH 4
    SET 0, 300
    MCMD_00 75
    GWAIT
    END
.savetag 5, here
)";

class GaugeScriptTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        StageSound::SetPlayerForTests([](int) {});
        game->SetEndCallback([this](int code) { ends.push_back(code); });
    }
    void TearDown() override {
        StageSound::SetPlayerForTests(nullptr);
        StageTest::TearDown();
    }
    // Frames until user flag 300 reaches v.
    int Until(int v, int limit = 600) {
        int n = 0;
        while (game->uflag[300] < v && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }
    std::vector<int> ends;
};

TEST_F(GaugeScriptTest, DisplayCommandsDriveTheGauges) {
    Assembler assembler;
    std::vector<uint8_t> bytes = assembler.AssembleOrThrow(kChapter);
    ASSERT_TRUE(game->StartChapter(bytes, assembler.Characters().Bytes()));
    game->TitleNo = 1;
    game->initialized = true;
    StageGaugeSet* gauges = stage->GaugeSet();

    Frame();
    ASSERT_TRUE(gauges->TPS() && gauges->Question());
    EXPECT_EQ(game->gamePhase, AdvGame::PHASE_GWAIT);
    EXPECT_EQ(game->saveTPSGauge, 1);
    EXPECT_EQ(gauges->TPS()->v0, 2);
    EXPECT_EQ(gauges->TPS()->v1, 3);
    EXPECT_EQ(gauges->Question()->v0, 1);
    EXPECT_EQ(gauges->Question()->v1, 4);
    // The wait lasts until the TPS gauge has faded in (ten frames) and
    // called back (one more); the engine's wait sees it in the next.
    EXPECT_EQ(Until(1), 13);

    // Lowering the TPS gauge: the wait lasts for its lost point.
    EXPECT_GT(Until(2), 25);
    EXPECT_EQ(gauges->TPS()->v0, 1);
    const int endFrames = Until(3);
    EXPECT_EQ(endFrames, 13) << "the end's fade-out, its callback, and the engine's wait";
    EXPECT_EQ(game->saveTPSGauge, 0);
    EXPECT_EQ(game->saveTurnGauge, 1);
    EXPECT_FALSE(gauges->TPS() || gauges->Question());

    Until(4);
    ASSERT_TRUE(gauges->Turn());
    EXPECT_EQ(gauges->Turn()->v0, 3) << "the change right after the show";
    EXPECT_EQ(gauges->Turn()->v1, 4);
    EXPECT_TRUE(gauges->Frame()->bg1->gameObject()->activeSelf());
    while (ends.empty() && game->uflag[300] < 100) Frame();
    EXPECT_EQ(ends, std::vector<int>{-1});
    EXPECT_EQ(game->saveTurnGauge, 0);
    Frames(2);
    EXPECT_FALSE(gauges->Turn() || gauges->Frame());

    // The automatic save was taken while the pair was shown: loading it
    // brings the frame and both gauges back at the flags' counts, fading
    // in on their resting loops.
    ASSERT_EQ(game->LoadSnapshot(1), 5);
    ASSERT_TRUE(gauges->TPS() && gauges->Question() && gauges->Frame());
    EXPECT_FALSE(gauges->Turn());
    EXPECT_EQ(gauges->TPS()->v0, 2);
    EXPECT_EQ(gauges->Question()->v1, 4);
    EXPECT_FLOAT_EQ(gauges->TPS()->GetComponent<platform::CanvasGroup>()->alpha(), 0);
    EXPECT_EQ(gauges->TPS()->gauge->Point(1)->CurrentAnimation(), TPSGaugePoint::ANIM_ON);
    EXPECT_EQ(gauges->TPS()->gauge->Point(2)->CurrentAnimation(), TPSGaugePoint::ANIM_OFF);
    Frames(11);
    EXPECT_FLOAT_EQ(gauges->Question()->GetComponent<platform::CanvasGroup>()->alpha(), 1);
    EXPECT_FALSE(stage->Gauges().IsGaugeBusy());
}

} // namespace
} // namespace Adv
