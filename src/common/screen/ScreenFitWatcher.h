#pragma once
// The shared watch of the screen-fit components: apply the rule when the
// component starts, then look at the screen size every interval and apply
// the rule again whenever the width or the height changed.
//
// The wide test shared by all of them: a screen is wide when its width
// divided by its height, in integer arithmetic, is above 1 (at least twice
// as wide as high): 2160 x 1080 is wide, 2052 x 1080 and 1920 x 1080 are not.
#include "platform/scene/Component.h"

namespace Common {

class ScreenFitWatcher : public platform::Component {
public:
    static bool IsWide(int width, int height) { return height > 0 && width / height > 1; }
    static bool IsWideModeOn();

    int lastWidth = 1920;
    int lastHeight = 1080;
    bool stay = false;

protected:
    explicit ScreenFitWatcher(float intervalSeconds) : interval(intervalSeconds) {}
    ScreenFitWatcher(const ScreenFitWatcher&) = default;
    // The component's rule, for the current screen size.
    virtual void Apply(int width, int height) = 0;

    void Start() override;
    void OnDestroy() override { stay = false; }

private:
    platform::Routine Watch();
    float interval;
};

} // namespace Common
