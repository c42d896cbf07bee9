#pragma once
// The stage's question and turn gauges: the TPS gauge (left) and the
// question gauge (right) over the frame in its questioning style, or the
// turn gauge (centre) over the frame in its turn style. Each is made under
// the interface canvas when an operation first needs it and destroyed at
// the end of its end.
//
// The busy flag (the stage's isGaugeBusy) belongs to the TPS gauge and the
// turn gauge alone: their show, change and end set it and their callbacks
// clear it. The question gauge and the frame never touch it, so the
// engine's idle wait does not wait for them.
#include "adv/engine/stage_api/StageGauges.h"
#include "platform/core/Math.h"
#include "platform/scene/Object.h"

#include <functional>
#include <memory>

namespace Adv {

class AdvGraphics;
class GaugeFrameCtrl;
class TPSGaugeCtrl;

class StageGaugeSet : public StageGauges {
public:
    static constexpr platform::Vec2 FRAME_POS{0, 480};
    static constexpr platform::Vec2 TPS_HOME{-640, 480};
    static constexpr platform::Vec2 QUESTION_HOME{640, 480};
    static constexpr platform::Vec2 TURN_HOME{0, 480};
    static constexpr float TPS_STEP = 110;
    static constexpr float QUESTION_STEP = -110;
    static constexpr float TURN_STEP = 110;

    explicit StageGaugeSet(AdvGraphics& stage);
    ~StageGaugeSet() override;

    // The component types of the gauge templates.
    static void RegisterTemplateTypes();

    bool IsGaugeBusy() const override;
    void ShowTPSGauge(int c, int m, int c2, int m2) override;
    void ChangeTPSGauge(int c, int m, int c2, int m2) override;
    void EndTPSGauge() override;
    void ShowTurnGauge(int c, int m) override;
    void ChangeTurnGauge(int c, int m) override;
    void EndTurnGauge() override;
    void SuspendTPSGauge();
    void ResumeTPSGauge();
    void SuspendTurnGauge();
    void ResumeTurnGauge();
    // Item mode holds the gauges still and lets them go on afterwards.
    void SuspendForItemMode();
    void ResumeAfterItemMode();

    TPSGaugeCtrl* TPS() const;
    TPSGaugeCtrl* Question() const;
    TPSGaugeCtrl* Turn() const;
    GaugeFrameCtrl* Frame() const;

private:
    enum class Which { TPS, Question, Turn };
    platform::WeakPtr<TPSGaugeCtrl>& Field(Which w);
    // The gauge, made when absent (null when its template cannot be made).
    TPSGaugeCtrl* Gauge(Which w);
    void ShowFrame(int style);
    void EndFrame();
    void EndGauge(Which w, bool busy);
    // Callbacks stored in the gauges run only while this set exists.
    std::function<void()> Guarded(std::function<void(StageGaugeSet&)> fn);
    void SetBusy(bool on);

    AdvGraphics& stage;
    platform::WeakPtr<TPSGaugeCtrl> tpsGaugeCtrl, questionGaugeCtrl, turnGaugeCtrl;
    platform::WeakPtr<GaugeFrameCtrl> gaugeFrameCtrl;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

} // namespace Adv
