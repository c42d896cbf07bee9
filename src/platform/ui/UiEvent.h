#pragma once
// A list of callbacks, as buttons, sliders, scroll views and event
// triggers hold them. Listeners added while it is being invoked run from
// the next invocation on; a listener may clear the list it is called from.
#include <functional>
#include <memory>
#include <vector>

namespace platform {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    UiEvent() = default;
    // A copy has its own list (with the same listeners).
    UiEvent(const UiEvent& o) : listeners_(std::make_shared<std::vector<Listener>>(*o.listeners_)) {}
    UiEvent& operator=(const UiEvent& o) {
        listeners_ = std::make_shared<std::vector<Listener>>(*o.listeners_);
        return *this;
    }

    void AddListener(Listener fn) {
        if (fn) listeners_->push_back(std::move(fn));
    }
    void RemoveAllListeners() { listeners_ = std::make_shared<std::vector<Listener>>(); }
    size_t listenerCount() const { return listeners_->size(); }
    void Invoke(Args... args) const {
        auto keep = listeners_; // the list may be replaced by a listener
        size_t n = keep->size();
        for (size_t i = 0; i < n && i < keep->size(); ++i) {
            Listener fn = (*keep)[i];
            fn(args...);
        }
    }

private:
    std::shared_ptr<std::vector<Listener>> listeners_ = std::make_shared<std::vector<Listener>>();
};

} // namespace platform
