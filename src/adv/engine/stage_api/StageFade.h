#pragma once
// The stage's fade layer over the pictures: fades to and from a colour or
// picture, and flashes.
namespace Adv {

class StageFade {
public:
    virtual ~StageFade() = default;

    // A fade or flash is still running (the engine's idle wait).
    virtual bool IsFadeBusy() const = 0;
    // The per-frame step.
    virtual void FadeExec() = 0;

    virtual void DrawFade(int num, int type, int time, float r, float g, float b, float a) = 0;
    virtual void EraseFade(int type, int time) = 0;
    virtual void Flash(int time, int count, int r, int g, int b) = 0;
};

} // namespace Adv
