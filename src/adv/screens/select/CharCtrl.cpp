/*
 * Fills a fixed column of plates with selectable items and runs the pick from slide-in to
 * slide-out. Setup has to run before SetItem, which gives each item the next plate; StartSelect
 * then places the column, keeps the callbacks and starts Opening, which turns input on at its end.
 * Exec turns pad presses into a choice or a cursor step, and StartClose slides the plates away.
 */
#include "adv/screens/select/CharCtrl.h"

#include "common/global/Definition.h"
#include "common/input/Pad.h"
#include "common/sound/SoundSystemManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <string>

namespace Adv {

void CharCtrl::RegisterTemplateType() {
    platform::TemplateRegistry::Register<CharCtrl>("CharCtrl", [](CharCtrl& c, const platform::PropertyReader& p) {
        for (int i = 0; i < PLATE_COUNT; ++i)
            p.ObjectRef("itemSelect" + std::to_string(i), c.itemSelect[static_cast<size_t>(i)]);
    });
}

CharCtrl* CharCtrl::CreateI(platform::SceneObject* object, int k, platform::SceneObject* parent) {
    return Adopt<CharCtrl>(object, k, parent, [object](CharCtrl&) {
        if (auto* rt = platform::RectTransform::Of(object)) rt->SetAnchoredPosition({-708, -64});
    });
}

// Resolves the weak references once into the raw pointers SetItem indexes; until this has run they
// are null and SetItem lists nothing.
void CharCtrl::Setup() {
    for (int i = 0; i < PLATE_COUNT; ++i) {
        itemSelectArray[static_cast<size_t>(i)] = itemSelect[static_cast<size_t>(i)].Get();
        SetupItem(itemSelectArray[static_cast<size_t>(i)]);
    }
    cancelItem_.reset();
    itemCancel = -1;
}

void CharCtrl::SetItem(const std::string& name, int addr, int no, int key, int w, int h) {
    SelectItem item = ListedItem(name, addr, no, key, w, h);
    // Comes before the early returns, so an item is offered here even when all nine plates are
    // taken.
    KeepBackItem(item);
    if (itemList.size() >= PLATE_COUNT) return;
    // The list size is the index of the next free plate: with two items listed, the third gets
    // plate 2.
    platform::SceneObject* plate = itemSelectArray[itemList.size()];
    if (!plate) return;
    item.Obj = plate;
    SetOutlinedLabel(plate, name, false);
    plate->SetActive(true);
    itemList.push_back(std::move(item));
}

void CharCtrl::StartSelect(SelectResultCallback cb, SelectEndStartCallback cb2, int c, bool) {
    // Rest positions run down from 512 in steps of 128, so the ninth plate stands at 512 - 8 * 128
    // = -512.
    for (size_t i = 0; i < itemList.size(); ++i)
        if (auto* rt = platform::RectTransform::Of(itemList[i].Obj))
            rt->SetAnchoredPosition({GetItemPosX(static_cast<int>(i), 0), GetItemPosY(static_cast<int>(i), 0)});
    SetCursor(StartCursor(c));
    KeepCallbacks(std::move(cb), std::move(cb2));
    StartRoutine(Opening());
}

platform::Routine CharCtrl::Opening() {
    const int n = static_cast<int>(itemList.size());
    // GlideIn yields the seconds to wait, which keeps input off until the slide is over.
    co_await platform::WaitSeconds{
        GlideIn(startSelectTime, startDelay, inDistance, [n](int i) { return GetItemPosY(i, n); })};
    co_await platform::NextFrame{};
    co_await UntilFree();
    SetIsEnabled(true);
    SetEventTriggers();
}

void CharCtrl::Exec() {
    const auto keys = Keys();
    if (!keys) return;
    // With A and B pressed in the same frame, A wins and the cursor does not step.
    if (keys->trigger & Common::Pad::BUTTON_A)
        ChooseCurrent();
    else if (keys->trigger & Common::Pad::BUTTON_B)
        ChooseBack();
    else
        StepCursorByRepeat(keys->repeat);
}

void CharCtrl::StartClose() { StartRoutine(GlideOut(endSelectTime, outDistance)); }

} // namespace Adv
