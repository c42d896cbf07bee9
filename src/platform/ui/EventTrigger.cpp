/*
 * Keeps callbacks grouped by event kind and runs the matching ones when the event system delivers
 * a pointer event.
 */
#include "platform/ui/EventTrigger.h"

#include "platform/ui/EventSystem.h"

namespace platform {

void EventTrigger::Awake() { EventSystem::Ensure(); }

void EventTrigger::Add(EventTriggerType type, UiEvent<PointerEventData&>::Listener fn) {
    // Only the first entry of a kind gets the listener; a list set from outside may hold several,
    // and Fire calls them all in list order.
    for (Entry& e : triggers_)
        if (e.eventID == type) {
            e.callback.AddListener(std::move(fn));
            return;
        }
    Entry e;
    e.eventID = type;
    e.callback.AddListener(std::move(fn));
    triggers_.push_back(std::move(e));
}

void EventTrigger::Fire(EventTriggerType type, PointerEventData& e) {
    // A callback may replace the list; the entries to call are copied first.
    std::vector<UiEvent<PointerEventData&>> calls;
    for (const Entry& entry : triggers_)
        if (entry.eventID == type) calls.push_back(entry.callback);
    for (auto& c : calls) c.Invoke(e);
}

} // namespace platform
