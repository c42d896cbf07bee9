#include "adv/stage/select/SelectHost.h"

#include "adv/engine/AdvGame.h"
#include "adv/stage/screens_api/ItemCtrl.h"
#include "adv/stage/screens_api/MemoCharCtrl.h"
#include "adv/stage/screens_api/MemoCtrl.h"
#include "adv/stage/screens_api/MemoDiagramCtrl.h"
#include "adv/stage/screens_api/MemoResearchCtrl.h"
#include "adv/stage/screens_api/MemoTabCtrl.h"
#include "adv/stage/screens_api/MemoTopCtrl.h"
#include "adv/stage/screens_api/ScreenFactory.h"
#include "adv/stage/screens_api/SelectCtrl.h"
#include "adv/engine/screens_api/SelectKind.h"
#include "adv/stage/screens_api/UseItemCtrl.h"
#include "adv/stage/AdvGraphics.h"
#include "adv/stage/MsgCtrl.h"
#include "adv/stage/message/MessageWindow.h"
#include "common/dialog/LoadingView.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Adv {
namespace {

constexpr float kBlurSeconds = 0.13f;
constexpr float kSysButtonFadeSeconds = 0.3f;
constexpr float kListStepX = 504.0f;
// The busy overlay's spinner shows only for a screen that takes longer.
constexpr float kSpinnerDelay = 0.2f;

void Busy(bool on) {
    if (Common::LoadingView* v = Common::LoadingView::Instance()) {
        if (on)
            v->VisibleLater(kSpinnerDelay);
        else
            v->SetVisible(false);
    }
}

bool IsNotebookPage(int k) {
    return k == SelectKind::INVENTORY || k == SelectKind::PERSON || k == SelectKind::RESEARCH ||
           k == SelectKind::DIAGRAM;
}

bool IsPointerScreen(int k) {
    return k == SelectKind::MAP || k == SelectKind::TOUCH || k == SelectKind::TOUCH_EX || k == SelectKind::LOOK;
}

bool HidesSmokeButton(int k) {
    return k == SelectKind::INVENTORY || k == SelectKind::PERSON || k == SelectKind::USEITEM ||
           k == SelectKind::RESEARCH || k == SelectKind::MEMO || k == SelectKind::DIAGRAM;
}

} // namespace

bool SelectHost::IsCtrlEnabled() {
    if (MemoCtrl* memo = stage_.memoCtrl.Get(); memo && memo->IsEnabled()) return true;
    for (auto& s : stage_.selectCtrl)
        if (s && s->IsEnabled()) return true;
    return false;
}

void SelectHost::SelectExec() {
    for (int level = 0; level < LEVELS; ++level)
        if (SelectCtrl* s = stage_.selectCtrl[static_cast<size_t>(level)].Get()) s->Exec();
}

void SelectHost::SetSelectCentering(bool b) { stage_.selectCentering = b; }

void SelectHost::DestroyLevel(int n) {
    const size_t i = static_cast<size_t>(n);
    if (SelectCtrl* s = stage_.selectCtrl[i].Get()) platform::SceneObject::Destroy(s->gameObject());
    stage_.selectCtrl[i].Reset();
    stage_.selectCursor[i] = -1;
    stage_.selectCRC[i] = 0;
    unanswerable_[i] = {};
    ++serial_[i];
}

void SelectHost::ClearSelect() {
    for (int level = 0; level < LEVELS; ++level) DestroyLevel(level);
    unanswerable_[LEVELS] = {};
}

void SelectHost::CreateSelect(int k, int n, const std::string& caption, Action loadCallback) {
    if (n < 0 || n >= LEVELS) {
        // Nothing is created; the engine is told the choice is ready and the
        // start answers it, rather than leaving the script waiting.
        ADV_LOG(Warn) << "selection: nest level " << n << " is outside 0..4; the choice is answered with its back item";
        unanswerable_[LEVELS] = {true, k, {}};
        if (loadCallback) loadCallback();
        return;
    }
    for (int level = n + 1; level < LEVELS; ++level) DestroyLevel(level);
    const size_t i = static_cast<size_t>(n);
    unanswerable_[i] = {};
    SelectCtrl* existing = stage_.selectCtrl[i].Get();
    if (existing && existing->Kind() == k) {
        existing->Clear();
    } else if (existing || stage_.selectCursor[i] != -1 || stage_.selectCRC[i] != 0) {
        DestroyLevel(n);
        existing = nullptr;
    }

    PrepareStage(k);

    if (!existing) {
        CreateScreen(k, n, caption, std::move(loadCallback));
        return;
    }
    Wire(k, n, *existing, caption, false);
    if (loadCallback) loadCallback();
}

void SelectHost::PrepareStage(int k) {
    if (platform::Image* plate = stage_.nameWindow.Get()) plate->gameObject()->SetActive(false);
    stage_.Message().SetMessageWindowVisible(false, false);
    if (platform::SceneObject* button = stage_.sysMenuButton.Get()) {
        button->SetActive(true);
        platform::Image* picture = button->GetComponent<platform::Image>();
        const float from = picture ? picture->color().a : 1.0f;
        platform::TweenOptions o;
        o.time = kSysButtonFadeSeconds;
        o.ease = platform::EaseType::Linear;
        o.callbackOwner = &stage_;
        platform::WeakPtr<AdvGraphics> self(&stage_);
        o.onUpdate = [self](float v) {
            if (self) self->OnUpdateSystemButtonOnly(v);
        };
        platform::Tween::ValueTo(stage_.gameObject(), from, 1.0f, o);
    }
    stage_.TextSkipOff();
    if (platform::SceneObject* smoke = stage_.tabakoButton.Get()) smoke->SetActive(!HidesSmokeButton(k));
}

void SelectHost::CreateScreen(int k, int n, const std::string& caption, Action loadCallback) {
    ScreenFactory* factory = ScreenFactory::Instance();
    platform::Canvas* canvas = stage_.uiCanvas.Get();
    if (!factory || !canvas) {
        ADV_LOG(Warn) << "selection: no screens to show kind " << SelectKind::Name(k)
                      << "; the choice is answered with its back item";
        OnCreated(k, n, nullptr, caption, loadCallback);
        return;
    }
    platform::SceneObject* parent = canvas->gameObject();
    AdvGame* engine = stage_.Engine();
    MemoTopCtrl* openTop = stage_.memoTopCtrl && stage_.memoTopCtrl->IsEnabled() ? stage_.memoTopCtrl.Get() : nullptr;
    platform::WeakPtr<AdvGraphics> self(&stage_);
    const unsigned serial = serial_[static_cast<size_t>(n)];
    // The tab screen is made at once, without the overlay; every other
    // screen loads its template under it, which keeps taps off the stage
    // until the screen is there.
    const bool busy = k != SelectKind::MEMO;
    if (busy) Busy(true);
    auto done = [this, self, serial, k, n, caption, loadCallback, busy](SelectCtrl* screen) {
        if (!self) {
            if (busy) Busy(false);
            return;
        }
        if (serial_[static_cast<size_t>(n)] != serial) {
            // The level was emptied while the screen was on its way.
            if (screen) platform::SceneObject::Destroy(screen->gameObject());
        } else {
            OnCreated(k, n, screen, caption, loadCallback);
        }
        if (busy) Busy(false);
    };

    const bool rootBelow = stage_.selectCtrl[0] && stage_.selectCtrl[0]->Kind() == SelectKind::ROOT;
    switch (k) {
    case SelectKind::ROOT:
        factory->CreateSelectCtrl(k, parent, 0, 0, stage_.selectCentering, engine, done);
        break;
    case SelectKind::CH_DISP: factory->CreateCharCtrl(k, parent, done); break;
    case SelectKind::INVENTORY: factory->CreateItemCtrl(k, parent, engine, openTop, done); break;
    case SelectKind::PERSON: factory->CreateMemoCharCtrl(k, parent, engine, openTop, done); break;
    case SelectKind::RESEARCH: factory->CreateMemoResearchCtrl(k, parent, engine, openTop, done); break;
    case SelectKind::DIAGRAM: factory->CreateMemoDiagramCtrl(k, parent, engine, openTop, done); break;
    case SelectKind::MEMO: factory->CreateMemoTabCtrl(k, parent, stage_.memoTopCtrl.Get(), done); break;
    case SelectKind::MAP: factory->CreateMapCtrl(k, parent, engine, done); break;
    case SelectKind::TOUCH:
    case SelectKind::TOUCH_EX: factory->CreateTouchCtrl(k, parent, engine, done); break;
    case SelectKind::LOOK: factory->CreateLookCtrl(k, parent, engine, done); break;
    case SelectKind::USEITEM: {
        ItemCtrl* page = nullptr;
        if (n >= 1)
            if (SelectCtrl* below = stage_.selectCtrl[static_cast<size_t>(n - 1)].Get();
                below && below->Kind() == SelectKind::INVENTORY)
                page = dynamic_cast<ItemCtrl*>(below);
        factory->CreateUseItemCtrl(k, page ? page->gameObject() : parent, page, done);
        break;
    }
    default: {
        const float x = n == 0 ? 0.0f : kListStepX * static_cast<float>(rootBelow ? n - 1 : n);
        factory->CreateScrollSelectCtrl(k, parent, x, 0, stage_.selectCentering, engine, done);
        break;
    }
    }
}

void SelectHost::OnCreated(int k, int n, SelectCtrl* screen, const std::string& caption, const Action& loadCallback) {
    if (!screen) {
        Slot(n) = {true, k, {}};
    } else {
        stage_.selectCtrl[static_cast<size_t>(n)] = screen;
        platform::WeakPtr<AdvGraphics> self(&stage_);
        screen->SetSuspendQuery([self] {
            AdvGame* g = self ? self->Engine() : nullptr;
            return g && (g->gamePhase == AdvGame::PHASE_SYSMENU || g->gamePhase == AdvGame::PHASE_TEXTLOG);
        });
        Wire(k, n, *screen, caption, true);
    }
    if (loadCallback) loadCallback();
}

void SelectHost::ToBack(SelectCtrl& screen) {
    screen.gameObject()->SetAsFirstSibling();
    if (platform::SceneObject* smoke = stage_.tabakoButton.Get()) smoke->SetAsFirstSibling();
}

void SelectHost::CaptionInMessageWindow(const std::string& caption) {
    if (stage_.IsModeItem()) {
        stage_.Message().SetMessageWindowVisible(true, true);
        stage_.EndItem();
    } else {
        stage_.Message().DispMessageWindow(true, true, false);
    }
    if (MsgCtrl* msg = stage_.curMessageCtrl.Get()) msg->SetMessageDirect(caption);
}

void SelectHost::NotebookWiring(SelectCtrl& screen, int tab) {
    screen.gameObject()->SetAsFirstSibling();
    if (MemoCtrl* memo = stage_.memoCtrl.Get()) memo->gameObject()->SetAsFirstSibling();
    if (MemoTopCtrl* top = stage_.memoTopCtrl.Get()) {
        top->gameObject()->SetAsFirstSibling();
        top->SetTab(tab);
    }
    stage_.MemoForeground();
}

void SelectHost::Wire(int k, int n, SelectCtrl& screen, const std::string& caption, bool created) {
    (void)n;
    switch (k) {
    case SelectKind::INVENTORY:
        NotebookWiring(screen, 0);
        if (auto* page = dynamic_cast<ItemCtrl*>(&screen)) {
            stage_.SetCurrentMessage(page->MessageCtrl(), page->Prompt(), nullptr);
            if (platform::Text* label = page->CaptionText()) label->SetText(caption);
        }
        break;
    case SelectKind::PERSON:
        NotebookWiring(screen, 1);
        if (auto* page = dynamic_cast<MemoCharCtrl*>(&screen)) {
            // Through the stage, so its message part prints there too.
            stage_.SetCurrentMessage(page->MessageCtrl(), page->Prompt(), nullptr);
            if (platform::Text* label = page->CaptionText()) label->SetText(caption);
        }
        break;
    case SelectKind::RESEARCH:
        NotebookWiring(screen, 0);
        if (auto* page = dynamic_cast<MemoResearchCtrl*>(&screen)) {
            platform::Image* entry = page->ItemCurrent();
            stage_.SetCurrentMessage(page->MessageCtrl(), page->Prompt(), entry ? entry->gameObject() : nullptr);
            if (created && entry) {
                if (auto* rt = entry->rectTransform()) stage_.curItemPosY = rt->anchoredPosition().y;
                stage_.spBlankCHSub = entry->sprite();
            }
        }
        break;
    case SelectKind::DIAGRAM: NotebookWiring(screen, 2); break;
    case SelectKind::MEMO:
        screen.gameObject()->SetAsFirstSibling();
        if (MemoCtrl* memo = stage_.memoCtrl.Get()) memo->gameObject()->SetAsFirstSibling();
        if (MemoTopCtrl* top = stage_.memoTopCtrl.Get()) {
            top->gameObject()->SetAsFirstSibling();
            top->Clear();
        }
        stage_.MemoForeground();
        break;
    case SelectKind::MAP: {
        // Just above the highest live screen below this level, with the
        // system-menu button above it; else both to the front.
        platform::SceneObject* object = screen.gameObject();
        SelectCtrl* lower = nullptr;
        for (int level = n - 1; level >= 0 && !lower; --level) lower = stage_.selectCtrl[static_cast<size_t>(level)].Get();
        if (lower) {
            const int below = lower->gameObject()->GetSiblingIndex();
            const int here = object->GetSiblingIndex();
            object->SetSiblingIndex(here > below ? below + 1 : below);
            if (platform::SceneObject* b = stage_.sysMenuButton.Get()) {
                const int bi = b->GetSiblingIndex();
                const int oi = object->GetSiblingIndex();
                b->SetSiblingIndex(bi > oi ? oi + 1 : oi);
            }
        } else {
            object->SetAsLastSibling();
            if (platform::SceneObject* b = stage_.sysMenuButton.Get()) b->SetAsLastSibling();
        }
        if (platform::SceneObject* smoke = stage_.tabakoButton.Get()) smoke->SetAsFirstSibling();
        break;
    }
    case SelectKind::USEITEM:
        if (!dynamic_cast<ItemCtrl*>(screen.gameObject()->parent() ? screen.gameObject()->parent()->GetComponent<SelectCtrl>() : nullptr))
            screen.gameObject()->SetAsFirstSibling();
        break;
    case SelectKind::ROOT:
        ToBack(screen);
        if (created) stage_.Message().DispMessageWindow(true, true, false);
        break;
    case SelectKind::TOUCH:
    case SelectKind::TOUCH_EX:
    case SelectKind::LOOK: ToBack(screen); break;
    default:
        // The name list and the text lists.
        ToBack(screen);
        CaptionInMessageWindow(caption);
        break;
    }
}

void SelectHost::SetSelectItem(int n, const std::string& name, int addr, int no, int key, int w, int h) {
    if (n >= 0 && n < LEVELS)
        if (SelectCtrl* s = stage_.selectCtrl[static_cast<size_t>(n)].Get()) {
            s->SetItem(name, addr, no, key, w, h);
            return;
        }
    Unanswerable& slot = Slot(n);
    if (!slot.active) ADV_LOG(Warn) << "selection: item \"" << name << "\" for level " << n << ", which holds no screen";
    slot.items.emplace_back(name, addr, no, key, w, h);
}

std::string SelectHost::HintMode(const SelectCtrl& screen) const {
    const int k = screen.Kind();
    MemoTopCtrl* top = stage_.memoTopCtrl.Get();
    switch (k) {
    case SelectKind::INVENTORY: return "Item";
    case SelectKind::PERSON: return top && top->IsEnabled() ? "MemoChar" : "MemoChar2";
    case SelectKind::RESEARCH: return "MemoResearch";
    case SelectKind::DIAGRAM: return "MemoDiagram";
    case SelectKind::MEMO: return stage_.GuideMode();
    case SelectKind::MAP: return "Map";
    case SelectKind::TOUCH:
    case SelectKind::TOUCH_EX: return screen.IsEnabledCancel() ? "Touch" : "Touch2";
    case SelectKind::USEITEM: return "UseItem";
    case SelectKind::LOOK: return "Look";
    case SelectKind::CH_DISP: return "Char";
    case SelectKind::ROOT: return screen.IsEnabledSmoke() ? "RootCommand" : "RootCommand2";
    default: return screen.IsEnabledCancel() ? "NormalCommand" : "NormalCommand2";
    }
}

void SelectHost::TweenBlur(float from, float to) {
    platform::TweenOptions o;
    o.time = kBlurSeconds;
    o.ease = platform::EaseType::Linear;
    o.callbackOwner = &stage_;
    platform::WeakPtr<AdvGraphics> self(&stage_);
    o.onUpdate = [self](float v) {
        if (self) self->OnUpdateSceneBlur(v);
    };
    platform::Tween::ValueTo(stage_.gameObject(), from, to, o);
}

void SelectHost::StartSelect(int n, SelectResult cb) {
    SelectCtrl* screen = n >= 0 && n < LEVELS ? stage_.selectCtrl[static_cast<size_t>(n)].Get() : nullptr;
    if (!screen) {
        AnswerUnanswerable(n >= 0 && n < LEVELS ? n : LEVELS, cb);
        return;
    }
    const size_t i = static_cast<size_t>(n);
    const uint32_t crc = screen->GetCRC();
    if (stage_.selectCRC[i] == 0 || stage_.selectCRC[i] != crc) stage_.selectCursor[i] = -1;
    stage_.selectCRC[i] = crc;

    const int k = screen->Kind();
    AdvGame* engine = stage_.Engine();
    if (k == SelectKind::MEMO || k == SelectKind::MAP || k == SelectKind::TOUCH || k == SelectKind::TOUCH_EX ||
        k == SelectKind::LOOK) {
        if (!stage_.IsModeItem()) stage_.StartItem();
        if (k == SelectKind::MEMO || (k == SelectKind::MAP && engine && engine->MapNo() != 0)) {
            stage_.MakeBlur(0, 1, 1, true);
            stage_.OnUpdateSceneBlur(0);
            TweenBlur(0, stage_.maxBlurIterations);
        }
    }

    std::string mode = HintMode(*screen);
    if (k == SelectKind::ROOT && engine) {
        if (engine->TabakoType() == 1) mode += "_1";
        if (engine->TabakoType() == 2) mode += "_2";
    }
    stage_.SetGuideMode(mode);

    const int c = stage_.selectCursor[i];
    platform::WeakPtr<AdvGraphics> self(&stage_);
    screen->StartSelect(
        [this, self, n, cb](int kk, int ptr, int param, int cur) {
            if (self) ResultRelay(n, cb, kk, ptr, param, cur);
        },
        [this, self](int kk, int param) {
            if (self) EndStartRelay(kk, param);
        },
        c, c >= 0);
}

void SelectHost::AnswerUnanswerable(int slotIndex, const SelectResult& cb) {
    Unanswerable& slot = unanswerable_[static_cast<size_t>(slotIndex)];
    const SelectItem* back = nullptr;
    for (const SelectItem& item : slot.items)
        if (item.Key == 1 || item.No == SelectItem::NO_CANCEL) back = &item;
    const int ptr = back ? back->Addr : -1;
    ADV_LOG(Warn) << "selection: kind " << SelectKind::Name(slot.kind) << " at level "
                  << (slotIndex < LEVELS ? std::to_string(slotIndex) : std::string("(outside 0..4)"))
                  << " is not available; answered with "
                  << (back ? "its back item \"" + back->Name + "\"" : std::string("no item (going on after the start)"));
    const int kind = slot.kind;
    slot = {};
    if (cb) cb(kind, ptr, 0, -1);
}

void SelectHost::ResultRelay(int n, const SelectResult& cb, int k, int ptr, int param, int cur) {
    if ((IsNotebookPage(k) && param == 0) || (k == SelectKind::USEITEM && param != 0) || IsPointerScreen(k))
        stage_.UseMainMessage();
    if ((k == SelectKind::USEITEM && param == 0) || (k == SelectKind::INVENTORY && param != 0))
        stage_.SetGuideMode("Item");
    if ((k == SelectKind::PERSON || k == SelectKind::RESEARCH || k == SelectKind::DIAGRAM) && param != 0)
        if (MemoTopCtrl* top = stage_.memoTopCtrl.Get())
            if (ptr == top->GetTab(0) || ptr == top->GetTab(1) || ptr == top->GetTab(2)) param = 0;
    if (n >= 0 && n < LEVELS) stage_.selectCursor[static_cast<size_t>(n)] = cur;
    if (cb) cb(k, ptr, param, cur);
}

void SelectHost::EndStartRelay(int k, int param) {
    const bool f = param != 0 ? k == SelectKind::USEITEM : IsNotebookPage(k);
    AdvGame* engine = stage_.Engine();
    const bool mapBlurred = k == SelectKind::MAP && engine && engine->MapNo() != 0;
    if (f || IsPointerScreen(k)) {
        stage_.EndItem();
        if (engine && engine->ToRecoverWindowAfterTabako() && !(stage_.Window() && stage_.Window()->IsTextFullScreen()))
            stage_.Message().SetMessageWindowVisible(true, false);
        if (f || mapBlurred) TweenBlur(stage_.maxBlurIterations, 0);
    }
    if ((param != 0 && k == SelectKind::INVENTORY) || (param == 0 && k == SelectKind::USEITEM))
        stage_.SetGuideMode("Item");
    else if (!((k == SelectKind::PERSON || k == SelectKind::RESEARCH || k == SelectKind::DIAGRAM) && param != 0))
        stage_.SetGuideMode("");
}

} // namespace Adv
