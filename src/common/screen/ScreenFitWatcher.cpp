/*
 * Applies a component's fit rule once at start, then polls the screen size and reapplies it on a
 * change. The last size seen is kept between polls, and clearing stay ends the loop at its next
 * check.
 */
#include "common/screen/ScreenFitWatcher.h"

#include "platform/app/Screen.h"

namespace Common {

bool ScreenFitWatcher::IsWideModeOn() { return IsWide(platform::Screen::width(), platform::Screen::height()); }

void ScreenFitWatcher::Start() {
    lastWidth = platform::Screen::width();
    lastHeight = platform::Screen::height();
    Apply(lastWidth, lastHeight);
    // Must be set before the routine starts, since Watch tests it before its first pass.
    stay = true;
    StartRoutine(Watch());
}

platform::Routine ScreenFitWatcher::Watch() {
    while (stay) {
        const int w = platform::Screen::width();
        const int h = platform::Screen::height();
        if (w != lastWidth || h != lastHeight) {
            Apply(w, h);
            lastWidth = w;
            lastHeight = h;
        }
        co_await platform::WaitSeconds{interval};
    }
}

} // namespace Common
