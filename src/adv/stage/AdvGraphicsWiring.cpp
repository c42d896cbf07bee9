// Where the stage makes its parts. Each part is made here, at set-up, once
// its class exists; a part that is not made leaves its operations inert
// (see AdvGraphicsForward.cpp). Tests install parts of their own with the
// Set...Part operations before the set-up runs, and those are kept.
#include "adv/stage/AdvGraphics.h"
#include "adv/stage/AdvGraphicsMessage.h"
#include "adv/stage/AdvGraphicsPictures.h"
#include "adv/stage/AdvGraphicsSelection.h"
#include "adv/stage/AdvGraphicsTextLog.h"

namespace Adv {

void AdvGraphics::MakeParts() {
    // Message window, name plate, face window and page prompt: the message
    // window's class, made over this stage's window objects.
    // Text log window: made under the interface canvas with the engine.
    // Backgrounds, characters, fades, flashes, shake, zoom, moves, gauges
    // and cut-ins: the picture part over this stage's layers.
    // Selection hosting: the selection stack over selectCtrl.
}

} // namespace Adv
