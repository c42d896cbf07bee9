#pragma once
// A button: a click (pointer released over it after a press on it, or
// Press from code or the keyboard) calls its click listeners while it is
// interactable.
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class Button : public Cloneable<Button, Selectable>, public IPointerClickHandler {
public:
    const char* TypeName() const override { return "Button"; }

    UiEvent<>& onClick() { return onClick_; }
    // Clicks it as the keyboard's submit does.
    void Press();
    void OnPointerClick(PointerEventData& e) override;

private:
    UiEvent<> onClick_;
};

} // namespace platform
