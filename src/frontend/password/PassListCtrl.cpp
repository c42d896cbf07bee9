/*
 * Runs the password slots as a grid of two columns on top of PasswordMenu. Setup fills two
 * parallel lists, the buttons and the statuses read from the preferences, and puts the cursor on
 * the first slot; StartMenu repeats this, stores the callback and fades in. Update turns pad input
 * into a cursor move, a choice or a cancel, and a pointer click reaches the same Select. Choosing
 * and cancelling both switch input off before the fade-out that reports the result.
 */
#include "frontend/password/PassListCtrl.h"

#include "common/global/Definition.h"
#include "common/input/Pad.h"
#include "common/prefs/PlayerPrefsWrapper.h"
#include "common/prefs/PrefKey.h"
#include "common/prefs/PrefValueDefault.h"
#include "common/screen/ScreenTemplate.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace Password {
namespace {

// The sound of a chosen slot.
constexpr int SELECT_SE_NO = 6;

} // namespace

void PassListCtrl::RegisterTemplateType() {
    platform::TemplateRegistry::Register<PassListCtrl>(
        "PassListCtrl", [](PassListCtrl& c, const platform::PropertyReader& p) { p.ObjectRef("imageCursor", c.imageCursor); });
}

PassListCtrl* PassListCtrl::Create(platform::SceneObject* parent) {
    PassListCtrl* list = Common::ScreenTemplate::Instantiate<PassListCtrl>(TEMPLATE_PATH, parent);
    if (!list) {
        ADV_LOG(Warn) << "password list: template " << TEMPLATE_PATH << " gives no list";
        return nullptr;
    }
    list->endCallback = nullptr;
    list->Setup();
    return list;
}

void PassListCtrl::Awake() {
    PasswordMenu::Awake();
    Setup();
}

// Each found button is stored together with its status, so one index means the same slot in both
// lists. Clearing them first lets Awake, Create and StartMenu all call this without doubling the
// entries.
void PassListCtrl::Setup() {
    buttonList.clear();
    statusList.clear();
    for (int i = 0; i < passListLength; ++i) {
        platform::SceneObject* slot = gameObject()->FindChild("Item" + std::to_string(i + 1));
        auto* b = slot ? slot->GetComponent<platform::Button>() : nullptr;
        if (!b) continue;
        buttonList.emplace_back(b);
        statusList.push_back(
            Common::PlayerPrefsWrapper::GetInt(Common::PrefKey::PasswordKey(i), Common::PrefValueDefault::PASSWORD));
    }
    SetCursor(0);
}

void PassListCtrl::StartMenu(EndCallback callback) {
    Setup();
    endCallback = std::move(callback);
    StartMenuSeq();
}

void PassListCtrl::SetCursor(int value) {
    // The base call wraps value into range, so the picture must be placed from cursor afterwards,
    // not from value.
    PasswordMenu::SetCursor(value);
    platform::Button* b = ButtonAt(cursor);
    platform::SceneObject* pic = imageCursor.Get();
    auto* from = b ? platform::RectTransform::Of(b->gameObject()) : nullptr;
    if (auto* to = platform::RectTransform::Of(pic); to && from) to->SetAnchoredPosition(from->anchoredPosition());
}

void PassListCtrl::ActiveButton(int i) {
    platform::Button* b = ButtonAt(i);
    if (!b) return;
    TweenScale(b, activeScale);
    b->SetInteractable(true);
    b->Select();
}

void PassListCtrl::InactiveButton(int i) { TweenScale(ButtonAt(i), inactiveScale); }

void PassListCtrl::Update() {
    if (!isEnabled) return;
    Common::Pad* pad = Common::Pad::Instance();
    const uint32_t trigger = pad->GetPadStatus().trigger;
    const uint32_t repeat = pad->GetPadRepeat().repeat;
    using P = Common::Pad;
    const int c = Cursor();
    // One update does one thing, and B wins over A. Actions read the trigger bits, moves the
    // repeat bits.
    if (trigger & P::BUTTON_B) {
        Cancel();
    } else if (trigger & P::BUTTON_A) {
        Select(c + 1);
    } else if (repeat & P::BUTTON_VIRTUAL_UP) {
        // An index is column * 8 + row. Adding ROWS - 1 steps back a row without going negative:
        // index 8 gives 8 + (0 + 7) % 8 = 15, the bottom of the same column.
        SetCursor(c / ROWS * ROWS + (c % ROWS + ROWS - 1) % ROWS);
        PlaySE(Common::Definition::CURSOR_SE_NO);
    } else if (repeat & P::BUTTON_VIRTUAL_DOWN) {
        SetCursor(c / ROWS * ROWS + (c % ROWS + 1) % ROWS);
        PlaySE(Common::Definition::CURSOR_SE_NO);
    } else if (repeat & (P::BUTTON_VIRTUAL_LEFT | P::BUTTON_VIRTUAL_RIGHT)) {
        // With two columns, left and right are the same move: the row stays and the column flips,
        // so 3 goes to 11 and 11 to 3.
        SetCursor(c % ROWS + ((c / ROWS + 1) % 2) * ROWS);
        PlaySE(Common::Definition::CURSOR_SE_NO);
    }
}

void PassListCtrl::Select(int v) {
    // A slot outside the list (a template with fewer slots) is never obtained.
    if (v < 1 || v > static_cast<int>(statusList.size())) return;
    // A slot not yet obtained is ignored without a sound, and input stays on.
    if (statusList[static_cast<size_t>(v - 1)] < 1 || !endCallback) return;
    SetIsEnabled(false);
    PlaySE(SELECT_SE_NO);
    SuspendMenuSeq(v);
}

void PassListCtrl::Cancel() {
    SetIsEnabled(false);
    PlaySE(Common::Definition::CANCEL_SE_NO);
    EndMenuSeq();
}

} // namespace Password
