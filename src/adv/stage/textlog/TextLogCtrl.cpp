/*
 * Builds the text log window from bare scene objects and opens it, leaving the lines, the fill and
 * the opening itself to TextLogBase. Create leaves the window closed with its lines already made;
 * StartTextLog then fits the window to the control-hint setting and hands both callbacks on to
 * FillAndOpen.
 */
#include "adv/stage/textlog/TextLogCtrl.h"

#include "adv/engine/AdvGame.h"
#include "common/prefs/PlayerPrefsWrapper.h"
#include "common/prefs/PrefKey.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace Adv {

TextLogCtrl* TextLogCtrl::Create(platform::SceneObject* parent, AdvGame* engine) {
    platform::SceneObject* o = platform::SceneObject::Create("TextLogCtrl", parent);
    if (parent) o->SetLayer(parent->layer());
    auto* rect = o->AddComponent<platform::RectTransform>();
    rect->SetSizeDelta({windowWidth, windowHeight});
    rect->SetAnchoredPosition({0, 0});
    o->AddComponent<platform::Image>()->SetColor({0, 0, 0, 0.5f});
    o->AddComponent<platform::CanvasGroup>();
    auto* ctrl = o->AddComponent<TextLogCtrl>();
    ctrl->engine = engine;
    ctrl->StartClosed();
    ctrl->BuildScrollArea(o, nullptr, false);
    ctrl->MakeLines({startX, lineHeight, windowHeight, true}, windowWidth, fontSize, npFontSize,
                    {npWidth, static_cast<float>(lineHeight)}, npMinFontSize);
    return ctrl;
}

void TextLogCtrl::StartTextLog(Action closedAction, Action closingAction) {
    const bool guide = Common::PlayerPrefsWrapper::GetInt(Common::PrefKey::GUIDE, 0) != 0;
    const float height = guide ? guideWindowHeight : windowHeight;
    if (auto* rect = gameObject()->GetComponent<platform::RectTransform>()) {
        // With the hint bar on, the window is 1080 - 1024 = 56 units shorter and its offset of 28
        // is half of that. Both are set on every opening, so a changed setting takes effect the
        // next time.
        rect->SetAnchoredPosition({0, guide ? guideWindowY : 0});
        rect->SetSizeDelta({windowWidth, height});
    }
    FillAndOpen({startX, lineHeight, height, true}, std::move(closedAction), std::move(closingAction));
}

} // namespace Adv
