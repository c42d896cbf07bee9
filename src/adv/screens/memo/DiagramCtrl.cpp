/*
 * Applies one fixed text style to diagram labels and gives button elements a click handler that
 * only logs. Both methods are static and work purely on what they are handed.
 */
#include "adv/screens/memo/DiagramCtrl.h"

#include "adv/screens/memo/DiagramObj.h"
#include "adv/stage/MsgCtrl.h"
#include "platform/core/Log.h"
#include "platform/render/Font.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Text.h"

#include <vector>

namespace Adv {

void DiagramCtrl::SetTextProperty(platform::Text* t, int size, int col) {
    if (!t) return;
    // If the font cannot be loaded, the text keeps the one it has.
    if (auto font = platform::Resources::Load<platform::Font>(MsgCtrl::FontName)) t->SetFont(font);
    t->SetAlignment(alignment);
    t->SetSupportRichText(supportRichText);
    t->SetLineSpacing(lineSpacing);
    t->SetFontSize(size);
    t->SetResizeTextMaxSize(size);
    t->SetResizeTextForBestFit(false);
    // A col outside the table, such as -1, leaves the text's colour as it was.
    if (col >= 0 && col < static_cast<int>(MsgCtrl::ColorTable.size()))
        t->SetColor(MsgCtrl::ColorTable[static_cast<size_t>(col)]);
    t->SetHorizontalOverflow(platform::HorizontalWrapMode::Overflow);
    t->SetVerticalOverflow(platform::VerticalWrapMode::Overflow);
}

void DiagramCtrl::SetClickLogTriggers(DiagramObj* element) {
    if (!element || element->Type != DiagramObj::TYPE_BUTTON) return;
    platform::SceneObject* o = element->gameObject();
    auto* trigger = o->GetOrAddComponent<platform::EventTrigger>();
    // Copied out so that the listener holds a number and not a pointer to an element that may be
    // gone by the time of the click.
    const int param = element->Param;
    std::vector<platform::EventTrigger::Entry> entries(3);
    entries[0].eventID = platform::EventTriggerType::PointerEnter;
    entries[1].eventID = platform::EventTriggerType::PointerExit;
    entries[2].eventID = platform::EventTriggerType::PointerClick;
    entries[2].callback.AddListener(
        [param](platform::PointerEventData&) { ADV_LOG(Debug) << "Clicked Object(Param=" << param << ")"; });
    trigger->SetTriggers(std::move(entries));
    // DiagramObj adds the Button together with the picture, so an element still loading has none
    // yet; for those this belongs after Create's callback.
    if (auto* b = o->GetComponent<platform::Button>()) b->SetInteractable(true);
}

} // namespace Adv
