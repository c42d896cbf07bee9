#include "adv/screens/select/SelectCtrlBase.h"

#include "adv/engine/screens_api/SelectKind.h"
#include "adv/screens/select/SelectCrc.h"
#include "adv/stage/MsgCtrl.h"
#include "common/global/Definition.h"
#include "common/input/Pad.h"
#include "common/sound/SoundSystemManager.h"
#include "platform/render/Font.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Adv {
namespace {

platform::Image* ButtonPicture(platform::Button* b) {
    if (!b) return nullptr;
    if (auto* g = dynamic_cast<platform::Image*>(b->targetGraphic())) return g;
    return b->gameObject()->GetComponent<platform::Image>();
}

} // namespace

void SelectCtrlBase::Awake() { SetIsEnabled(false); }

platform::CanvasGroup* SelectCtrlBase::Group() const {
    return gameObject() ? gameObject()->GetComponent<platform::CanvasGroup>() : nullptr;
}

void SelectCtrlBase::SetIsEnabled(bool on) {
    isEnabled = on;
    if (platform::CanvasGroup* g = Group()) g->SetBlocksRaycasts(on);
}

void SelectCtrlBase::SetCursor(int v) {
    const int n = static_cast<int>(itemList.size());
    if (n == 0) return;
    cursor = ((v % n) + n) % n;
    for (int i = 0; i < n; ++i) {
        if (i == cursor)
            ActiveItem(i);
        else
            InactiveItem(i);
    }
}

void SelectCtrlBase::SetAnimIdx(platform::SceneObject* object, int value) {
    if (!object) return;
    if (auto* a = object->GetComponent<platform::Animator>()) a->SetInteger("AnimIdx", value);
}

void SelectCtrlBase::InactiveItem(int i) {
    const int n = static_cast<int>(itemList.size());
    if (n == 0) return;
    platform::SceneObject* o = itemList[static_cast<size_t>(((i % n) + n) % n)].Obj;
    if (!o) return;
    auto* b = o->GetComponent<platform::Button>();
    if (platform::Image* pic = ButtonPicture(b)) pic->SetOverrideSprite(b->spriteState().disabledSprite);
    SetAnimIdx(o, 0);
}

void SelectCtrlBase::ActiveItem(int i) {
    const int n = static_cast<int>(itemList.size());
    if (n == 0) return;
    platform::SceneObject* o = itemList[static_cast<size_t>(((i % n) + n) % n)].Obj;
    if (!o) return;
    auto* b = o->GetComponent<platform::Button>();
    if (platform::Image* pic = ButtonPicture(b)) pic->SetOverrideSprite(b->spriteState().pressedSprite);
    SetAnimIdx(o, 1);
    if (b) {
        b->SetInteractable(true);
        b->Select();
    }
}

void SelectCtrlBase::SetTextProperty(platform::Text* label, int size, int col, bool centred) {
    if (!label) return;
    if (auto font = platform::Resources::Load<platform::Font>(MsgCtrl::FontName)) label->SetFont(font);
    label->SetAlignment(centred ? platform::TextAnchor::UpperCenter : platform::TextAnchor::UpperLeft);
    label->SetSupportRichText(true);
    label->SetFontSize(size);
    label->SetLineSpacing(lineSpacing);
    label->SetResizeTextForBestFit(true);
    label->SetResizeTextMaxSize(size);
    if (col >= 0 && col < static_cast<int>(MsgCtrl::ColorTable.size()))
        label->SetColor(MsgCtrl::ColorTable[static_cast<size_t>(col)]);
}

void SelectCtrlBase::Clear() {
    itemList.clear();
    resultCallback = nullptr;
    endStartCallback = nullptr;
    cursor = -1;
    selected_.reset();
    cancelItem_.reset();
    SetIsEnabled(false);
    Setup();
}

void SelectCtrlBase::SetupItem(platform::SceneObject* object) {
    if (!object) return;
    object->SetLocalScale({inactiveScale, inactiveScale, 1});
    object->SetActive(false);
    if (auto* b = object->GetComponent<platform::Button>()) b->SetInteractable(false);
}

void SelectCtrlBase::Choose(int i) {
    SetCursor(i);
    const SelectItem* item = Item(cursor);
    if (!item) return;
    selected_ = *item;
    if (item->Key == 1)
        Cancel();
    else
        Decide();
}

void SelectCtrlBase::SetEventTriggers() {
    platform::WeakPtr<SelectCtrlBase> self(this);
    for (size_t i = 0; i < itemList.size(); ++i) {
        platform::SceneObject* o = itemList[i].Obj;
        if (!o) continue;
        auto* trigger = o->GetOrAddComponent<platform::EventTrigger>();
        const int index = static_cast<int>(i);
        std::vector<platform::EventTrigger::Entry> entries(3);
        entries[0].eventID = platform::EventTriggerType::PointerEnter;
        entries[0].callback.AddListener([self, index](platform::PointerEventData&) {
            if (!self || !self->isEnabled) return;
            self->SetCursor(index);
            Common::SoundSystemManager::instance().PlaySE(Common::Definition::CURSOR_SE_NO);
        });
        entries[1].eventID = platform::EventTriggerType::PointerExit;
        entries[2].eventID = platform::EventTriggerType::PointerClick;
        entries[2].callback.AddListener([self, index](platform::PointerEventData&) {
            if (self && self->isEnabled) self->Choose(index);
        });
        trigger->SetTriggers(std::move(entries));
        if (auto* b = o->GetComponent<platform::Button>()) b->SetInteractable(true);
    }
}

void SelectCtrlBase::Decide() {
    SetIsEnabled(false);
    Common::SoundSystemManager::instance().PlaySE(Common::Definition::DECIDE_SE_NO);
    StartClose();
}

void SelectCtrlBase::Cancel() {
    SetIsEnabled(false);
    Common::SoundSystemManager::instance().PlaySE(Common::Definition::CANCEL_SE_NO);
    StartClose();
}

int SelectCtrlBase::ReportParam() const {
    return selected_ && selected_->Key == 1 ? 0 : 1;
}

void SelectCtrlBase::ReportEndStart() {
    if (endStartCallback) endStartCallback(kind, ReportParam());
}

void SelectCtrlBase::ReportResult() {
    const int param = ReportParam();
    const int addr = selected_ ? selected_->Addr : 0;
    selected_.reset();
    // The callback may clear or destroy this screen; take a copy first.
    SelectResultCallback cb = resultCallback;
    if (cb) cb(kind, addr, param, Cursor());
}

std::uint32_t SelectCtrlBase::GetCRC() const {
    std::string text = SelectKind::Name(kind);
    for (const SelectItem& item : itemList) text += item.Name + std::to_string(item.No);
    return SelectCrc::Calc(text);
}

bool SelectCtrlBase::IsEnabledCancel() const {
    if (itemCancel >= 0 || cancelItem_) return true;
    for (auto it = itemList.rbegin(); it != itemList.rend(); ++it)
        if (it->Key == 1) return true;
    return false;
}

platform::SceneObject* SelectCtrlBase::DuplicateItemObject(platform::SceneObject* object) {
    if (!object) return nullptr;
    platform::SceneObject* copy = platform::SceneObject::Instantiate(*object, object->parent());
    return copy;
}

void SelectCtrlBase::StepCursorByRepeat(uint32_t repeat) {
    if (repeat & Common::Pad::BUTTON_VIRTUAL_UP) {
        SetCursor(cursor - 1);
        Common::SoundSystemManager::instance().PlaySE(Common::Definition::CURSOR_SE_NO);
    } else if (repeat & Common::Pad::BUTTON_VIRTUAL_DOWN) {
        SetCursor(cursor + 1);
        Common::SoundSystemManager::instance().PlaySE(Common::Definition::CURSOR_SE_NO);
    }
}

platform::Routine SelectCtrlBase::GlideOut(float time, float distance) {
    ReportEndStart();
    for (const SelectItem& item : itemList) {
        platform::SceneObject* o = item.Obj;
        if (!o) continue;
        platform::TweenOptions opt;
        opt.time = time;
        opt.ease = platform::EaseType::EaseInSine;
        platform::Tween::MoveAxisTo(o, platform::TweenAxis::X, o->localPosition().x + distance, opt);
        SetAnimIdx(o, 0);
    }
    co_await platform::WaitSeconds{time};
    co_await platform::NextFrame{};
    ReportResult();
}

} // namespace Adv
