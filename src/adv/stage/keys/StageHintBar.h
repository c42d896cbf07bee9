#pragma once
// The control-hint bar as the stage sees it. The bar itself belongs to the
// screens layer, above the stage, so the stage reaches it through this
// interface; the screens layer installs the accessor once at start-up.
// Without it the stage only remembers the mode it would have shown.
#include <functional>
#include <string>

namespace Adv {

class StageHintBar {
public:
    virtual ~StageHintBar() = default;
    virtual const std::string& Mode() const = 0;
    virtual void SetMode(const std::string& mode) = 0;
    virtual void SetVisible(bool shown) = 0;

    // The bar of the current scene (built on first use), or null.
    using Accessor = std::function<StageHintBar*()>;
    static void SetAccessor(Accessor a) { accessor_ = std::move(a); }
    static StageHintBar* Get() { return accessor_ ? accessor_() : nullptr; }

private:
    static inline Accessor accessor_;
};

} // namespace Adv
