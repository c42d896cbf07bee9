#pragma once
// Fits the stage cameras' root to the screen: its local scale becomes
// (s, s, 1) with s = 1 on a wide screen, else (width x 1080) / (height x 1920).
// Looks at the screen every 0.1 s.
#include "common/screen/ScreenFitWatcher.h"

class CameraCanvasScaleAdjust : public platform::Cloneable<CameraCanvasScaleAdjust, Common::ScreenFitWatcher> {
public:
    CameraCanvasScaleAdjust() : Cloneable(0.1f) {}
    const char* TypeName() const override { return "CameraCanvasScaleAdjust"; }
    static bool IsWideModeOn() { return Common::ScreenFitWatcher::IsWideModeOn(); }
    // The scale for a screen of this size.
    static float ScaleFor(int width, int height);

protected:
    void Apply(int width, int height) override;
};
