// Backgrounds, characters, the idle wait, timed waits, shake, flash and the
// fade shortcut.
#include "adv/engine/AdvGame.h"
#include "adv/engine/ops/OpHandlers.h"
#include "adv/engine/script/OpCode.h"
#include "adv/engine/script/OpTable.h"
#include "adv/engine/tables/InfoList.h"
#include "platform/core/Log.h"

namespace Adv {
namespace {
// Handlers here read their operands, pass them to the stage and note the result in the save
// fields, so those fields follow what the script last put on screen. Characters live in slots 0 to
// 2, and the slot check comes before the save arrays are indexed; an instruction with another slot
// is dropped after its operands are read, which keeps the script in step. The waits work
// differently: they set gamePhase and leave the waiting to the engine.
bool ValidSlot(int slot, const char* what) {
    if (slot >= 0 && slot <= 2) return true;
    ADV_LOG(Debug) << what << ": character slot " << slot << " does not exist, ignored";
    return false;
}
} // namespace

void OpHandlers::Drb(AdvGame& g) {
    const int picture = g.GetShortParam();
    const int transition = g.GetByteParam();
    g.Stage().Backgrounds().DrawBG(picture, transition);
    g.saveDRB = picture;
    // A picture drawn by DRB replaces one recorded for the command background, so only one of the
    // two stays recorded.
    g.saveCommandBG = 0;
    ADV_LOG(Trace) << "# DRB " << picture << " " << transition;
}

void OpHandlers::Erb(AdvGame& g) {
    const int transition = g.GetByteParam();
    g.Stage().Backgrounds().EraseBG(transition);
    g.saveDRB = 0;
    ADV_LOG(Trace) << "# ERB " << transition;
}

void OpHandlers::Drc(AdvGame& g) {
    const int picture = g.GetShortParam();
    const int slot = g.GetByteParam();
    const int transition = g.GetByteParam();
    ADV_LOG(Trace) << "# DRC " << picture << " " << slot << " " << transition;
    // In research mode the picture goes to the separate Sub calls and the save fields are left
    // alone, so they still describe the characters drawn outside that mode. The slot is passed on
    // without the range check.
    if (g.systemMode == AdvGame::MODE_RESEARCH) {
        g.Stage().Characters().DrawCHSub(picture, slot, transition);
        return;
    }
    if (!ValidSlot(slot, "DRC")) return;
    g.Stage().Characters().DrawCH(picture, slot, transition);
    g.saveDRC[static_cast<size_t>(slot)] = picture;
    g.saveCHA[static_cast<size_t>(slot)] = 0;
}

void OpHandlers::Erc(AdvGame& g) {
    const int slot = g.GetByteParam();
    const int transition = g.GetByteParam();
    ADV_LOG(Trace) << "# ERC " << slot << " " << transition;
    StageApi& stage = g.Stage();
    if (g.systemMode == AdvGame::MODE_RESEARCH) {
        stage.Characters().EraseCHSub(slot, transition);
        return;
    }
    // Forgets the picture, expression, animation and CHA entry of one slot. The caller must have
    // checked p, as it indexes the arrays directly.
    auto clear = [&g](int p) {
        const size_t k = static_cast<size_t>(p);
        g.saveDRC[k] = g.saveEXP[k] = g.saveANIM[k] = g.saveCHA[k] = 0;
    };
    // Slot 255 means all three characters, so it has to be handled before the slot check, which
    // would reject it.
    if (slot == 255) {
        for (int p = 0; p < 3; ++p) stage.Characters().EraseCH(p, transition);
        for (int p = 0; p < 3; ++p) clear(p);
        for (int p = 0; p < 3; ++p) stage.Characters().Anim(1, 0, p);
        return;
    }
    if (!ValidSlot(slot, "ERC")) return;
    stage.Characters().EraseCH(slot, transition);
    clear(slot);
    // Mode 1 with number 0, the same call as for slot 255, follows the erase so that the slot's
    // animation is dealt with along with its picture.
    stage.Characters().Anim(1, 0, slot);
}

void OpHandlers::Exp(AdvGame& g) {
    const int expression = g.GetShortParam();
    const int slot = g.GetByteParam();
    ADV_LOG(Trace) << "# EXP " << expression << " " << slot;
    if (!ValidSlot(slot, "EXP")) return;
    g.Stage().Characters().SetEXP(slot, expression);
    g.saveEXP[static_cast<size_t>(slot)] = expression;
}

void OpHandlers::Anim(AdvGame& g) {
    const int mode = g.GetByteParam();
    const int number = g.GetByteParam();
    const int slot = g.GetByteParam();
    ADV_LOG(Trace) << "# ANIM " << mode << " " << number << " " << slot;
    if (!ValidSlot(slot, "ANIM")) return;
    const size_t k = static_cast<size_t>(slot);
    const auto table = AnimInfoList::Instance();
    // The row range matters only in mode 0, where number selects a table row. In other modes it
    // chooses a picture of the animation already recorded.
    if (mode == 0 && (number < 0 || number >= table->Count())) {
        // Starting a row that is not there would draw row 0 and record it.
        ADV_LOG(Debug) << "ANIM: animation row " << number << " does not exist, ignored";
        return;
    }
    if (mode == 0) {
        const AnimInfo& row = table->At(number);
        // The first picture of the row is drawn with transition 0 before the animation is started
        // on the slot.
        g.Stage().Characters().DrawCH(row.No1, slot, 0);
        g.saveDRC[k] = row.No1;
        g.saveCHA[k] = 0;
    } else if (g.saveANIM[k] != 0 && number != 0) {
        // The row comes from the recorded animation, not from the operand. If its pictures are 40
        // and 41, number 1 records 40 and any other nonzero number records 41; number 0 leaves
        // saveDRC as it was.
        const AnimInfo& row = table->At(g.saveANIM[k]);
        g.saveDRC[k] = number == 1 ? row.No1 : row.No2;
    }
    g.Stage().Characters().Anim(mode, number, slot);
    // Updated last, because the branch above still needs the old row. Any mode but 0 leaves no
    // animation recorded.
    g.saveANIM[k] = mode == 0 ? number : 0;
}

bool OpHandlers::StageBusy(AdvGame& g) {
    StageApi& s = g.Stage();
    return s.Backgrounds().IsBGBusy() || s.Characters().IsCHBusy(0) || s.Characters().IsCHBusy(1) || s.Characters().IsCHBusy(2) || s.Characters().IsAnimBusy(0) ||
           s.Characters().IsAnimBusy(1) || s.Characters().IsAnimBusy(2) || s.Message().IsMessageBusy() || s.Fade().IsFadeBusy() ||
           s.Message().IsMessageWindowBusy() || s.Gauges().IsGaugeBusy();
}

void OpHandlers::GWait(AdvGame& g) {
    // With an idle stage the phase is not touched, so the instruction causes no wait.
    if (StageBusy(g)) {
        g.gamePhase = AdvGame::PHASE_GWAIT;
        // A background drawn right after the wait (a fade, then the next
        // place) is got ready while the stage is busy, not in the frame
        // that draws it.
        int32_t at = g.scriptExecPtr;
        ScriptImage& s = g.script;
        // The peek needs a valid code address, the DRB opcode and enough bytes behind it for its
        // operands, so nothing is read past the end of the code.
        if (s.IsCodeAddress(at) && s.Data()[static_cast<size_t>(at)] == OpCode::DRB &&
            s.CodeEnd() - (at + 1) >= OpTable::Get(OpCode::DRB).minSize) {
            // Steps over the opcode to the picture number. Only the local copy moves;
            // scriptExecPtr stays on the DRB, which still runs in its turn.
            ++at;
            g.Stage().Backgrounds().PrepareBG(s.ReadShort(at));
        }
    }
    ADV_LOG(Trace) << "# GWAIT";
}

void OpHandlers::Wait(AdvGame& g) {
    const int time = g.GetByteParam();
    int type = g.GetByteParam();
    // A wait of type 0 with no time is turned into type 3, and the trace line shows the changed
    // type.
    if (type == 0 && time == 0) type = 3;
    // The operand counts in steps of six: 10 gives a waitTime of 60.
    g.waitTime = time * 6;
    g.gamePhase = AdvGame::PHASE_WAIT;
    g.waitType = type;
    // Only type 1 shows the prompt, and not under auto play.
    if (type == 1 && !g.autoPlay()) g.Stage().Message().StartPrompt();
    ADV_LOG(Trace) << "# WAIT " << time << " " << type;
}

void OpHandlers::Shake(AdvGame& g) {
    const int width = g.GetByteParam();
    const int timeByte = g.GetByteParam();
    // One byte carries both direction and width. Below 100 it is horizontal: 5 gives an X offset
    // of 30. From 100 up the result is zero or negative and means vertical: 105 gives -5 and a Y
    // offset of 30.
    const int a = width < 100 ? width : 100 - width;
    // Values from 128 up mean an endless shake, and this is tested first, so skipping shortens
    // only shakes with an end.
    const int d = timeByte >= 128 ? -1 : (g.skipPlay() ? 1 : timeByte);
    StageApi& s = g.Stage();
    // Both offsets are cleared first, since only one is set below and the other could remain from
    // an earlier shake.
    s.shakeXOfs = 0;
    s.shakeYOfs = 0;
    if (a >= 1)
        s.shakeXOfs = 6 * a;
    else
        s.shakeYOfs = -6 * a;
    // Doubled, so a time of 3 gives 6. An endless shake gets -2 here and is marked by
    // shakeInfinityF.
    s.shakeNum = 2 * d;
    s.shakeInfinityF = d == -1;
    s.shakeSpeed = 2;
    ADV_LOG(Trace) << "# SHAKE " << a << " " << timeByte;
}

void OpHandlers::Flash(AdvGame& g) {
    int time = g.GetByteParam();
    int count = g.GetByteParam();
    const int r = g.GetByteParam();
    const int gr = g.GetByteParam();
    const int b = g.GetByteParam();
    // Skipping cuts the flash to one short flash, but keeps its colour.
    if (g.skipPlay()) time = count = 1;
    g.Stage().Fade().Flash(time, count, r, gr, b);
    ADV_LOG(Trace) << "# FLASH " << time << " " << count << " (" << r << "," << gr << "," << b << ")";
}

void OpHandlers::Bobi(AdvGame& g) {
    const int kind = g.GetByteParam();
    const int time = g.GetByteParam();
    // A time of 5 gives 30 frames; while skipping the fade takes 3 frames whatever the operand
    // says.
    const int frames = g.skipPlay() ? 3 : 6 * time;
    // Kind 1 removes the fade and kind 0 draws it. Other kinds read their operands and do nothing,
    // not even a trace line.
    if (kind == 1) {
        g.Stage().Fade().EraseFade(1, frames);
        ADV_LOG(Trace) << "# BI " << time;
    } else if (kind == 0) {
        g.Stage().Fade().DrawFade(0, 1, frames, 1, 1, 1, 1);
        ADV_LOG(Trace) << "# BO " << time;
    }
}

} // namespace Adv
