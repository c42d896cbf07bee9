/*
 * Builds the framed log window from a screen template and hands its sizes and placing to
 * TextLogBase, which does the filling, scrolling and fading. Create runs once and its steps depend
 * on each other: the viewport gets its size, the scroll area copies that size, then the line
 * controls are made inside the scroll area. StartTextLog then runs at each opening, places the
 * frame and passes the two callbacks on to the base.
 */
#include "adv/stage/textlog/NewTextLogCtrl.h"

#include "adv/engine/AdvGame.h"
#include "common/prefs/PlayerPrefsWrapper.h"
#include "common/prefs/PrefKey.h"
#include "common/screen/ScreenTemplate.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/ui/Button.h"

namespace Adv {
namespace {

platform::RectTransform* Rect(platform::SceneObject* o) { return o ? o->GetOrAddComponent<platform::RectTransform>() : nullptr; }

} // namespace

void NewTextLogCtrl::RegisterTemplateType() {
    platform::TemplateRegistry::Register<NewTextLogCtrl>(
        "NewTextLogCtrl", [](NewTextLogCtrl& c, const platform::PropertyReader& p) {
            p.ComponentRef("bg", c.bg);
            p.ObjectRef("mainObject", c.mainObject);
            p.ComponentRef("handleImage", c.handleImage);
            p.ObjectRef("buttonClose", c.buttonClose);
        });
}

void NewTextLogCtrl::RemapReferences(const platform::CloneMap& map) {
    TextLogBase::RemapReferences(map);
    bg = map.Remap(bg);
    mainObject = map.Remap(mainObject);
    handleImage = map.Remap(handleImage);
    buttonClose = map.Remap(buttonClose);
}

// Returns null, with a warning, when the template yields no control; a missing viewport is also
// logged, but the window is still returned, without lines.
NewTextLogCtrl* NewTextLogCtrl::Create(platform::SceneObject* parent, AdvGame* engine) {
    NewTextLogCtrl* ctrl = Common::ScreenTemplate::Instantiate<NewTextLogCtrl>(PATH, parent);
    if (!ctrl) {
        ADV_LOG(Warn) << "NewTextLogCtrl: template " << PATH << " missing or without its control";
        return nullptr;
    }
    ctrl->engine = engine;
    ctrl->StartClosed();
    // Must come before SetupContents, because BuildScrollArea reads this size for the contents
    // area and the scrollbar.
    if (platform::SceneObject* main = ctrl->mainObject.Get()) Rect(main)->SetSizeDelta({windowWidth, windowHeight});
    ctrl->SetupContents();
    ctrl->MakeLines(kLayout, windowWidth, fontSize, npFontSize, {npWidth, static_cast<float>(lineHeight)},
                    npMinFontSize);
    if (platform::SceneObject* close = ctrl->buttonClose.Get())
        if (auto* button = close->GetComponent<platform::Button>()) {
            // The listener holds a weak pointer, so a click after the window is gone does nothing.
            platform::WeakPtr<NewTextLogCtrl> self(ctrl);
            button->onClick().AddListener([self] {
                if (NewTextLogCtrl* c = self.Get()) c->OnClickBack();
            });
        }
    ctrl->StartClosed();
    return ctrl;
}

void NewTextLogCtrl::SetupContents() {
    platform::SceneObject* main = mainObject.Get();
    if (!main) {
        ADV_LOG(Warn) << "NewTextLogCtrl: the template has no scrolling viewport";
        return;
    }
    const platform::Image* src = handleImage.Get();
    BuildScrollArea(main, src ? src->sprite() : nullptr, true);
}

void NewTextLogCtrl::StartTextLog(Action closedAction, Action closingAction) {
    // With the GUIDE preference set, the whole window stands 27 higher: the close button goes to y
    // 487 instead of 460.
    const float d = Common::PlayerPrefsWrapper::GetInt(Common::PrefKey::GUIDE, 0) != 0 ? 27.0f : 0.0f;
    if (platform::SceneObject* main = mainObject.Get()) {
        Rect(main)->SetAnchoredPosition({0, d});
        Rect(main)->SetSizeDelta({windowWidth, windowHeight});
    }
    platform::Vec2 bgPos{0, d};
    if (platform::Image* b = bg.Get()) Rect(b->gameObject())->SetAnchoredPosition(bgPos);
    if (platform::SceneObject* close = buttonClose.Get()) Rect(close)->SetAnchoredPosition({bgPos.x + 740, bgPos.y + 460});
    FillAndOpen(kLayout, std::move(closedAction), std::move(closingAction));
}

void NewTextLogCtrl::OnClickBack() {
    // isEnabled is false during both fades, so a second click while closing cannot run the closing
    // callback again.
    if (isEnabled) Cancel();
}

} // namespace Adv
