/*
 * Tracks whether the pointer is over the object or pressing it, derives one selection state from
 * that, and shows it on a target graphic as a tint or a swapped sprite. Pointer events and setters
 * change the inputs and then call ApplyState, which does nothing while the state already shown
 * still holds. Update covers inputs that change without a call to this object, such as the
 * selected object. OnDisable takes the marks off again.
 */
#include "platform/ui/Selectable.h"

#include "platform/scene/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace platform {

void Selectable::Awake() {
    // A target that was already set is kept; the object's own graphic is only the default.
    if (!target_) target_ = GetComponent<Graphic>();
    EventSystem::Ensure();
}

void Selectable::RemapReferences(const CloneMap& map) { target_ = map.Remap(target_); }

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    ApplyState();
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

void Selectable::SetTransition(SelectableTransition t) {
    if (transition_ == t) return;
    // The old transition's marks come off before the new one applies.
    if (Graphic* g = targetGraphic()) {
        g->SetTint({1, 1, 1, 1});
        if (auto* img = dynamic_cast<Image*>(g)) img->SetOverrideSprite(nullptr);
    }
    transition_ = t;
    // Stands for no state shown, so ApplyState puts the look on again even though the state itself
    // is the same.
    shown_ = -1;
    ApplyState();
}

Graphic* Selectable::targetGraphic() const { return target_.Get(); }

void Selectable::SetTargetGraphic(Graphic* g) {
    target_ = g;
    shown_ = -1;
    ApplyState();
}

void Selectable::SetColors(const ColorBlock& c) {
    colors_ = c;
    shown_ = -1;
    ApplyState();
}

void Selectable::SetSpriteState(const SpriteState& s) {
    sprites_ = s;
    shown_ = -1;
    ApplyState();
}

bool Selectable::isSelected() const {
    EventSystem* es = EventSystem::current();
    // Without the check on the object, a component with no object would count as selected whenever
    // nothing is selected, null being equal to null.
    return es && gameObject() && es->currentSelectedGameObject() == gameObject();
}

void Selectable::Select() {
    if (EventSystem* es = EventSystem::Ensure()) es->SetSelectedGameObject(gameObject());
}

SelectionState Selectable::currentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    // The order sets the priority: disabled beats pressed, and pressed beats highlighted. A press
    // dragged off the object stops showing as pressed, but down_ stays set, so moving back before
    // the release shows it again.
    if (down_ && inside_) return SelectionState::Pressed;
    if (inside_ || isSelected()) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    inside_ = true;
    ApplyState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    inside_ = false;
    ApplyState();
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != 0) return;
    down_ = true;
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != 0) return;
    down_ = false;
    ApplyState();
}

void Selectable::OnDisable() {
    // The matching exit or up event may not arrive while disabled, so both flags are dropped here
    // to keep a stale press from showing later.
    inside_ = false;
    down_ = false;
    shown_ = -1;
    if (Graphic* g = targetGraphic()) {
        // The marks are taken off directly, because ApplyState returns early for a disabled or
        // inactive object.
        if (transition_ == SelectableTransition::ColorTint) g->SetTint({1, 1, 1, 1});
        if (auto* img = dynamic_cast<Image*>(g); img && transition_ == SelectableTransition::SpriteSwap)
            img->SetOverrideSprite(nullptr);
    }
}

void Selectable::Update() {
    const unsigned long long tree = SceneManager::Instance().treeChangeCount();
    EventSystem* es = EventSystem::current();
    const SceneObject* selected = es ? es->currentSelectedGameObject() : nullptr;
    // Working out the state each frame would be wasteful, so it is done only when the tree's
    // change count or the selected object differs from the last look. The stored pointer is only
    // compared, never followed.
    if (looked_ && tree == lookedAt_ && selected == lookedSelected_) return;
    looked_ = true;
    lookedAt_ = tree;
    lookedSelected_ = selected;
    ApplyState();
}

void Selectable::ApplyState() {
    if (!gameObject() || !gameObject()->activeInHierarchy() || !enabled()) return;
    SelectionState s = currentState();
    if (static_cast<int>(s) == shown_) return;
    Graphic* g = targetGraphic();
    if (!g) return; // shown once there is a graphic to show it on
    shown_ = static_cast<int>(s);
    switch (transition_) {
    case SelectableTransition::ColorTint: {
        const Color& c = s == SelectionState::Highlighted ? colors_.highlightedColor
                         : s == SelectionState::Pressed   ? colors_.pressedColor
                         : s == SelectionState::Disabled  ? colors_.disabledColor
                                                          : colors_.normalColor;
        float k = colors_.colorMultiplier;
        // The multiplier scales alpha too: a colour with alpha 0.5 and a multiplier of 2 gives a
        // tint alpha of 1.
        g->SetTint({c.r * k, c.g * k, c.b * k, c.a * k});
        break;
    }
    case SelectableTransition::SpriteSwap:
        if (auto* img = dynamic_cast<Image*>(g)) {
            // The normal state has no sprite here and passes null, the same value that
            // SetTransition and OnDisable use to take the override off. The nullptr branch makes
            // the whole expression a temporary, which the const reference keeps alive to the end
            // of the block.
            const std::shared_ptr<Sprite>& sp = s == SelectionState::Highlighted ? sprites_.highlightedSprite
                                                : s == SelectionState::Pressed   ? sprites_.pressedSprite
                                                : s == SelectionState::Disabled  ? sprites_.disabledSprite
                                                                                 : nullptr;
            img->SetOverrideSprite(sp);
        }
        break;
    case SelectableTransition::None:
        break;
    }
}

} // namespace platform
