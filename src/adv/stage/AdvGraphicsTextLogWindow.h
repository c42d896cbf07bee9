#pragma once
// The stage's text log part over the text log window, made once at stage
// start under the interface canvas.
#include "adv/stage/AdvGraphicsTextLog.h"
#include "platform/scene/Object.h"

namespace Adv {

class NewTextLogCtrl;

class AdvGraphicsTextLogWindow : public AdvGraphicsTextLog {
public:
    explicit AdvGraphicsTextLogWindow(NewTextLogCtrl& log);

    NewTextLogCtrl* Window() const { return log.Get(); }
    platform::SceneObject* Object() override;
    void Open(Action closeStart, Action closed) override;
    void Exec() override;

private:
    platform::WeakPtr<NewTextLogCtrl> log;
};

} // namespace Adv
