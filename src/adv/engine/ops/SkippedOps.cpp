// Instructions whose operands mean nothing to this system: the operands are
// read exactly as the instruction table describes them (a conditional item
// pops its condition and continues at its next address), so the script
// stays in step.
#include "adv/engine/AdvGame.h"
#include "adv/engine/ops/OpHandlers.h"
#include "platform/core/Log.h"

namespace Adv {
namespace {

// Operands are consumed by a small interpreter over the description string, which calls itself for
// nested layouts and shares only the script pointer and the operand stack with the rest of the
// engine. A counted string list holds at least four strings: a count of 2 still reads 4, a count
// of 6 reads 6. Ignored finds the opcode just behind the pointer, so it must do that before
// reading any operand.
void SkipStrings(AdvGame& g) {
    const int n = g.GetByteParam();
    const int count = n > 4 ? n : 4;
    for (int k = 0; k < count && !g.Script().Overran(); ++k) g.GetStringParam();
}

} // namespace

// Walks the description one letter at a time and stops as soon as a read overruns the script.
// Letters without a case consume nothing.
void OpHandlers::SkipOperands(AdvGame& g, const char* ops) {
    for (const char* p = ops; *p && !g.Script().Overran(); ++p) {
        switch (*p) {
        case 'b': g.GetByteParam(); break;
        case 's': g.GetShortParam(); break;
        case 'i':
        case 'a': g.GetIntParam(); break;
        case 't': g.GetStringParam(); break;
        case 'L': SkipStrings(g); break;
        case '?': {
            const int32_t next = g.GetIntParam();
            // The recursive call reads the rest of the description, which is why this case returns
            // instead of going on with the loop. Both outcomes of the condition end at next.
            if (g.opStack.Pop() != 0) SkipOperands(g, p + 1);
            if (!g.Script().Overran()) g.JumpTo(next, "conditional item");
            return;
        }
        case 'M':
            if (g.GetByteParam() == 0)
                g.GetStringParam();
            else
                g.GetByteParam();
            break;
        case 'E':
            switch (g.GetByteParam()) {
            case 0: SkipOperands(g, "b"); break;
            case 1: SkipOperands(g, "biiii"); break;
            case 2: SkipOperands(g, "bb"); break;
            default: break;
            }
            break;
        // Only the last decimal digit counts, and 0 stands for four: 13 reads 3 bytes, 20 reads 4.
        case '2': {
            const int n = g.GetByteParam() % 10;
            for (int k = 0; k < (n == 0 ? 4 : n); ++k) g.GetByteParam();
            break;
        }
        // The first byte picks the layout: 0 has a byte and three shorts after it, 1 and 2 have
        // one byte, other values have nothing.
        case '7': {
            const int m = g.GetByteParam();
            if (m == 0)
                SkipOperands(g, "bsss");
            else if (m == 1 || m == 2)
                g.GetByteParam();
            break;
        }
        case 'D':
            if (g.GetByteParam() == 0) SkipOperands(g, "bb");
            break;
        default: break;
        }
    }
}

void OpHandlers::Ignored(AdvGame& g) {
    const uint8_t op = g.Script().Data()[static_cast<size_t>(g.scriptExecPtr - 1)];
    SkipOperands(g, OpTable::Get(op).operands);
}

} // namespace Adv
