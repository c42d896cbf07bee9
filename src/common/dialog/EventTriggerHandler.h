#pragma once
// Forwards the pointer events of one interface object (enter, exit, click,
// press, release) to callbacks a screen installs; one callback per event,
// a later one replacing an earlier one, an empty one removing it. Events
// with no callback do nothing.
//
//   auto* h = button->GetOrAddComponent<Common::Util::EventTriggerHandler>();
//   h->SetPointerClickHandler([this](platform::PointerEventData& e) { OnClick(e); });
#include "platform/scene/Component.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/PointerHandlers.h"

#include <functional>

namespace Common::Util {

class EventTriggerHandler : public platform::Cloneable<EventTriggerHandler>,
                            public platform::IPointerEnterHandler,
                            public platform::IPointerExitHandler,
                            public platform::IPointerClickHandler,
                            public platform::IPointerDownHandler,
                            public platform::IPointerUpHandler {
public:
    using PointerEnterHandler = std::function<void(platform::PointerEventData&)>;
    using PointerExitHandler = std::function<void(platform::PointerEventData&)>;
    using PointerClickHandler = std::function<void(platform::PointerEventData&)>;
    using PointerDownHandler = std::function<void(platform::PointerEventData&)>;
    using PointerUpHandler = std::function<void(platform::PointerEventData&)>;

    const char* TypeName() const override { return "EventTriggerHandler"; }

    void SetPointerEnterHandler(PointerEnterHandler h) { pointerEnterHandler = std::move(h); }
    void SetPointerExitHandler(PointerExitHandler h) { pointerExitHandler = std::move(h); }
    void SetPointerClickHandler(PointerClickHandler h) { pointerClickHandler = std::move(h); }
    void SetPointerDownHandler(PointerDownHandler h) { pointerDownHandler = std::move(h); }
    void SetPointerUpHandler(PointerUpHandler h) { pointerUpHandler = std::move(h); }

    void OnPointerEnter(platform::PointerEventData& e) override { Fire(pointerEnterHandler, e); }
    void OnPointerExit(platform::PointerEventData& e) override { Fire(pointerExitHandler, e); }
    void OnPointerClick(platform::PointerEventData& e) override { Fire(pointerClickHandler, e); }
    void OnPointerDown(platform::PointerEventData& e) override { Fire(pointerDownHandler, e); }
    void OnPointerUp(platform::PointerEventData& e) override { Fire(pointerUpHandler, e); }

    // Callbacks belong to the screen that installed them; a copy made by
    // Instantiate starts without any.
    EventTriggerHandler() = default;
    EventTriggerHandler(const EventTriggerHandler& o) : Cloneable(o) {}

    PointerEnterHandler pointerEnterHandler;
    PointerExitHandler pointerExitHandler;
    PointerClickHandler pointerClickHandler;
    PointerDownHandler pointerDownHandler;
    PointerUpHandler pointerUpHandler;

private:
    // A copy of the callback runs, so that a callback may replace itself.
    template <class H>
    static void Fire(const H& h, platform::PointerEventData& e) {
        if (!h) return;
        H run = h;
        run(e);
    }
};

} // namespace Common::Util
