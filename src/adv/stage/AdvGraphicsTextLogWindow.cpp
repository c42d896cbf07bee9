/*
 * Forwards the stage's text log calls to a weakly held window.
 */
#include "adv/stage/AdvGraphicsTextLogWindow.h"

#include "adv/stage/textlog/NewTextLogCtrl.h"

namespace Adv {

AdvGraphicsTextLogWindow::AdvGraphicsTextLogWindow(NewTextLogCtrl& l) : log(&l) {}

platform::SceneObject* AdvGraphicsTextLogWindow::Object() {
    NewTextLogCtrl* l = log.Get();
    return l ? l->gameObject() : nullptr;
}

// StartTextLog takes the closed report first, so the two swap places; without a window, closeStart
// is not called.
void AdvGraphicsTextLogWindow::Open(Action closeStart, Action closed) {
    if (NewTextLogCtrl* l = log.Get())
        l->StartTextLog(std::move(closed), std::move(closeStart));
    else if (closed)
        closed(); // the window went away: nothing to wait for
}

void AdvGraphicsTextLogWindow::Exec() {
    if (NewTextLogCtrl* l = log.Get()) l->Exec();
}

} // namespace Adv
