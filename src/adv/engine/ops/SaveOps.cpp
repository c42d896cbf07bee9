// The save-tag instruction: every save tag but the smoke routine's writes
// the automatic save and makes it the last save point.
#include "adv/engine/AdvGame.h"
#include "adv/engine/ops/OpHandlers.h"
#include "common/global/Definition.h"
#include "platform/core/Log.h"

#include <cstdio>

namespace Adv {

void OpHandlers::SaveTag(AdvGame& g) {
    const int tag = g.GetShortParam() & 0xFFFF;
    if (g.Script().Overran()) return;
    char line[16];
    std::snprintf(line, sizeof line, "# #%05d", tag);
    ADV_LOG(Trace) << line;
    if (tag == AdvGame::TABASYSTEM_SAVE_TAG) return;
    g.MakeSnapshot(tag, Common::Definition::AUTO_SAVE_DATA_NO);
}

} // namespace Adv
