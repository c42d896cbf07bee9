// Music, sound effects and the controller's vibration.
#include "adv/engine/AdvGame.h"
#include "adv/engine/ops/OpHandlers.h"
#include "adv/engine/services/EngineServices.h"
#include "platform/core/Log.h"

namespace Adv {

void OpHandlers::BgmOn(AdvGame& g) {
    const int music = g.GetByteParam();
    const int x = g.GetByteParam();
    g.saveBGM = music;
    g.Services().PlayBGM(music);
    ADV_LOG(Trace) << "# BGM ON " << music << " " << x;
}

void OpHandlers::BgmOff(AdvGame& g) {
    g.Services().StopBGM();
    g.saveBGM = 0;
    ADV_LOG(Trace) << "# BGM OFF";
}

void OpHandlers::SeOn(AdvGame& g) {
    const int effect = g.GetByteParam();
    const int keep = g.GetByteParam();
    g.saveSE = keep != 0 ? effect : 0;
    g.Services().PlaySE(effect);
    ADV_LOG(Trace) << "# SE ON " << effect << " " << keep;
}

void OpHandlers::SeOff(AdvGame& g) {
    g.Services().StopSE();
    g.saveSE = 0;
    ADV_LOG(Trace) << "# SE OFF";
}

void OpHandlers::Vib(AdvGame& g) {
    const int off = g.GetByteParam();
    const int pattern = g.GetByteParam();
    g.Services().SetVibratePattern(off != 0 ? 0 : pattern);
    if (off != 0) {
        ADV_LOG(Trace) << "# VIB OFF";
    } else {
        ADV_LOG(Trace) << "# VIB ON " << pattern;
    }
}

} // namespace Adv
