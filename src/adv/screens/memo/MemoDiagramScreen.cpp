/*
 * Puts the unlocked rows of the diagram table on a board and lets the player leave it by a tab or
 * the back item. Setup creates the elements from the engine's unlock flags, and Clear destroys
 * them and has the board built again. StartSelect keeps the callbacks and starts Opening, which
 * fades the page in and turns input on near its end. From there the shared page code handles the
 * keys, while the page's own back button is wired up here.
 */
#include "adv/screens/memo/MemoDiagramScreen.h"

#include "adv/engine/AdvGame.h"
#include "adv/stage/screens_api/MemoTopCtrl.h"
#include "adv/engine/AdvGame.h"
#include "adv/engine/progress/ProgressBits.h"
#include "adv/engine/tables/InfoList.h"
#include "adv/screens/memo/DiagramCtrl.h"
#include "adv/screens/memo/DiagramObj.h"
#include "adv/screens/memo/MemoFade.h"
#include "common/input/Pad.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/ui/Button.h"

#include <span>

namespace Adv {

void MemoDiagramScreen::RegisterTemplateType() {
    platform::TemplateRegistry::Register<MemoDiagramScreen>(
        "MemoDiagramCtrl", [](MemoDiagramScreen& c, const platform::PropertyReader& p) {
            p.ComponentRef("tab1", c.tab1);
            p.ComponentRef("tab2", c.tab2);
            p.ComponentRef("tab3", c.tab3);
            p.ObjectRef("bg", c.bg);
            p.ObjectRef("buttonBack", c.buttonBack);
        });
}

MemoDiagramScreen* MemoDiagramScreen::CreateI(platform::SceneObject* object, int k, platform::SceneObject* parent,
                                              AdvGame* engine, MemoTopCtrl* top) {
    return Attach<MemoDiagramScreen>(object, k, parent, engine, top, [](MemoDiagramScreen&) {});
}

void MemoDiagramScreen::SetDiagramObjParent(DiagramObj* element, platform::SceneObject* parent) {
    // With no board the element stays a root object; it is already in diagramInfoList by then, so
    // Clear still destroys it.
    if (!element || !parent) return;
    element->gameObject()->SetParent(parent);
    element->gameObject()->SetLayerRecursively(parent->layer());
}

void MemoDiagramScreen::Setup() {
    cancelItem_.reset();
    itemCancel = -1;
    if (platform::SceneObject* b = buttonBack.Get()) b->SetActive(false);
    AdvGame* game = engine.Get();
    // Without an engine there are no unlock bits to read, so the board stays empty; the back item
    // has already been reset.
    if (!game) return;
    // The span is a view of the engine's flags, not a copy, so the bits are read as they stand
    // during this call.
    ProgressBits progress(std::span<int32_t>(game->uflag.data(), game->uflag.size()));
    auto table = DiagramInfoList::Instance();
    for (int no = 0; no < table->Count(); ++no) {
        const DiagramInfo& row = table->Data()[static_cast<size_t>(no)];
        // The row index is also the number of its unlock bit, so skipped rows still count.
        if (row.Name.empty() || !progress.IsDiagramOn(no)) continue;
        DiagramObj* element = DiagramObj::Create(row, no, nullptr, true);
        diagramInfoList.emplace_back(element);
        SetDiagramObjParent(element, bg.Get());
        DiagramCtrl::SetClickLogTriggers(element);
    }
}

// The old elements must go before the base Clear, which fills diagramInfoList again; in the other
// order the new board would be destroyed.
void MemoDiagramScreen::Clear() {
    // The items have no objects on this page; the board's elements go.
    for (auto it = diagramInfoList.rbegin(); it != diagramInfoList.rend(); ++it)
        if (DiagramObj* e = it->Get()) platform::SceneObject::DestroyImmediate(e->gameObject());
    diagramInfoList.clear();
    // Empties the items, drops the callbacks, cursor -1, input off, and
    // builds the board again from the current unlock bits.
    MemoPage::Clear();
}

std::vector<DiagramObj*> MemoDiagramScreen::Elements() const {
    std::vector<DiagramObj*> out;
    for (const auto& e : diagramInfoList)
        if (e) out.push_back(e.Get());
    return out;
}

void MemoDiagramScreen::SetItem(const std::string& name, int addr, int no, int key, int w, int h) {
    SelectItem item = ListedItem(name, addr, no, key, w, h);
    // An entry that KeepBackItem takes stays out of itemList.
    if (!KeepBackItem(item)) itemList.push_back(std::move(item));
}

void MemoDiagramScreen::StartSelect(SelectResultCallback cb, SelectEndStartCallback cb2, int c, bool) {
    // A negative start position becomes 0. The last argument is unused: a reused page goes through
    // the same opening as a new one.
    cursor = c < 0 ? 0 : c;
    KeepCallbacks(std::move(cb), std::move(cb2));
    StartRoutine(Opening());
}

platform::Routine MemoDiagramScreen::Opening() {
    // Input comes on after the fade and after UntilFree. A click on the back button before that is
    // dropped by the isEnabled test in its listener, even though the button may already be
    // visible.
    co_await MemoFadeIn(Group());
    SetupTabs();
    if (cancelItem_)
        if (platform::SceneObject* b = buttonBack.Get()) b->SetActive(true);
    co_await UntilFree();
    SetIsEnabled(true);
    SetEventTriggers();
}

void MemoDiagramScreen::SetEventTriggers() {
    if (!cancelItem_) return;
    platform::SceneObject* back = buttonBack.Get();
    auto* b = back ? back->GetComponent<platform::Button>() : nullptr;
    if (!b) return;
    // Added once: every later opening finds the listener in place.
    if (!backBound_) {
        // The weak pointer keeps the listener from holding the page alive and turns a click into
        // nothing once the page is gone.
        platform::WeakPtr<MemoDiagramScreen> self(this);
        b->onClick().AddListener([self] {
            // These are the tests a press of B passes in Exec and CancelByB. cancelItem_ is read
            // at the time of the click, so the one listener also serves later lists.
            if (!self || !self->isEnabled || !self->cancelItem_ || self->Selected()) return;
            self->Select(*self->cancelItem_);
            self->Cancel();
        });
        backBound_ = true;
    }
    b->SetInteractable(true);
}

} // namespace Adv
