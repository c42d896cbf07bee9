#pragma once
// The stage's background pictures as the engine's instructions draw them:
// a picture from the background table shown or taken away with a
// transition.
namespace Adv {

class StageBackgrounds {
public:
    virtual ~StageBackgrounds() = default;

    // A transition is still running (the engine's idle wait).
    virtual bool IsBGBusy() const = 0;
    virtual void DrawBG(int num, int type) = 0;
    // The engine draws this picture once the stage is no longer busy: the
    // stage may get it ready meanwhile. Nothing by default.
    virtual void PrepareBG(int num) { (void)num; }
    virtual void EraseBG(int type) = 0;
};

} // namespace Adv
