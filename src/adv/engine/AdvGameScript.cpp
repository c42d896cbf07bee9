// AdvGame: chapter start from bytes, the dispatch loop, jumps, faults and
// the end of the chapter.
#include "adv/engine/AdvGame.h"

#include "adv/engine/script/OpTable.h"
#include "adv/engine/services/GameEngineServices.h"
#include "platform/core/Log.h"

#include <cstdio>

namespace Adv {

// ownServices is built over a span of uflag, a view rather than a copy, and serves until
// SetServices installs another object.
AdvGame::AdvGame() : ownServices(std::make_unique<GameEngineServices>(std::span<int32_t>(uflag))) {
    services = ownServices.get();
}

AdvGame::~AdvGame() = default;

// The engine does not take ownership of s, so the caller keeps it alive while it is in use. Null
// switches back to ownServices, which leaves services pointing at an object in either case.
void AdvGame::SetServices(EngineServices* s) {
    services = s ? s : ownServices.get();
}

const char* AdvGame::PhaseName(int phase) {
    switch (phase) {
    case PHASE_SCRIPT: return "PHASE_SCRIPT";
    case PHASE_SYSMENU: return "PHASE_SYSMENU";
    case PHASE_PFWAIT: return "PHASE_PFWAIT";
    case PHASE_TEXTLOG: return "PHASE_TEXTLOG";
    case PHASE_GWAIT: return "PHASE_GWAIT";
    case PHASE_WAIT: return "PHASE_WAIT";
    case PHASE_SELECT: return "PHASE_SELECT";
    case PHASE_SELECT3: return "PHASE_SELECT3";
    case PHASE_END: return "PHASE_END";
    case PHASE_DEBUG: return "PHASE_DEBUG";
    case PHASE_FREESEL: return "PHASE_FREESEL";
    case PHASE_SAVEMENU: return "PHASE_SAVEMENU";
    case PHASE_ENDROLL: return "PHASE_ENDROLL";
    case PHASE_MAPSEL: return "PHASE_MAPSEL";
    case PHASE_SEARCH: return "PHASE_SEARCH";
    case PHASE_TIME: return "PHASE_TIME";
    case PHASE_NO_UI: return "PHASE_NO_UI";
    default: return "PHASE_?";
    }
}

// Clears the record of what the script has put on the stage. Instruction handlers update these
// fields beside their stage calls; nothing here touches the stage itself.
void AdvGame::ResetMirror() {
    saveDRB = 0;
    saveDRC = {};
    saveEXP = {};
    saveANIM = {};
    saveCHA = {};
    saveCHX = {};
    saveCHY = {};
    saveCHZ = {};
    saveBGM = 0;
    saveSE = 0;
    saveMSGWIN = 0;
    saveNP.clear();
    saveBP.clear();
    saveTouchX = 0;
    saveTouchY = 0;
    // The default touch rectangle starts at 0,0 and covers 1920 by 1080.
    saveTouchW = 1920;
    saveTouchH = 1080;
    saveKAOWIN = 0;
    saveSelectAlignment = 0;
    saveCommandBG = 0;
    saveTPSGauge = 0;
    saveTurnGauge = 0;
}

void AdvGame::ResetForChapter() {
    waitTime = 0;
    waitType = 0;
    mapNo = 0;
    systemMode = MODE_NORMAL;
    depthTabako = 0;
    inTabako = false;
    oldPhase = preTabakoPhase = gamePhase = PHASE_SCRIPT;
    // Finish has to run while the roll is still held, so it comes before the pointer is released.
    if (staffRoll) staffRoll->Finish();
    staffRoll.reset();
    ResetMirror();
    uflag.fill(0);
    sflag.fill(0);
    callStack.Reset();
    opStack.Reset();
    textLog.Reset();
    toGo = false;
    toBreak = false;
    faulted = false;
    scriptAbortPtr = 0;
    scrollSpeed = 0;
}

// The reset comes first because a later Fault sets faulted and PHASE_END, which ResetForChapter
// would wipe out again. A caller that gets false has already had its end callback run with code 0.
bool AdvGame::StartChapter(std::vector<uint8_t> bytes, const std::vector<uint8_t>& mojiTableBytes) {
    ResetForChapter();
    std::string why;
    const bool ok = script.Load(std::move(bytes), &why);
    scriptExecPtr = ScriptImage::CODE_START;
    scriptSize = script.CodeEnd();
    numSaveTags = script.NumSaveTags();
    scriptTabakoPtr = script.GetAddressBySaveTag(TABASYSTEM_SAVE_TAG);
    mojiTable = ScriptText::DecodeMojiTable(mojiTableBytes);
    // The load result is acted on after the pointer, size, tags and text table are set, so the end
    // callback does not run with values of the previous chapter.
    if (!ok) {
        Fault("unusable chapter script: " + why);
        return false;
    }
    return true;
}

// A refused address leaves scriptExecPtr where it was and ends the chapter through Fault, so a
// caller should do no further work after false.
bool AdvGame::JumpTo(int64_t address, const char* what) {
    if (!script.IsCodeAddress(address)) {
        Fault(std::string(what) + " to address " + std::to_string(address) + " outside the code area 8.." +
              std::to_string(script.CodeEnd()));
        return false;
    }
    scriptExecPtr = static_cast<int32_t>(address);
    return true;
}

// The phase changes before the callback runs, so the callback already finds the chapter ended, and
// ScriptExec stops at its next phase check. Unlike EndChapter, no section is marked as done.
void AdvGame::Fault(const std::string& reason) {
    ADV_LOG(Warn) << "script: " << reason << "; the chapter ends";
    faulted = true;
    gamePhase = PHASE_END;
    if (endCallback) endCallback(0);
}

// The normal end: the section number is taken from flag 131 and passed on before the callback,
// which may start other work.
void AdvGame::EndChapter(int code) {
    services->SetSectionDone(uflag[131]);
    gamePhase = PHASE_END;
    if (endCallback) endCallback(code);
}

// Runs instructions in a row until a handler changes the phase, a break is requested, the budget
// runs out or a fault occurs. scriptExecPtr keeps the position between calls.
void AdvGame::ScriptExec() {
    if (gamePhase != PHASE_SCRIPT) return;
    const uint8_t* code = script.Data().data();
    for (int budget = instructionBudget; ; --budget) {
        // A break requested by a handler takes effect before the next instruction. The phase stays
        // PHASE_SCRIPT, so the next call carries on from there.
        if (toBreak) {
            toBreak = false;
            return;
        }
        // Keeps a script that loops without waiting from freezing the frame. With a budget of 3,
        // the passes at 3, 2 and 1 execute and the pass at 0 returns.
        if (budget <= 0) {
            ADV_LOG(Warn) << "script: " << instructionBudget << " instructions in one frame without a wait at "
                          << scriptExecPtr << "; going on next frame";
            return;
        }
        if (!script.IsCodeAddress(scriptExecPtr)) {
            Fault("execution reached address " + std::to_string(scriptExecPtr) + " outside the code area");
            return;
        }
        // The pointer moves past the opcode before the handler runs: operands are read from here
        // on, and the expression handlers find their opcode again at scriptExecPtr - 1.
        const uint8_t op = code[scriptExecPtr++];
        const OpInfo& info = OpTable::Get(op);
        if (!info.handler) {
            // An unknown opcode is skipped as a single byte, so the byte after it is taken as the
            // next opcode.
            char line[40];
            std::snprintf(line, sizeof line, "# 不明なコード: $%02X", op);
            ADV_LOG(Debug) << line;
        } else if (script.CodeEnd() - scriptExecPtr < info.minSize) {
            // minSize counts the bytes after the opcode. With the code end at 100 and an opcode at
            // 97, two bytes remain, so an instruction needing four faults and reports address 97.
            Fault(std::string("operands of ") + info.name + " at " + std::to_string(scriptExecPtr - 1) +
                  " run past the code end");
            return;
        } else {
            info.handler(*this);
            // minSize is a lower bound, so a handler can still read too far. The mark is cleared
            // so it cannot be blamed on a later instruction, and the faulted test keeps the end
            // callback from running twice.
            if (script.Overran()) {
                script.ClearOverrun();
                if (!faulted) Fault(std::string("operands of ") + info.name + " run past the code end");
                return;
            }
        }
        if (gamePhase != PHASE_SCRIPT) return;
    }
}

// Plain text needs no stage. For coloured text the tags come from the stage's message part,
// through callbacks that borrow the local stage reference and so must not outlive this call.
std::string AdvGame::ParseString(const std::vector<uint8_t>& bytes, bool useColor) const {
    if (!useColor) return ScriptText::ParseString(bytes, mojiTable, false, nullptr);
    StageApi& stage = Stage();
    const ScriptText::ColorTags tags{[&stage](int k) { return stage.Message().OpenColorTag(k); },
                                     [&stage] { return stage.Message().CloseColorTag(); }};
    return ScriptText::ParseString(bytes, mojiTable, true, &tags);
}

// Flag numbers outside the array read as 0 instead of faulting.
int AdvGame::GetUFlag(int n) const { return n >= 0 && n < UFLAG_SIZE ? uflag[static_cast<size_t>(n)] : 0; }
int AdvGame::GetSFlag(int n) const { return n >= 0 && n < SFLAG_SIZE ? sflag[static_cast<size_t>(n)] : 0; }

// A bare store: out-of-range numbers are dropped, and the actions that follow a SET instruction
// are not triggered.
void AdvGame::SetUFlag(int n, int value) {
    if (n >= 0 && n < UFLAG_SIZE) uflag[static_cast<size_t>(n)] = value;
}

} // namespace Adv
