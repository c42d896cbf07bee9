// The extended instructions 0xC0 to 0xD1 that the engine carries out itself
// or hands straight to the stage: display commands, the touch rectangle,
// the abort address, the slide length, the command background, camera zoom
// and character moves.
#include "adv/engine/AdvGame.h"
#include "adv/engine/ops/OpHandlers.h"
#include "adv/engine/script/OpCode.h"
#include "platform/core/Log.h"

namespace Adv {

// One operand byte selects the command, and an unknown value does nothing. Commands whose effect
// lasts, such as the message window, centring and the gauges, also update a save field, so the two
// must be changed together.
void OpHandlers::DisplayCommand(AdvGame& g) {
    const int v = g.GetByteParam();
    StageApi& s = g.Stage();
    // Fades run at a tenth of their normal length while skipping.
    const int t = g.skipPlay() ? 3 : 30;
    // Indexes uflag without a range check, so it is meant for the fixed flag numbers 281 to 286
    // used below.
    auto flag = [&g](int n) { return g.uflag[static_cast<size_t>(n)]; };
    switch (v) {
    case _DBC_BI:
    case _DBC_WI: s.Fade().EraseFade(1, t); break;
    case _DBC_BO: s.Fade().DrawFade(0, 1, t, 1, 1, 1, 1); break;
    case _DBC_WO: s.Fade().DrawFade(1, 1, t, 1, 1, 1, 1); break;
    case _DBC_HBI: s.Fade().EraseFade(5, t); break;
    case _DBC_HBO: s.Fade().DrawFade(0, 4, t, 1, 1, 1, 1); break;
    case _DBC_HIDE_SELECT: s.Selection().ClearSelect(); break;
    case _DBC_STOP:
        // Outside these three modes the command has no effect. Inside them the script stops, and
        // this case registers no callback that would set it going again.
        if (g.systemMode == AdvGame::MODE_ITEM || g.systemMode == AdvGame::MODE_PERSON ||
            g.systemMode == AdvGame::MODE_RESEARCH)
            g.gamePhase = AdvGame::PHASE_TIME;
        break;
    case _DBC_NOTEBOOK_ON:
        // The mode is set before the stage call, so a callback that comes at once already finds
        // MODE_MEMO.
        g.systemMode = AdvGame::MODE_MEMO;
        s.Modes().StartMemo(g.Guarded([](AdvGame& e) { e.AbortSubSystem(); }));
        break;
    case _DBC_NOTEBOOK_OFF:
        // No callback is passed and the phase is left alone, so the script does not wait for the
        // memo to close.
        s.Modes().EndMemo(nullptr);
        g.systemMode = AdvGame::MODE_NORMAL;
        break;
    case _DBC_CENTERING_ON:
        g.saveSelectAlignment = 1;
        s.selectCentering = true;
        break;
    case _DBC_CENTERING_OFF:
        g.saveSelectAlignment = 0;
        s.selectCentering = false;
        break;
    case _DBC_TEXT_DOWN: s.Message().TextFullScreen(true); break;
    case _DBC_TEXT_UP: s.Message().TextFullScreen(false); break;
    case _DBC_MSG_WINDOW_OFF:
        g.saveMSGWIN = 0;
        s.Message().DispMessageWindow(false, false, g.skipPlay());
        break;
    case _DBC_MSG_WINDOW_ON:
        g.saveMSGWIN = 1;
        s.Message().DispMessageWindow(true, false, g.skipPlay());
        break;
    // Zero stands for no abort address, the same value a chapter starts with.
    case _DBC_ABORT_END: g.scriptAbortPtr = 0; break;
    case _DBC_TPS_GAUGE_ON:
        // The gauge values are taken from flags 281 to 284 at this moment. A script that changes
        // those flags later has to issue the update command to pass them on.
        s.Gauges().ShowTPSGauge(flag(281), flag(282), flag(283), flag(284));
        g.saveTPSGauge = 1;
        break;
    case _DBC_TPS_GAUGE_OFF:
        s.Gauges().EndTPSGauge();
        g.saveTPSGauge = 0;
        break;
    case _DBC_TPS_GAUGE_UPDATE: s.Gauges().ChangeTPSGauge(flag(281), flag(282), flag(283), flag(284)); break;
    case _DBC_TURN_GAUGE_ON:
        s.Gauges().ShowTurnGauge(flag(285), flag(286));
        g.saveTurnGauge = 1;
        break;
    case _DBC_TURN_GAUGE_OFF:
        s.Gauges().EndTurnGauge();
        g.saveTurnGauge = 0;
        break;
    case _DBC_TURN_GAUGE_UPDATE: s.Gauges().ChangeTurnGauge(flag(285), flag(286)); break;
    case _DBC_TPS_START:
    // The cut-ins from here on suspend the script: QuestionCutIn sets PHASE_TIME and its callback
    // returns to PHASE_SCRIPT.
    case _DBC_TURN_START: QuestionCutIn(g, "question_animation", 33, 0); break;
    case _DBC_TPS_END: QuestionCutIn(g, "ui_adv_question_rose_lose2", 34, 0.95f); break;
    case _DBC_SEARCH_START: QuestionCutIn(g, "search_animation", 33, 0); break;
    default: break;
    }
}

// Each read advances the script pointer, so the order x, y, width, height is part of the
// instruction format.
void OpHandlers::TouchRect(AdvGame& g) {
    g.saveTouchX = g.GetShortParam();
    g.saveTouchY = g.GetShortParam();
    g.saveTouchW = g.GetShortParam();
    g.saveTouchH = g.GetShortParam();
}

// The address is just recorded here; execution goes on with the next instruction.
void OpHandlers::AbortAddress(AdvGame& g) { g.scriptAbortPtr = g.GetIntParam(); }

void OpHandlers::SlideLength(AdvGame& g) { g.scrollSpeed = g.GetByteParam(); }

// A non-zero picture covers the background without changing saveDRB, which lets 0 bring the old
// one back. With saveDRB at 12, operand 40 draws 40 and a following 0 draws 12 again.
void OpHandlers::CommandBG(AdvGame& g) {
    const int picture = g.GetShortParam();
    if (picture == 0) {
        // Nothing is redrawn if no command background was up or no normal background is recorded.
        // The test needs the old saveCommandBG, so the field is cleared afterwards.
        if (g.saveCommandBG != 0 && g.saveDRB != 0) g.Stage().Backgrounds().DrawBG(g.saveDRB, 1);
        g.saveCommandBG = 0;
    } else {
        g.saveCommandBG = picture;
        g.Stage().Backgrounds().DrawBG(picture, 1);
    }
}

// Starts a camera zoom by filling in the stage's target fields, and holds the script in PHASE_TIME
// until the stage runs zoomEndAction.
void OpHandlers::Zoom(AdvGame& g) {
    const int cx = g.GetShortParam();
    const int cy = g.GetShortParam();
    const int zoom = g.GetShortParam();
    const int frames = g.GetShortParam();
    const int length = g.skipPlay() ? 1 : frames;
    g.gamePhase = AdvGame::PHASE_TIME;
    StageApi& s = g.Stage();
    s.zoomEndAction = g.Guarded([](AdvGame& e) { e.gamePhase = AdvGame::PHASE_SCRIPT; });
    // Screen coordinates become offsets from the centre of a 1920 by 1080 picture, with y pointing
    // up: the point 1200, 300 gives x 240 and, below, y 240.
    s.zoomXDst = static_cast<float>(cx - 960);
    // A count of zero or less becomes 1.
    s.zoomCnt = length > 1 ? length : 1;
    s.zoomYDst = static_cast<float>(540 - cy);
    s.zoomZDst = static_cast<float>(zoom);
}

// Holds the script while a character or camera move runs; the callback releases it and may record
// the final position.
void OpHandlers::Move(AdvGame& g) {
    const int target = g.GetShortParam();
    const int type = g.GetShortParam();
    const int x = g.GetShortParam();
    const int y = g.GetShortParam();
    const int z = g.GetShortParam();
    const int frames = g.GetShortParam();
    // Set before StartAction, because a move that finishes at once would otherwise have its return
    // to PHASE_SCRIPT overwritten.
    g.gamePhase = AdvGame::PHASE_TIME;
    auto done = [target, type](AdvGame& e, int rx, int ry, int rz) {
        // The script is released first, ahead of the early returns, so moves that are not recorded
        // also let it continue.
        e.gamePhase = AdvGame::PHASE_SCRIPT;
        if (type != 1) return;
        if (target < 0 || target > 2) {
            ADV_LOG(Debug) << "MCMD_11: character slot " << target << " does not exist, move not recorded";
            return;
        }
        // The position recorded is the one reported back by the stage, not the x, y and z
        // operands.
        const size_t k = static_cast<size_t>(target);
        e.saveCHA[k] = 1;
        e.saveCHX[k] = rx;
        e.saveCHY[k] = ry;
        e.saveCHZ[k] = rz;
    };
    g.Stage().Camera().StartAction(g.Guarded(done), target, type, x, y, z, g.skipPlay() ? 1 : frames);
}

} // namespace Adv
