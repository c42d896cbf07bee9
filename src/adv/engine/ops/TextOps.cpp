// Text lines, pages, the message window, the name plate, the place text and
// the face window.
#include "adv/engine/AdvGame.h"
#include "adv/engine/ops/OpHandlers.h"
#include "platform/core/Log.h"

namespace Adv {
namespace {

// Text passes from the script to the message display, and in normal and smoke-routine mode also to
// the text log. A line goes to the log before it is registered with the display, because the log
// is also given the lines already on screen. PF then waits for the reader and PF2 closes the page,
// while the window, name and place handlers keep the save fields in step with the script.
bool LogsText(const AdvGame& g) {
    return g.systemMode == AdvGame::MODE_NORMAL || g.systemMode == AdvGame::MODE_TABAKO;
}

void TextLine(AdvGame& g, bool logged) {
    const std::vector<uint8_t> bytes = g.GetStringParam();
    if (g.Script().Overran()) return;
    StageApi& stage = g.Stage();
    if (LogsText(g)) {
        g.textLog.AddLine(stage.Message().GetMessageLines(), bytes);
        // Set after AddLine, so that call still runs with the flag left by the line before.
        g.textLog.logEnable = logged;
        stage.Message().RecoverMessageWindow(g.inTabako);
    } else {
        g.textLog.logEnable = false;
    }
    stage.Message().MessageRegist(bytes);
    // Cancelling comes after the line is registered, so it applies to this line. It happens at the
    // top text speed and in each mode that does not log.
    if (g.TextSpeed() == AdvGame::TEXT_SPPED_MAX || !LogsText(g)) stage.Message().MessageCancel();
    ADV_LOG(Trace) << "# " << (logged ? "\"" : "@ \"") << g.ParseString(bytes, false) << "\"";
}

// A string counts as empty with no bytes at all or with a leading zero byte; the size test comes
// first so that bytes[0] exists.
bool IsEmptyText(const std::vector<uint8_t>& bytes) { return bytes.empty() || bytes[0] == 0; }

} // namespace

void OpHandlers::Text(AdvGame& g) { TextLine(g, true); }
void OpHandlers::Text2(AdvGame& g) { TextLine(g, false); }

void OpHandlers::Pf(AdvGame& g) {
    g.gamePhase = AdvGame::PHASE_PFWAIT;
    // Auto play replaces the prompt with a countdown that shrinks as the text speed grows: speed 0
    // gives 60, 102 gives 40 and 255 gives 10. Skipping makes it 0.
    if (!g.autoPlay())
        g.Stage().Message().StartPrompt();
    else
        g.autoPlayWaitCount = g.skipPlay() ? 0 : (255 - g.TextSpeed()) * 50 / 255 + 10;
    ADV_LOG(Trace) << "# \\";
}

void OpHandlers::Pf2(AdvGame& g) {
    StageApi& stage = g.Stage();
    // The log must receive the displayed lines before MessageClear removes them.
    g.textLog.ClosePageByClear(stage.Message().GetMessageLines());
    stage.Message().MessageClear();
    g.textLog.ClearTextLog();
    ADV_LOG(Trace) << "# \\\\";
}

void OpHandlers::MsgWin(AdvGame& g) {
    const int v = g.GetByteParam();
    // 254 hides the window and 255 shows it. Any other value is only recorded in saveMSGWIN and
    // leaves the display as it is.
    if (v == 254) {
        g.Stage().Message().DispMessageWindow(false, false, g.skipPlay());
        g.saveMSGWIN = 0;
        ADV_LOG(Trace) << "# MSGWIN OFF";
    } else if (v == 255) {
        g.saveMSGWIN = 1;
        g.Stage().Message().DispMessageWindow(true, false, g.skipPlay());
        ADV_LOG(Trace) << "# MSGWIN ON";
    } else {
        g.saveMSGWIN = v;
        ADV_LOG(Trace) << "# MSGWIN " << v;
    }
}

void OpHandlers::Np(AdvGame& g) {
    const std::vector<uint8_t> bytes = g.GetStringParam();
    if (g.Script().Overran()) return;
    // The name is stored as parsed with true, and the log and the name plate get that same string;
    // the trace below parses the bytes again with false. An empty name takes the same path, so it
    // replaces the previous one.
    g.saveNP = g.ParseString(bytes, true);
    g.textLog.SetSpeaker(g.saveNP);
    g.Stage().Message().SetNamePlate(g.saveNP);
    if (IsEmptyText(bytes)) {
        ADV_LOG(Trace) << "# NP OFF";
    } else {
        ADV_LOG(Trace) << "# NP \"" << g.ParseString(bytes, false) << "\"";
    }
}

void OpHandlers::Bp(AdvGame& g) {
    const std::vector<uint8_t> bytes = g.GetStringParam();
    if (g.Script().Overran()) return;
    // The place text is only recorded here; nothing is sent to the stage.
    g.saveBP = g.ParseString(bytes, false);
    if (IsEmptyText(bytes)) {
        ADV_LOG(Trace) << "# BP OFF";
    } else {
        ADV_LOG(Trace) << "# BP \"" << g.saveBP << "\"";
    }
}

void OpHandlers::KaoWin(AdvGame& g) {
    const int n = g.GetShortParam();
    g.saveKAOWIN = n;
    g.Stage().Message().SetKaoWindow(n);
    ADV_LOG(Trace) << "# KAOWIN " << n;
}

} // namespace Adv
