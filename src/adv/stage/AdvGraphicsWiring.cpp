// Where the stage makes its parts, at set-up. A part that is not made
// leaves its operations inert (see AdvGraphicsForward.cpp); parts a test
// installed with the Set...Part operations before the set-up are kept.
#include "adv/stage/AdvGraphics.h"
#include "adv/stage/AdvGraphicsMessageWindow.h"
#include "adv/stage/AdvGraphicsPictures.h"
#include "adv/stage/AdvGraphicsSelection.h"
#include "adv/stage/AdvGraphicsTextLogWindow.h"
#include "adv/stage/cutin/StageCutIn.h"
#include "adv/stage/effects/StagePictures.h"
#include "adv/stage/gauge/StageGaugeSet.h"
#include "adv/stage/select/SelectHost.h"
#include "adv/stage/message/MessageWindow.h"
#include "adv/stage/textlog/NewTextLogCtrl.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"

namespace Adv {

void AdvGraphics::MakeParts() {
    platform::SceneObject* ui = uiCanvas ? uiCanvas->gameObject() : nullptr;

    // Message window, name plate, face window and page prompt: the message
    // window that the template places on the interface canvas.
    if (!messagePart) {
        MessageWindow* window = ui ? ui->GetComponentInChildren<MessageWindow>(true) : nullptr;
        if (window)
            messagePart = std::make_unique<AdvGraphicsMessageWindow>(*this, *window);
        else
            ADV_LOG(Warn) << "stage: the template has no message window";
    }

    // Text log window: made under the interface canvas with the engine.
    if (!textLogPart && ui) {
        if (NewTextLogCtrl* log = NewTextLogCtrl::Create(ui, Engine()))
            textLogPart = std::make_unique<AdvGraphicsTextLogWindow>(*log);
    }

    // Backgrounds, characters, fades, flashes, shake, zoom, moves, gauges
    // and cut-ins: the picture part over this stage's layers.
    if (!picturePart) {
        auto pictures = std::make_unique<StagePictures>(*this);
        auto gauges = std::make_unique<StageGaugeSet>(*this);
        gaugeSet = gauges.get();
        pictures->SetGauges(std::move(gauges));
        picturePart = std::move(pictures);
    }
    // Cut-ins over the interface canvas.
    if (!cutIn) cutIn = std::make_unique<StageCutIn>(*this);
    // Selection hosting: the selection stack over selectCtrl.
    if (!selectionPart) selectionPart = std::make_unique<SelectHost>(*this);
}

} // namespace Adv
