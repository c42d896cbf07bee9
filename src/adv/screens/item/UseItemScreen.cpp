/*
 * Shows a single button whose life is tied to the inventory page it may sit on. Setup registers
 * the panel with that page, SetItem dresses the one slot, and StartSelect shows it at once without
 * a fade. Input follows the page: if the page is busy the panel waits until the page wakes it.
 * Decide and Cancel both close through StartClose, and Decide also makes the page close.
 */
#include "adv/screens/item/UseItemScreen.h"

#include "adv/stage/screens_api/ItemCtrl.h"
#include "common/global/Definition.h"
#include "common/input/Pad.h"
#include "common/sound/SoundSystemManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace Adv {

void UseItemScreen::RegisterTemplateType() {
    platform::TemplateRegistry::Register<UseItemScreen>(
        "UseItemCtrl", [](UseItemScreen& c, const platform::PropertyReader& p) { p.ObjectRef("itemSelect0", c.itemSelect0); });
}

const char* UseItemScreen::TemplatePath() {
    return Common::Pad::Instance()->EnterButtonMode == 1 ? TEMPLATE_PATH_X : TEMPLATE_PATH;
}

UseItemScreen* UseItemScreen::CreateI(platform::SceneObject* object, int k, platform::SceneObject* parent,
                                      ItemCtrl* itemCtrl) {
    return Adopt<UseItemScreen>(object, k, parent, [itemCtrl](UseItemScreen& panel) { panel.parentItemCtrl = itemCtrl; });
}

void UseItemScreen::Awake() {
    SelectCtrlBaseOf<UseItemCtrl>::Awake();
    inactiveScale = 0.95f;
    activeScale = 1.0f;
    if (platform::CanvasGroup* g = Group()) g->SetAlpha(0);
}

void UseItemScreen::Setup() {
    itemSelectArray[0] = itemSelect0.Get();
    SetupItem(itemSelectArray[0]);
    cancelItem_.reset();
    itemCancel = -1;
    // Lets the page find the panel, to wake it, to hide it when the item changes and to leave B to
    // it.
    if (ItemCtrl* page = parentItemCtrl.Get()) page->SetChild(this);
}

void UseItemScreen::SetItem(const std::string& name, int addr, int no, int key, int w, int h) {
    SelectItem item = ListedItem(name, addr, no, key, w, h);
    KeepBackItem(item);
    // There is one slot, so the first entry wins. Later ones are dropped, but only after
    // KeepBackItem has had the chance to keep them for cancelling.
    if (!itemList.empty()) return;
    platform::SceneObject* slot = itemSelectArray[0];
    if (!slot) return;
    // The slot's two child images hold the possible looks; the chosen sprite is copied to the slot
    // and used for all three button states, so its picture doesn't change with the state.
    platform::SceneObject* look = slot->FindChild(name == DECIDE_NAME ? "Image1" : "Image0");
    auto* lookPicture = look ? look->GetComponent<platform::Image>() : nullptr;
    std::shared_ptr<platform::Sprite> sprite = lookPicture ? lookPicture->sprite() : nullptr;
    if (auto* b = slot->GetComponent<platform::Button>()) b->SetSpriteState({sprite, sprite, sprite});
    if (auto* pic = slot->GetComponent<platform::Image>()) {
        pic->SetSprite(sprite);
        pic->SetOverrideSprite(nullptr);
        pic->SetNativeSize();
    }
    slot->SetActive(true);
    item.Obj = slot;
    itemList.push_back(std::move(item));
}

void UseItemScreen::StartSelect(SelectResultCallback cb, SelectEndStartCallback cb2, int c, bool) {
    SetCursor(StartCursor(c));
    KeepCallbacks(std::move(cb), std::move(cb2));
    if (platform::CanvasGroup* g = Group()) g->SetAlpha(1);
    ItemCtrl* page = parentItemCtrl.Get();
    // A page that has just reported a move has its input off, so the panel stays off too. The
    // alpha of 1 set above is what lets the page's WakeChild enable it later.
    if ((!page || page->IsEnabled()) && !IsSuspended()) SetIsEnabled(true);
    SetEventTriggers();
}

int UseItemScreen::GridStep(uint32_t repeat) const {
    const int n = static_cast<int>(itemList.size());
    if (n == 0 || cursor < 0) return cursor;
    // Cells run row by row, two to a row: with five, cell 4 is row 2, column 0, and cell(2, 1) is
    // missing. Right from 4 therefore stays on 4, down from 3 goes to 1, and up from 1 goes to 3.
    // With the single entry SetItem allows, each direction gives 0 again.
    const int col = cursor % 2, row = cursor / 2, rows = (n + 1) / 2;
    auto cell = [n](int r, int c) { return r * 2 + c < n ? r * 2 + c : -1; };
    int target = cursor;
    if (repeat & Common::Pad::BUTTON_VIRTUAL_LEFT) {
        target = cell(row, 1 - col);
        if (target < 0) target = cell(row, (n - 1) % 2);
    } else if (repeat & Common::Pad::BUTTON_VIRTUAL_RIGHT) {
        target = cell(row, 1 - col);
        if (target < 0) target = cell(row, 0);
    } else if (repeat & Common::Pad::BUTTON_VIRTUAL_UP) {
        target = cell(((row - 1) % rows + rows) % rows, col);
        if (target < 0 && rows >= 2) target = cell(rows - 2, col);
    } else if (repeat & Common::Pad::BUTTON_VIRTUAL_DOWN) {
        target = cell((row + 1) % rows, col);
        if (target < 0) target = cell(0, col);
    }
    return target < 0 ? cursor : target;
}

void UseItemScreen::Exec() {
    const auto keys = Keys();
    if (!keys) return;
    if (keys->trigger & Common::Pad::BUTTON_A) {
        ChooseCurrent();
        return;
    }
    if (keys->trigger & Common::Pad::BUTTON_B) {
        ChooseBack();
        return;
    }
    const int target = GridStep(keys->repeat);
    if (target != cursor) SetCursor(target);
}

void UseItemScreen::Decide() {
    SetIsEnabled(false);
    Common::SoundSystemManager::instance().PlaySE(Common::Definition::DECIDE_SE_NO);
    StartClose();
    // Closes the page without a report of its own; the result comes from the panel's StartClose.
    if (ItemCtrl* page = parentItemCtrl.Get()) page->Break();
}

void UseItemScreen::Cancel() {
    // Backing out of the panel is silent: the inventory stays up.
    SetIsEnabled(false);
    StartClose();
}

void UseItemScreen::StartClose() { StartRoutine(FadeOutAndReport()); }

// Hides the panel at once with no fade or report. Alpha 0 also keeps the page's WakeChild from
// enabling it.
void UseItemScreen::Break() {
    SetIsEnabled(false);
    if (platform::CanvasGroup* g = Group()) g->SetAlpha(0);
}

} // namespace Adv
