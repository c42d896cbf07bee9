#pragma once
// Fits a world-space canvas to the screen: the canvas object's local scale
// becomes (s, s, 1), s as for CameraCanvasScaleAdjust; nothing happens on an
// object without a canvas. Looks at the screen every 0.3 s.
#include "common/screen/ScreenFitWatcher.h"

class CanvasScaleAdjust : public platform::Cloneable<CanvasScaleAdjust, Common::ScreenFitWatcher> {
public:
    CanvasScaleAdjust() : Cloneable(0.3f) {}
    const char* TypeName() const override { return "CanvasScaleAdjust"; }
    static bool IsWideModeOn() { return Common::ScreenFitWatcher::IsWideModeOn(); }

protected:
    void Apply(int width, int height) override;
};
