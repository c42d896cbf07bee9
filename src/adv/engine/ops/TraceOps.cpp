// Instructions that read their operands and write a trace line only.
#include "adv/engine/AdvGame.h"
#include "adv/engine/ops/OpHandlers.h"
#include "platform/core/Log.h"

namespace Adv {

// The first byte operand picks the form. With 0 a string operand follows and goes through
// ParseString before it is logged; with anything else one more byte follows and is logged as a
// number.
void OpHandlers::Movie(AdvGame& g) {
    const int k = g.GetByteParam();
    if (k == 0) {
        const std::vector<uint8_t> text = g.GetStringParam();
        // When the script reports an overrun after the string read, the text is neither parsed nor
        // logged.
        if (g.Script().Overran()) return;
        ADV_LOG(Trace) << "# MOVIE" << g.ParseString(text, false);
    } else {
        ADV_LOG(Trace) << "# MOVIE " << g.GetByteParam();
    }
}

void OpHandlers::OpDemo(AdvGame&) { ADV_LOG(Trace) << "# OPDEMO"; }

void OpHandlers::Event(AdvGame& g) {
    const int k = g.GetByteParam();
    switch (k) {
    case 0: ADV_LOG(Trace) << "# EVENT ON F" << g.GetByteParam(); break;
    case 1: {
        const int b = g.GetByteParam();
        // Declarators are initialised left to right, so the four ints are taken in operand order.
        const int32_t i1 = g.GetIntParam(), i2 = g.GetIntParam(), i3 = g.GetIntParam(), i4 = g.GetIntParam();
        ADV_LOG(Trace) << "# EVENT " << b << " " << i1 << " " << i2 << " " << i3 << " " << i4;
        break;
    }
    case 2: {
        const int first = g.GetByteParam();
        const int second = g.GetByteParam();
        ADV_LOG(Trace) << "# EVENT F" << first << " F" << second;
        break;
    }
    case 3: ADV_LOG(Trace) << "# EVENT OFF"; break;
    // The operands of an unlisted form are not known here, so nothing beyond k is read.
    default: ADV_LOG(Trace) << "# EVENT " << k << " (unknown)"; break;
    }
}

void OpHandlers::Save(AdvGame&) { ADV_LOG(Trace) << "# SAVE"; }

void OpHandlers::Hpmp(AdvGame& g) {
    const int a = g.GetByteParam();
    const int b = g.GetShortParam();
    const int c = g.GetShortParam();
    // Both shorts are read before the sign is tested, so the OFF form takes the same operands as
    // the other.
    if (b < 0) {
        ADV_LOG(Trace) << "# HPMP " << a << " OFF";
    } else {
        ADV_LOG(Trace) << "# HPMP " << a << " F" << b << " F" << c;
    }
}

void OpHandlers::Tabako(AdvGame& g) { ADV_LOG(Trace) << "# TABAKO " << (g.GetByteParam() != 0 ? "ON" : "OFF"); }

} // namespace Adv
