// Instructions handed to the stage: what the stage is asked and what the
// engine records for save records.
#include "EngineFixture.h"

namespace Adv {
namespace {

// Each case runs as a script of its own and compares the full list of stage calls, so an extra
// call fails as surely as a missing one. An empty list means that the instruction must not reach
// the stage.
TEST_F(EngineTest, StageCallsAndMirror) {
    struct Case {
        const char* source;
        const char* calls;
    } cases[] = {
        {"DRB 12, 1\nERB 3", "DrawBG(12,1) EraseBG(3)"},
        {"DRC 40, 1, 3\nEXP 7, 1", "DrawCH(40,1,3) SetEXP(1,7)"},
        {"ERC 255, 2", "EraseCH(0,2) EraseCH(1,2) EraseCH(2,2) Anim(1,0,0) Anim(1,0,1) Anim(1,0,2)"},
        {"DRC 1, 5, 0\nEXP 1, 9", ""}, // slots that do not exist
        {"MSGWIN 3", ""},
        {"MSGWIN 254\nMSGWIN 255", "DispMessageWindow(0,0,0) DispMessageWindow(1,0,0)"},
        {"FLASH 6, 2, 255, 0, 0", "Flash(6,2,255,0,0)"},
        {"BOBI 1, 2\nBOBI 0, 3", "EraseFade(1,12) DrawFade(0,1,18,1,1,1,1)"},
        {"MCMD_00 6\nMCMD_00 9\nMCMD_00 53\nMCMD_00 18", "DrawFade(0,1,30,1,1,1,1) EraseFade(1,30) "
                                                        "DrawFade(0,4,30,1,1,1,1) ClearSelect()"},
        {"MCMD_0f 0", ""},                      // no command background recorded
        {"DRB 4, 0\nMCMD_0f 9\nMCMD_0f 0", "DrawBG(4,0) DrawBG(9,1) DrawBG(4,1)"},
        {"PUSH 3\nSET 0, 281\nPUSH 5\nSET 0, 282\nMCMD_00 69\nMCMD_00 70", "ShowTPSGauge(3,5,0,0) EndTPSGauge()"},
    };
    for (const Case& c : cases) {
        // The added WAIT stops ScriptExec right after the instructions under test.
        Load(std::string(c.source) + "\nWAIT 1, 0\n");
        // Cleared after Load, so that only calls made by the script itself are compared.
        stage.ClearCalls();
        game.ScriptExec();
        EXPECT_EQ(stage.Joined(), c.calls) << c.source;
    }
}

// While a fade is busy, GWAIT holds the script and looks one instruction ahead: a background drawn
// next is prepared during the wait. With ERB in between nothing is prepared.
TEST_F(EngineTest, BackgroundAfterAnIdleWaitIsPreparedDuringIt) {
    struct Case {
        const char* source;
        bool busy;
        const char* calls;
    } cases[] = {
        {"GWAIT\nDRB 7, 0\nWAIT 1, 0", true, "PrepareBG(7)"},
        {"GWAIT\nDRB 7, 0\nWAIT 1, 0", false, "DrawBG(7,0)"}, // no wait: drawn in the same frame
        {"GWAIT\nERB 0\nDRB 7, 0\nWAIT 1, 0", true, ""},      // only the instruction right after
        {"GWAIT\n.byte 0x20, 7", true, ""},                     // cut short by the code end
    };
    for (const Case& c : cases) {
        Load(c.source);
        stage.fadeBusy = c.busy;
        stage.ClearCalls();
        game.ScriptExec();
        EXPECT_EQ(stage.Joined(), c.calls) << c.source;
        // In the last case the code ends in the middle of the instruction after GWAIT. The
        // look-ahead must give up there without marking the script as overrun.
        EXPECT_FALSE(game.Script().Overran()) << c.source;
    }
}

// ERC with 255 empties all three slots, and the picture, expression and animation kept for saving
// must go together, or a restored slot would show remains of an erased character.
TEST_F(EngineTest, CharacterMirror) {
    Load("DRC 40, 0, 0\nEXP 3, 0\nANIM 0, 2, 1\nERC 255, 0\nWAIT 1, 0\n");
    game.ScriptExec();
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(game.saveDRC[static_cast<size_t>(k)], 0);
        EXPECT_EQ(game.saveEXP[static_cast<size_t>(k)], 0);
        EXPECT_EQ(game.saveANIM[static_cast<size_t>(k)], 0);
    }
    // The third operand is the slot. The second ANIM, with 1 in front, leaves slot 0 at 0 whatever
    // the first one recorded.
    Load("ANIM 0, 4, 0\nANIM 1, 0, 0\nWAIT 1, 0\n");
    game.ScriptExec();
    EXPECT_EQ(game.saveANIM[0], 0);
}

// A first operand below 100 shakes sideways, from 100 on up and down, by six times the amount: 20
// gives x 120, 105 gives y 30. The count is doubled, 10 to 20; 200 means endless and is held as
// -2. With the skip key down the count is just 2.
TEST_F(EngineTest, ShakeFields) {
    struct Case {
        const char* source;
        bool skip;
        int x, y, num;
        bool endless;
    } cases[] = {
        {"SHAKE 20, 10", false, 120, 0, 20, false},
        {"SHAKE 105, 200", false, 0, 30, -2, true},
        {"SHAKE 100, 5", false, 0, 0, 10, false},
        {"SHAKE 20, 10", true, 120, 0, 2, false},
    };
    for (const Case& c : cases) {
        stage.skipKey = c.skip;
        Load(std::string(c.source) + "\nWAIT 1, 0\n");
        game.ScriptExec();
        EXPECT_EQ(stage.shakeXOfs, c.x) << c.source;
        EXPECT_EQ(stage.shakeYOfs, c.y) << c.source;
        EXPECT_EQ(stage.shakeNum, c.num) << c.source;
        EXPECT_EQ(stage.shakeInfinityF, c.endless) << c.source;
        EXPECT_EQ(stage.shakeSpeed, 2);
    }
}

// Zoom and move each hold the script in PHASE_TIME until the stage calls back. The SET behind them
// is the marker: user flag 1 turns 1 only once both have finished. The zoom target is relative to
// 960, 540, so that point becomes 0, 0.
TEST_F(EngineTest, ZoomAndMoveWaitForTheirCompletion) {
    Load("MCMD_10 960, 540, 150, 0\nMCMD_11 1, 1, 10, 20, 150, 30\nPUSH 1\nSET 0, 1\nPF\n");
    game.ScriptExec();
    EXPECT_EQ(game.gamePhase, AdvGame::PHASE_TIME);
    EXPECT_EQ(stage.zoomXDst, 0.0f);
    EXPECT_EQ(stage.zoomYDst, 0.0f);
    EXPECT_EQ(stage.zoomCnt, 1);
    EXPECT_EQ(stage.zoomZDst, 150.0f);
    ASSERT_TRUE(stage.zoomEndAction);
    // The test plays the stage's part and reports the end itself; only then can the next
    // ScriptExec reach the move.
    stage.zoomEndAction();
    game.ScriptExec();
    EXPECT_EQ(stage.calls.back(), "StartAction(1,1,10,20,150,30)");
    EXPECT_EQ(game.gamePhase, AdvGame::PHASE_TIME);
    // Reports 11, 21 where the script asked for 10, 20, to show that the position kept for saving
    // is the one the stage reports.
    stage.moveCallback(11, 21, 150);
    EXPECT_EQ(game.saveCHA[1], 1);
    EXPECT_EQ(game.saveCHX[1], 11);
    EXPECT_EQ(game.saveCHZ[1], 150);
    game.ScriptExec();
    EXPECT_EQ(game.uflag[1], 1);
}

// With no stage nobody would ever call back, so the move has to complete by itself within the same
// ScriptExec and record the script's own destination.
TEST_F(EngineTest, MoveWithoutAStageEndsAtOnceAtItsDestination) {
    game.SetGraphics(nullptr);
    Load("MCMD_11 1, 1, 10, 20, 150, 30\nPUSH 1\nSET 0, 1\nPF\n");
    game.ScriptExec();
    EXPECT_EQ(game.uflag[1], 1) << "the script went on past the move";
    EXPECT_EQ(game.saveCHA[1], 1);
    EXPECT_EQ(game.saveCHX[1], 10);
    EXPECT_EQ(game.saveCHY[1], 20);
    EXPECT_EQ(game.saveCHZ[1], 150);
}

} // namespace
} // namespace Adv
