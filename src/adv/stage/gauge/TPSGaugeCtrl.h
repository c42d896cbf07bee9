#pragma once
// One point gauge on the stage: a row of points and the bar behind the
// shown ones, inside a positioned root. Made from "Prefabs/Adv/TPSGauge"
// (a step below 0: the row grows to the left) or "Prefabs/Adv/TPSGaugeR".
//
// Show fades the gauge in at c lit of m; Change animates the points that
// are lit or lost and puts the row back on its resting loops once every
// point has settled; End fades it out and marks it cleared (1 of 1);
// Suspend and Resume hide and show it again at its counts. Mode 0 of a
// show calls back at its end, mode 1 (a resume) calls nothing. Every
// operation starts its own routine and does not stop earlier ones; the
// callback a routine calls is the gauge's endCallback at that moment.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

#include <functional>

namespace platform {
class CanvasGroup;
class Image;
} // namespace platform

namespace Adv {

class TPSGauge;

class TPSGaugeCtrl : public platform::Cloneable<TPSGaugeCtrl> {
public:
    using Action = std::function<void()>;

    static constexpr const char* TEMPLATE_PATH = "Prefabs/Adv/TPSGauge";
    static constexpr const char* TEMPLATE_PATH_R = "Prefabs/Adv/TPSGaugeR";
    // The bar's width beyond the distance between the outer points.
    static constexpr float BAR_MARGIN = 110;
    static constexpr int SE_LOSE_LEFTWARD = 12;
    static constexpr int SE_LOSE = 13;

    TPSGaugeCtrl() = default;
    TPSGaugeCtrl(const TPSGaugeCtrl& other);
    const char* TypeName() const override { return "TPSGaugeCtrl"; }
    static void RegisterTemplateType();
    void RemapReferences(const platform::CloneMap& map) override;

    // A new, invisible gauge under parent; null (logged) when the template
    // cannot be made.
    static TPSGaugeCtrl* Create(platform::SceneObject* parent, platform::Vec2 home, float step, bool centering);

    void Show(int c, int m, Action callback, int mode);
    void Change(int c, int m, Action callback);
    void End(Action callback);
    void Suspend();
    void Resume();
    void SetBGSize(int m);

    platform::WeakPtr<TPSGauge> gauge;
    platform::WeakPtr<platform::Image> bg;
    platform::WeakPtr<platform::SceneObject> gaugeRoot;
    int32_t v0 = 1;
    int32_t v1 = 1;
    Action endCallback;
    float step = 120;
    bool isCentering = false;
    platform::Vec2 gaugeRootPos{0, 0};

protected:
    void Awake() override;

private:
    // The once-only preparation of a new instance: invisible, the row's
    // point list built.
    void Prepare();
    platform::CanvasGroup* Group() const;
    platform::CanvasGroup* RowGroup() const;
    void FadeOut(int mode);
    platform::Routine ChangeSeq();
    void CallBack();

    bool prepared = false;
};

} // namespace Adv
