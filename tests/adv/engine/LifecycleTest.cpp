// The per-frame step: page waits, auto and skip play, idle and timed waits,
// the smoke key, the system menu, the text log, the no-UI view and the
// phase-change lines.
#include "EngineFixture.h"

namespace Adv {
namespace {

TEST_F(EngineTest, ForwardPressCompletesTypingFirstThenClosesThePage) {
    Load("TEXT \"a\"\nPF\nPUSH 1\nSET 0, 1\nPF\n");
    Frames(1);
    ASSERT_EQ(game.gamePhase, AdvGame::PHASE_PFWAIT);
    stage.ClearCalls();
    stage.messageBusy = true;
    stage.forward = true;
    Frames(1);
    EXPECT_EQ(stage.Joined(), "MessageCancel()");
    stage.messageBusy = false;
    stage.ClearCalls();
    Frames(1);
    EXPECT_EQ(stage.Joined(), "MessageClear() EndPrompt()");
    EXPECT_EQ(game.gamePhase, AdvGame::PHASE_SCRIPT);
    stage.forward = false;
    Frames(1);
    EXPECT_EQ(game.uflag[1], 1);
}

TEST_F(EngineTest, AutoPlayTurnsThePageAfterItsCount) {
    services.prefs["auto_text_speed"] = 5; // TextSpeed 127: 35 frames
    stage.autoKey = true;
    Load("TEXT \"a\"\nPF\nPUSH 1\nSET 0, 1\nPF\n");
    Frames(1);
    EXPECT_EQ(game.TextSpeed(), 127);
    EXPECT_EQ(game.autoPlayWaitCount, 35);
    Frames(34);
    EXPECT_EQ(game.gamePhase, AdvGame::PHASE_PFWAIT);
    Frames(1);
    EXPECT_EQ(game.gamePhase, AdvGame::PHASE_SCRIPT);

    // Skipping: typing is completed at once and the page turns when idle.
    stage.skipKey = true;
    stage.messageBusy = true;
    Load("TEXT \"a\"\nPF\nPUSH 1\nSET 0, 1\nPF\n");
    Frames(1);
    EXPECT_EQ(game.autoPlayWaitCount, 0);
    stage.ClearCalls();
    Frames(1);
    EXPECT_EQ(stage.Joined(), "MessageCancel()");
    stage.messageBusy = false;
    Frames(1);
    EXPECT_EQ(game.gamePhase, AdvGame::PHASE_SCRIPT);
}

TEST_F(EngineTest, Speeds) {
    struct Case {
        bool autoKey, skipKey;
        int textSpeedPref, scroll;
        int textSpeed, scrollSpeed, transition;
        float timeScale;
    } cases[] = {
        {false, false, 5, 0, 127, 40, 40, 1.0f},
        {false, false, 10, 25, 255, 25, 40, 1.0f},
        {true, false, 0, 0, 127, 40, 40, 1.0f}, // auto uses auto_text_speed (default 5)
        {false, true, 5, 25, 255, 3, 3, 13.333333f},
        {false, false, 99, 0, 255, 40, 40, 1.0f}, // a stored value above 10 counts as 10
    };
    for (const Case& c : cases) {
        stage.autoKey = c.autoKey;
        stage.skipKey = c.skipKey;
        services.prefs["text_speed"] = c.textSpeedPref;
        game.scrollSpeed = c.scroll;
        EXPECT_EQ(game.TextSpeed(), c.textSpeed);
        EXPECT_EQ(game.ScrollSpeed(), c.scrollSpeed);
        EXPECT_EQ(game.TransitionSpeed(), c.transition);
        EXPECT_FLOAT_EQ(game.TimeScale(), c.timeScale);
    }
}

TEST_F(EngineTest, IdleWaitHoldsWhileTheStageIsBusy) {
    Load("GWAIT\nPUSH 1\nSET 0, 1\nGWAIT\nPUSH 2\nSET 0, 1\nPF\n");
    stage.fadeBusy = true;
    Frames(3);
    EXPECT_EQ(game.gamePhase, AdvGame::PHASE_GWAIT);
    EXPECT_EQ(game.uflag[1], 0);
    stage.fadeBusy = false;
    Frames(1); // idle again: back to the script, which runs next frame
    EXPECT_EQ(game.uflag[1], 0);
    Frames(1);
    EXPECT_EQ(game.uflag[1], 2); // the second GWAIT found nothing busy
}

TEST_F(EngineTest, TimedWaits) {
    // WAIT 10 lasts 60 frames.
    Load("WAIT 10, 0\nPUSH 1\nSET 0, 1\nPF\n");
    Frames(1);
    Frames(59);
    EXPECT_EQ(game.gamePhase, AdvGame::PHASE_WAIT);
    Frames(1);
    EXPECT_EQ(game.gamePhase, AdvGame::PHASE_SCRIPT);

    // WAIT 5 1 shows the prompt and ends early on a forward press.
    Load("WAIT 5, 1\nPF\n");
    stage.ClearCalls();
    Frames(1);
    EXPECT_EQ(stage.Joined(), "StartPrompt()");
    Frames(3);
    stage.forward = true;
    Frames(1);
    EXPECT_EQ(game.gamePhase, AdvGame::PHASE_SCRIPT);
    stage.forward = false;

    // WAIT 0 0: until typed (a press completes it), then a press, no prompt.
    Load("WAIT 0, 0\nPF\n");
    stage.messageBusy = true;
    Frames(2);
    EXPECT_EQ(game.waitType, 3);
    stage.forward = true;
    stage.ClearCalls();
    Frames(1);
    EXPECT_EQ(stage.Joined(), "MessageCancel()");
    stage.messageBusy = false;
    stage.forward = false;
    Frames(3);
    EXPECT_EQ(game.gamePhase, AdvGame::PHASE_WAIT);
    EXPECT_EQ(game.waitType, 2);
    stage.forward = true;
    Frames(1);
    EXPECT_EQ(game.gamePhase, AdvGame::PHASE_SCRIPT);
    stage.forward = false;

    // While skipping every timed wait takes one frame; unknown types end too.
    stage.skipKey = true;
    Load("WAIT 200, 0\nPF\n");
    Frames(2);
    EXPECT_EQ(game.gamePhase, AdvGame::PHASE_SCRIPT);
    stage.skipKey = false;
    Load("WAIT 1, 7\nPF\n");
    Frames(7);
    EXPECT_EQ(game.gamePhase, AdvGame::PHASE_SCRIPT);
}

TEST_F(EngineTest, SmokeKeyKeepsTheTextAndReturnsToThePageWait) {
    Load("TEXT \"a\"\nPF\nEND\n"
         "smoke: PUSH 1\nSET 0, 7\nRET\n"
         ".savetag 30000, smoke\n");
    Frames(1);
    ASSERT_EQ(game.gamePhase, AdvGame::PHASE_PFWAIT);
    stage.tabakoKey = true;
    stage.messageBusy = true;
    Frames(1); // typing: nothing happens
    EXPECT_FALSE(game.inTabako);
    stage.messageBusy = false;
    stage.ClearCalls();
    Frames(1);
    stage.tabakoKey = false;
    EXPECT_EQ(game.uflag[7], 1);
    EXPECT_EQ(game.gamePhase, AdvGame::PHASE_PFWAIT); // RET restored the page wait
    EXPECT_EQ(game.systemMode, AdvGame::MODE_NORMAL);
    EXPECT_EQ(game.uflag[292], 0);
    EXPECT_EQ(stage.Joined().find("MessageClear"), std::string::npos); // the text stayed
    EXPECT_EQ(game.LogPtr(), 1);  // the page went into the log when the routine began
    EXPECT_FALSE(game.textLog.logEnable); // and is not entered a second time
}

TEST_F(EngineTest, SmokeKeyWithoutARoutineIsIgnored) {
    Load("TEXT \"a\"\nPF\nEND\n");
    Frames(1);
    stage.tabakoKey = true;
    Frames(1);
    EXPECT_FALSE(game.inTabako);
    EXPECT_EQ(game.gamePhase, AdvGame::PHASE_PFWAIT);
    EXPECT_TRUE(endCodes.empty());
}

TEST_F(EngineTest, SystemKeysOnlyWhereTheyApply) {
    Load("WAIT 5, 0\nPF\n");
    stage.sysMenuKey = true;
    Frames(2); // a timed wait: not looked at
    EXPECT_EQ(game.gamePhase, AdvGame::PHASE_WAIT);
    game.gamePhase = AdvGame::PHASE_SELECT3;
    Frames(1); // a selection that accepts no input
    EXPECT_EQ(game.gamePhase, AdvGame::PHASE_SELECT3);
    stage.ctrlEnabled = true;
    Frames(1);
    EXPECT_EQ(game.gamePhase, AdvGame::PHASE_SYSMENU);
    EXPECT_EQ(stage.calls.back(), "StartSysMenu(0)");
}

TEST_F(EngineTest, SystemMenuResults) {
    struct Case {
        int result;
        std::vector<int> codes;
        int phase;
    } cases[] = {
        {0, {}, AdvGame::PHASE_PFWAIT},
        {-1, {0}, AdvGame::PHASE_SYSMENU},
        {-1003, {1003}, AdvGame::PHASE_SYSMENU},
        {-(7 * 2 + 3 + 92), {109}, AdvGame::PHASE_SYSMENU},
    };
    for (const Case& c : cases) {
        endCodes.clear();
        Load("BGMON 4, 0\nTEXT \"a\"\nPF\n");
        game.saveBGM = 4; // music is recorded by the sound instructions
        Frames(1);
        stage.sysMenuKey = true;
        Frames(1);
        stage.sysMenuKey = false;
        ASSERT_TRUE(stage.sysMenuCallback);
        stage.sysMenuCallback(c.result);
        EXPECT_EQ(endCodes, c.codes) << c.result;
        EXPECT_EQ(game.gamePhase, c.phase) << c.result;
    }
}

TEST_F(EngineTest, TextLogAndNoUIRestoreThePhase) {
    Load("TEXT \"a\"\nPF\n");
    Frames(1);
    stage.textLogKey = true;
    Frames(1);
    stage.textLogKey = false;
    EXPECT_EQ(game.gamePhase, AdvGame::PHASE_TEXTLOG);
    game.StartTextLog(); // already open: ignored
    stage.textLogCallback();
    EXPECT_EQ(game.gamePhase, AdvGame::PHASE_PFWAIT);

    stage.noUIKey = true;
    Frames(1);
    stage.noUIKey = false;
    EXPECT_EQ(game.gamePhase, AdvGame::PHASE_NO_UI);
    EXPECT_TRUE(stage.firstNoUI);
    ASSERT_TRUE(stage.noUIEndCallback);
    stage.noUIEndCallback();
    EXPECT_EQ(game.gamePhase, AdvGame::PHASE_PFWAIT);
}

TEST_F(EngineTest, FrameStepOrder) {
    Load("TEXT \"a\"\nPF\n");
    stage.recordFrameSteps = true;
    Frames(1);
    stage.ClearCalls();
    Frames(1);
    EXPECT_EQ(stage.Joined(), "BGExec AnimExec(0) AnimExec(1) AnimExec(2) MessageExec SelectExec MemoExec FadeExec");
    game.SysMenu();
    stage.ClearCalls();
    Frames(1);
    EXPECT_EQ(stage.Joined(), "BGExec AnimExec(0) AnimExec(1) AnimExec(2) MenuExec");
}

TEST_F(EngineTest, PhaseChangeLinesOnlyForChangesThatLast) {
    auto phaseLines = [this] {
        std::vector<std::string> out;
        for (const auto& l : Trace())
            if (l.rfind("## ", 0) == 0) out.push_back(l);
        return out;
    };
    Load("WAIT 1, 0\nTEXT \"a\"\nPF\nEND\nsmoke: RET\n.savetag 30000, smoke\n");
    Frames(8);
    EXPECT_EQ(phaseLines(), (std::vector<std::string>{"## phase: PHASE_SCRIPT ⇒ PHASE_WAIT",
                                                      "## phase: PHASE_WAIT ⇒ PHASE_SCRIPT",
                                                      "## phase: PHASE_SCRIPT ⇒ PHASE_PFWAIT"}));
    // The smoke routine leaves the page wait and returns to it in one frame.
    log.clear();
    stage.tabakoKey = true;
    Frames(1);
    EXPECT_TRUE(phaseLines().empty());
    EXPECT_TRUE(Logged("# RET"));
}

TEST_F(EngineTest, NotebookAbortContinuesAtTheAbortAddress) {
    Load("MCMD_06 abort\nTEXT \"a\"\nPF\nEND\nabort: PUSH 1\nSET 0, 1\nPF\n");
    Frames(1);
    EXPECT_EQ(game.scriptAbortPtr, game.Script().CodeEnd() - 10); // "abort:" is PUSH, SET and PF
    game.systemMode = AdvGame::MODE_MEMO;
    game.AbortSubSystem();
    EXPECT_EQ(game.systemMode, AdvGame::MODE_NORMAL);
    EXPECT_EQ(game.gamePhase, AdvGame::PHASE_SCRIPT);
    Frames(1);
    EXPECT_EQ(game.uflag[1], 1);

    // No abort address set: the chapter ends instead of running from 0.
    Load("TEXT \"a\"\nPF\n");
    Frames(1);
    game.AbortSubSystem();
    EXPECT_EQ(endCodes, std::vector<int>{0});
}

TEST_F(EngineTest, CallbacksAfterTheEngineIsGoneDoNothing) {
    RecordingStage survivor;
    {
        AdvGame g;
        g.SetGraphics(&survivor);
        g.SetServices(&services);
        ASSERT_TRUE(g.StartChapter(assembler.AssembleOrThrow("PF\n"), {}));
        g.StartTextLog();
    }
    ASSERT_TRUE(survivor.textLogCallback);
    survivor.textLogCallback(); // must not touch the destroyed engine
}

} // namespace
} // namespace Adv
