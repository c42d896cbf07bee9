// Where the stage makes its parts, at set-up, and hands them out. A part
// that is not made (yet) is handed out inert: the stage's NullStage, which
// changes nothing on screen and reports nothing busy. A text log part a
// test installed with SetTextLogPart before the set-up is kept.
#include "adv/stage/AdvGraphics.h"
#include "adv/stage/AdvGraphicsTextLogWindow.h"
#include "adv/stage/bg/BgLayer.h"
#include "adv/stage/chara/CharaSlots.h"
#include "adv/stage/cutin/StageCutIn.h"
#include "adv/stage/effects/CameraEffects.h"
#include "adv/stage/effects/FadeLayer.h"
#include "adv/stage/effects/StagePictures.h"
#include "adv/stage/gauge/StageGaugeSet.h"
#include "adv/stage/keys/StageHintBar.h"
#include "adv/stage/message/MessageWindow.h"
#include "adv/stage/select/SelectHost.h"
#include "adv/stage/textlog/NewTextLogCtrl.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"

#include <algorithm>

namespace Adv {

void AdvGraphics::MakeParts() {
    platform::SceneObject* ui = uiCanvas ? uiCanvas->gameObject() : nullptr;

    // Message window, name plate, face window and page prompt: the message
    // window that the template places on the interface canvas. The buttons
    // are the stage's (it wires their clicks); the window shows, hides and
    // greys them out with itself.
    if (!window) {
        if (MessageWindow* w = ui ? ui->GetComponentInChildren<MessageWindow>(true) : nullptr) {
            w->sysMenuButton = sysMenuButton;
            w->textLogButton = textLogButton;
            w->textAutoButton = textAutoButton;
            w->textSkipButton = textSkipButton;
            w->tabakoButton = tabakoButton;
            w->guideBarVisible = [](bool on) {
                if (StageHintBar* bar = StageHintBar::Get()) bar->SetVisible(on);
            };
            window = w;
        } else {
            ADV_LOG(Warn) << "stage: the template has no message window";
        }
    }

    // Text log window: made under the interface canvas with the engine.
    if (!textLogPart && ui) {
        if (NewTextLogCtrl* log = NewTextLogCtrl::Create(ui, Engine()))
            textLogPart = std::make_unique<AdvGraphicsTextLogWindow>(*log);
    }

    // Backgrounds, characters, fades, flashes, shake, zoom and moves over
    // this stage's layers, and the gauges.
    if (!picturePart) picturePart = std::make_unique<StagePictures>(*this);
    if (!gaugeSet) gaugeSet = std::make_unique<StageGaugeSet>(*this);
    // Cut-ins over the interface canvas.
    if (!cutIn) cutIn = std::make_unique<StageCutIn>(*this);
    // Selection hosting: the selection stack over selectCtrl.
    if (!selectionPart) selectionPart = std::make_unique<SelectHost>(*this);
}

void AdvGraphics::Unwired(const char* part) {
    if (std::find(unwiredLogged.begin(), unwiredLogged.end(), part) != unwiredLogged.end()) return;
    unwiredLogged.emplace_back(part);
    ADV_LOG(Debug) << "stage: no " << part << " part yet; its operations show nothing";
}

MessageWindow* AdvGraphics::Window() const { return window.Get(); }

StageBackgrounds& AdvGraphics::Backgrounds() {
    if (picturePart) return picturePart->Backgrounds();
    Unwired("picture");
    return inert;
}

StageCharacters& AdvGraphics::Characters() {
    if (picturePart) return picturePart->Characters();
    Unwired("picture");
    return inert;
}

StageFade& AdvGraphics::Fade() {
    if (picturePart) return picturePart->Fade();
    Unwired("picture");
    return inert;
}

StageCamera& AdvGraphics::Camera() {
    if (picturePart) return picturePart->Camera();
    Unwired("picture");
    return inert;
}

StageGauges& AdvGraphics::Gauges() {
    if (gaugeSet) return *gaugeSet;
    Unwired("gauge");
    return inert;
}

StageMessage& AdvGraphics::Message() {
    if (MessageWindow* w = window.Get()) return *w;
    Unwired("message");
    return inert;
}

StageSelection& AdvGraphics::Selection() {
    if (selectionPart) return *selectionPart;
    Unwired("selection");
    return inert;
}

StageCutIns& AdvGraphics::CutIns() {
    if (cutIn) return *cutIn;
    Unwired("cut-in");
    return inert;
}

} // namespace Adv
