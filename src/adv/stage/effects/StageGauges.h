#pragma once
// The question and turn gauges as the picture part sees them: the gauge
// screens install one; until then the gauge instructions show nothing and
// no gauge is busy.
namespace Adv {

class StageGauges {
public:
    virtual ~StageGauges() = default;
    virtual bool IsGaugeBusy() = 0;
    virtual void ShowTPSGauge(int c, int m, int c2, int m2) = 0;
    virtual void ChangeTPSGauge(int c, int m, int c2, int m2) = 0;
    virtual void EndTPSGauge() = 0;
    virtual void ShowTurnGauge(int c, int m) = 0;
    virtual void ChangeTurnGauge(int c, int m) = 0;
    virtual void EndTurnGauge() = 0;
    // Item mode holds the gauges still and lets them go on afterwards.
    virtual void SuspendForItemMode() = 0;
    virtual void ResumeAfterItemMode() = 0;
};

} // namespace Adv
