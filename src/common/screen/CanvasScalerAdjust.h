#pragma once
// Chooses how a screen-space canvas fits the screen: match 0 (fit the
// width) when width / height in integer arithmetic is below 2, else 1 (fit
// the height). Nothing happens on an object without a canvas. Looks at the
// screen every 0.3 s.
//
// The canvas's own scaler keeps the whole layout on screen; the chosen
// match is kept here (matchWidthOrHeight) for the scaler to follow.
#include "common/screen/ScreenFitWatcher.h"

class CanvasScalerAdjust : public platform::Cloneable<CanvasScalerAdjust, Common::ScreenFitWatcher> {
public:
    CanvasScalerAdjust() : Cloneable(0.3f) {}
    const char* TypeName() const override { return "CanvasScalerAdjust"; }
    static bool IsWideModeOn() { return Common::ScreenFitWatcher::IsWideModeOn(); }
    static float MatchFor(int width, int height) { return height > 0 && width / height >= 2 ? 1.0f : 0.0f; }

    float matchWidthOrHeight = 0;

protected:
    void Apply(int width, int height) override;
};
