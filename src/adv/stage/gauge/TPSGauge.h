#pragma once
// The row of a gauge: nine points g1 … g9 laid out `step` apart from the
// row's origin. SetStatus shows the first m points and lights the first c
// of them; Appear and Disappear animate one point of a change.
#include "platform/scene/Component.h"

#include <array>
#include <vector>

namespace Adv {

class TPSGaugePoint;

class TPSGauge : public platform::Cloneable<TPSGauge> {
public:
    static constexpr int POINT_COUNT = 9;

    TPSGauge() = default;
    TPSGauge(const TPSGauge& other);
    const char* TypeName() const override { return "TPSGauge"; }
    static void RegisterTemplateType();
    void RemapReferences(const platform::CloneMap& map) override;

    // pointList = g1 … g9, built afresh.
    void BuildPointList();
    void SetStep(float s) { step = s; }
    float Step() const { return step; }
    void SetStatus(int c, int m);
    // Point p of 0 … 8; any other index does nothing.
    void Appear(int p);
    void Disappear(int p);
    void Disappear2(int p);
    // Every point settled.
    bool IsComplete() const;
    TPSGaugePoint* Point(int p) const;

    std::array<platform::WeakPtr<TPSGaugePoint>, POINT_COUNT> g{};
    std::vector<platform::WeakPtr<TPSGaugePoint>> pointList;

private:
    float step = 120;
};

} // namespace Adv
