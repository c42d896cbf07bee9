#pragma once
// Base of the controls that react to the pointer and the keyboard
// selection (button, slider, scroll bar): interactable or not, a visual
// state (normal, highlighted, pressed, disabled) shown on the target
// graphic by a colour tint or by swapping its sprite. Highlighted while the
// pointer is over it or it is selected; pressed while a press that began on
// it stays over it; disabled when not interactable (itself or through a
// canvas group).
#include "platform/core/Math.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerHandlers.h"

#include <memory>

namespace platform {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
enum class SelectableTransition { None, ColorTint, SpriteSwap };

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float colorMultiplier = 1;
};

// The sprites of the states other than normal (normal is the image's own).
struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite;
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> disabledSprite;
};

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Interactable, enabled, active and not disabled by a canvas group.
    bool IsInteractable() const;

    SelectableTransition transition() const { return transition_; }
    void SetTransition(SelectableTransition t);
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g);
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& c);
    const SpriteState& spriteState() const { return sprites_; }
    void SetSpriteState(const SpriteState& s);

    SelectionState currentState() const;
    // Makes it the keyboard selection.
    void Select();
    bool isSelected() const;
    bool isPointerInside() const { return inside_; }
    bool isPointerDown() const { return down_; }

    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnSelect() override { ApplyState(); }
    void OnDeselect() override { ApplyState(); }

    void RemapReferences(const CloneMap& map) override;

protected:
    void Awake() override;
    void OnEnable() override { ApplyState(); }
    void OnDisable() override;
    // Looks again only after the scene's objects changed (groups above it
    // made interactable or not, it or a parent shown, hidden or enabled)
    // or another object was selected; its own setters and pointer
    // handlers show their changes at once.
    void Update() override;
    // Shows the current state on the target graphic (when it changed).
    void ApplyState();

private:
    bool interactable_ = true;
    SelectableTransition transition_ = SelectableTransition::ColorTint;
    WeakPtr<Graphic> target_;
    ColorBlock colors_;
    SpriteState sprites_;
    bool inside_ = false;
    bool down_ = false;
    int shown_ = -1; // the state last shown
    // What the last look in Update saw.
    bool looked_ = false;
    unsigned long long lookedAt_ = 0;
    const SceneObject* lookedSelected_ = nullptr;
};

} // namespace platform
