// Music, sound effects, the controller's vibration and web links.
#include "adv/engine/AdvGame.h"
#include "adv/engine/ops/OpHandlers.h"
#include "adv/engine/services/EngineServices.h"
#include "platform/core/Log.h"

#include <cctype>
#include <string>

namespace Adv {
namespace {

// Only web pages are handed on: the address comes from the chapter's
// script, and any other scheme would let it pick a program to run.
bool IsWebLink(const std::string& url) {
    // The scheme is the text before the first colon. Text with no colon, such as a bare host name,
    // is refused.
    const size_t colon = url.find(':');
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    // Lower-cased so that HTTPS passes as well. The cast to unsigned char is needed because
    // tolower is undefined for negative values other than EOF.
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "http" || scheme == "https";
}

} // namespace

void OpHandlers::BgmOn(AdvGame& g) {
    const int music = g.GetByteParam();
    // Only traced, but it must be read to bring the pointer to the next instruction.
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
    // Only an effect with a nonzero keep byte is recorded. One played with keep 0 also wipes the
    // number of an effect kept earlier.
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
    // The pattern byte is present in the off form too, so both are read first; a nonzero off byte
    // then replaces the pattern with 0.
    g.Services().SetVibratePattern(off != 0 ? 0 : pattern);
    if (off != 0) {
        ADV_LOG(Trace) << "# VIB OFF";
    } else {
        ADV_LOG(Trace) << "# VIB ON " << pattern;
    }
}

void OpHandlers::Browse(AdvGame& g) {
    const std::string url = g.ParseString(g.GetStringParam(), false);
    ADV_LOG(Trace) << "# BROWSE " << url;
    // Checked on the parsed string, the same text that is passed to OpenURL. A refused link only
    // logs a warning and the script goes on.
    if (!IsWebLink(url)) {
        ADV_LOG(Warn) << "BROWSE: \"" << url << "\" is not an http or https address; not opened";
        return;
    }
    g.Services().OpenURL(url);
}

} // namespace Adv
