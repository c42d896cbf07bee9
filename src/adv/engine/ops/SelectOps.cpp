// The choice instructions: an opening instruction names the screen kind,
// the nest level and a caption, one item instruction per choice (guarded by
// a condition popped from the operand stack), and a start instruction after
// which the engine waits for the screen's result. SELECTX and TOUCHSEL open
// screens; the older families only read and trace their operands.
#include "adv/engine/AdvGame.h"
#include "adv/engine/ops/OpHandlers.h"
#include "adv/engine/script/OpCode.h"
#include "adv/engine/screens_api/SelectKind.h"
#include "adv/engine/stage_api/StageApi.h"
#include "platform/core/Log.h"

#include <string>
#include <vector>

namespace Adv {
namespace {

// The caption strings: n of them form the text (each followed by a line
// feed); with n below 4 the rest of the four are read and dropped.
std::vector<std::string> ReadCaptionLines(AdvGame& g, int n) {
    std::vector<std::string> lines;
    const int count = n > 4 ? n : 4;
    for (int k = 0; k < count && !g.Script().Overran(); ++k) {
        std::vector<uint8_t> bytes = g.GetStringParam();
        if (k < n) lines.push_back(g.ParseString(bytes, false));
    }
    return lines;
}

std::string JoinCaption(const std::vector<std::string>& lines) {
    std::string caption;
    for (const std::string& l : lines) caption += l + "\n";
    return caption;
}

// Waits in PHASE_TIME until the stage reports the screen ready.
void OpenSelection(AdvGame& g, int kind, int level, const std::string& caption, StageApi::Action ready) {
    g.curSelectKind = kind;
    g.curSelectNest = level;
    g.gamePhase = AdvGame::PHASE_TIME;
    g.Stage().Selection().CreateSelect(kind, level, caption, std::move(ready));
}

const char* TouchSpecialName(int no, int key) {
    if (no == -1 && key == 255) return "Cancel";
    if (no == 0 && key == 9999) return "HAZURE";
    if (no == 0 && key == 9998) return "TR";
    if (no == 0 && key == 9997) return "TL";
    return "";
}

// Reads "next" and pops the condition; false when the item is to be skipped
// (the pointer is then at next already).
bool ItemCondition(AdvGame& g, int32_t& next) {
    next = g.GetIntParam();
    if (g.opStack.Pop() != 0) return true;
    if (!g.Script().Overran()) g.JumpTo(next, "conditional item");
    return false;
}

} // namespace

void OpHandlers::SelectX(AdvGame& g) {
    const int kind = g.GetByteParam();
    const int level = g.GetByteParam();
    const int n = g.GetByteParam();
    std::vector<std::string> lines = ReadCaptionLines(g, n);
    if (g.Script().Overran()) return;
    ADV_LOG(Trace) << "# SELECTX " << kind << " " << level;
    for (const std::string& l : lines) ADV_LOG(Trace) << "# " << l;
    OpenSelection(g, kind, level, JoinCaption(lines), g.Guarded([](AdvGame& e) { e.gamePhase = AdvGame::PHASE_SCRIPT; }));
}

void OpHandlers::SelectXSet(AdvGame& g) {
    int32_t next = 0;
    if (!ItemCondition(g, next)) return;
    const int32_t addr = g.GetIntParam();
    const int no = g.GetByteParam();
    const int key = g.GetByteParam();
    std::string label = g.ParseString(g.GetStringParam(), false);
    if (g.Script().Overran()) return;
    ADV_LOG(Trace) << "# SELECTX_SET \"" << label << "\" " << no << " " << key;
    g.Stage().Selection().SetSelectItem(g.curSelectNest, label, addr, no, key, 0, 0);
    g.JumpTo(next, "conditional item");
}

void OpHandlers::SelectXExec(AdvGame& g) {
    ADV_LOG(Trace) << "# SELECTX_EXEC";
    g.gamePhase = AdvGame::PHASE_SELECT3;
    g.Stage().Selection().StartSelect(g.curSelectNest,
                          g.Guarded([](AdvGame& e, int k, int ptr, int param, int cur) { SelectXResult(e, k, ptr, param, cur); }));
}

// A negative address is the stage's answer to a choice it could not show
// and that had no back item: the script goes on after the start instruction.
static bool ContinueAt(AdvGame& g, int ptr) { return ptr < 0 || g.JumpTo(ptr, "selection result"); }

void OpHandlers::SelectXResult(AdvGame& g, int k, int ptr, int param, int) {
    if (!ContinueAt(g, ptr)) return;
    if (g.inTabako) {
        // Backing out of a notebook page, or the notebook tabs, inside the
        // smoke routine returns to it without touching the message.
        if ((k == SelectKind::INVENTORY || k == SelectKind::PERSON) && param == 0) {
            g.gamePhase = AdvGame::PHASE_SCRIPT;
            g.systemMode = AdvGame::MODE_NORMAL;
            return;
        }
        if (k == SelectKind::MEMO) {
            g.gamePhase = AdvGame::PHASE_SCRIPT;
            return;
        }
    }
    StageApi& stage = g.Stage();
    stage.Message().MessageClear();
    g.gamePhase = AdvGame::PHASE_SCRIPT;
    auto pageMode = [&](int mode) {
        if (param != 0) {
            g.systemMode = mode;
            stage.Message().EndPrompt();
        } else {
            g.systemMode = AdvGame::MODE_NORMAL;
        }
    };
    switch (k) {
    case SelectKind::INVENTORY: pageMode(AdvGame::MODE_ITEM); break;
    case SelectKind::PERSON: pageMode(AdvGame::MODE_PERSON); break;
    case SelectKind::RESEARCH: pageMode(AdvGame::MODE_RESEARCH); break;
    case SelectKind::USEITEM: g.systemMode = param != 0 ? AdvGame::MODE_NORMAL : AdvGame::MODE_ITEM; break;
    default: break;
    }
}

void OpHandlers::TouchSel(AdvGame& g) {
    const int a = g.GetShortParam();
    const int b = g.GetShortParam();
    const int type = g.GetByteParam();
    const int level = g.GetByteParam();
    const int n = g.GetByteParam();
    std::vector<std::string> lines = ReadCaptionLines(g, n);
    if (g.Script().Overran()) return;
    ADV_LOG(Trace) << "# TOUCHSEL " << a << " " << b << " " << type << " " << level;
    for (const std::string& l : lines) ADV_LOG(Trace) << "# " << l;
    OpenSelection(g, type != 0 ? SelectKind::TOUCH_EX : SelectKind::TOUCH, level, JoinCaption(lines),
                  g.Guarded([](AdvGame& e) { e.gamePhase = AdvGame::PHASE_SCRIPT; }));
}

void OpHandlers::TouchSelSet(AdvGame& g) {
    int32_t next = 0;
    if (!ItemCondition(g, next)) return;
    const int32_t addr = g.GetIntParam();
    const int no = g.GetShortParam();
    const int key = g.GetShortParam();
    const int w = g.GetShortParam();
    const int h = g.GetShortParam();
    std::string label = g.ParseString(g.GetStringParam(), false);
    if (g.Script().Overran()) return;
    ADV_LOG(Trace) << "# TOUCHSEL_SET \"" << label << "\" " << TouchSpecialName(no, key);
    g.Stage().Selection().SetSelectItem(g.curSelectNest, label, addr, no, key, w, h);
    g.JumpTo(next, "conditional item");
}

void OpHandlers::TouchSelExec(AdvGame& g) {
    ADV_LOG(Trace) << "# TOUCHSEL_EXEC";
    g.gamePhase = AdvGame::PHASE_SEARCH;
    g.Stage().Selection().StartSelect(g.curSelectNest, g.Guarded([](AdvGame& e, int, int ptr, int, int) {
        if (!ContinueAt(e, ptr)) return;
        e.Stage().Message().MessageClear();
        e.gamePhase = AdvGame::PHASE_SCRIPT;
    }));
}

void OpHandlers::OldSelect(AdvGame& g) {
    const uint8_t op = g.Script().Data()[static_cast<size_t>(g.scriptExecPtr - 1)];
    const char* name = OpTable::Get(op).name;
    const int n = g.GetByteParam();
    std::vector<std::string> lines = ReadCaptionLines(g, n);
    ADV_LOG(Trace) << "# " << name;
    for (const std::string& l : lines) ADV_LOG(Trace) << "# " << l;
}

void OpHandlers::OldSelectSet(AdvGame& g) {
    const uint8_t op = g.Script().Data()[static_cast<size_t>(g.scriptExecPtr - 1)];
    const OpInfo& info = OpTable::Get(op);
    int32_t next = 0;
    if (!ItemCondition(g, next)) return;
    g.GetIntParam();
    std::string label;
    if (op == OpCode::SELECT_SET || op == OpCode::SELECT2_SET) {
        g.GetByteParam();
        label = g.ParseString(g.GetStringParam(), false);
    } else if (op == OpCode::MAPSEL_SET) {
        g.GetByteParam();
        g.GetByteParam();
        label = g.ParseString(g.GetStringParam(), false);
    } else {
        SkipOperands(g, "ssbbb");
        const int n = g.GetByteParam();
        for (const std::string& l : ReadCaptionLines(g, n)) label += l;
    }
    if (g.Script().Overran()) return;
    ADV_LOG(Trace) << "# " << info.name << " \"" << label << "\"";
    g.JumpTo(next, "conditional item");
}

void OpHandlers::MapSel(AdvGame& g) {
    g.GetByteParam();
    std::string label = g.ParseString(g.GetStringParam(), false);
    ADV_LOG(Trace) << "# MAPSEL \"" << label << "\"";
}

// Nothing in the system ends the phases these set; the script stays there.
void OpHandlers::OldSelectExec(AdvGame& g) {
    const uint8_t op = g.Script().Data()[static_cast<size_t>(g.scriptExecPtr - 1)];
    ADV_LOG(Trace) << "# " << OpTable::Get(op).name;
    switch (op) {
    case OpCode::MAPSEL_EXEC: g.gamePhase = AdvGame::PHASE_MAPSEL; break;
    case OpCode::FREESEL_EXEC: g.gamePhase = AdvGame::PHASE_FREESEL; break;
    case OpCode::FREESEL: break;
    default: g.gamePhase = AdvGame::PHASE_SELECT; break;
    }
}

} // namespace Adv
