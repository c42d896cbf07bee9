#pragma once
// The question and turn gauges over the stage.
namespace Adv {

class StageGauges {
public:
    virtual ~StageGauges() = default;

    // A gauge is still filling or fading (the engine's idle wait).
    virtual bool IsGaugeBusy() const = 0;
    virtual void ShowTPSGauge(int c, int m, int c2, int m2) = 0;
    virtual void ChangeTPSGauge(int c, int m, int c2, int m2) = 0;
    virtual void EndTPSGauge() = 0;
    virtual void ShowTurnGauge(int c, int m) = 0;
    virtual void ChangeTurnGauge(int c, int m) = 0;
    virtual void EndTurnGauge() = 0;
};

} // namespace Adv
