#pragma once
// Pointer events handed to callbacks: a list of entries, each an event
// kind with its callbacks. The list can be read, changed or replaced as a
// whole. It takes every pointer event that reaches its object (so none
// passes on to the parents), like any handler.
#include "platform/scene/Component.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiEvent.h"

#include <vector>

namespace platform {

enum class EventTriggerType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag, Scroll };

class EventTrigger : public Cloneable<EventTrigger>,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IScrollHandler {
public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        UiEvent<PointerEventData&> callback;
    };

    const char* TypeName() const override { return "EventTrigger"; }

    std::vector<Entry>& triggers() { return triggers_; }
    void SetTriggers(std::vector<Entry> entries) { triggers_ = std::move(entries); }
    // Adds a callback to the entry of a kind (made when missing).
    void Add(EventTriggerType type, UiEvent<PointerEventData&>::Listener fn);

    void OnPointerEnter(PointerEventData& e) override { Fire(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Fire(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Fire(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Fire(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Fire(EventTriggerType::PointerClick, e); }
    void OnBeginDrag(PointerEventData& e) override { Fire(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Fire(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Fire(EventTriggerType::EndDrag, e); }
    void OnScroll(PointerEventData& e) override { Fire(EventTriggerType::Scroll, e); }

protected:
    void Awake() override;

private:
    void Fire(EventTriggerType type, PointerEventData& e);
    std::vector<Entry> triggers_;
};

} // namespace platform
