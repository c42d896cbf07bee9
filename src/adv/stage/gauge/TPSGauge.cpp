/*
 * Lays out a row of points and passes on and off states and animations to them. The template fills
 * g, and BuildPointList copies it into pointList, which the other operations use; until then Point
 * returns null and nothing is drawn or animated.
 */
#include "adv/stage/gauge/TPSGauge.h"

#include "adv/stage/gauge/TPSGaugePoint.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace Adv {

TPSGauge::TPSGauge(const TPSGauge& other) : platform::Cloneable<TPSGauge>(other), g(other.g), step(other.step) {}

void TPSGauge::RegisterTemplateType() {
    platform::TemplateRegistry::Register<TPSGauge>("TPSGauge", [](TPSGauge& c, const platform::PropertyReader& p) {
        // The template's names count from 1 and the array from 0: "g1" is g[0].
        for (int i = 0; i < POINT_COUNT; ++i)
            p.ComponentRef("g" + std::to_string(i + 1), c.g[static_cast<size_t>(i)]);
    });
}

void TPSGauge::RemapReferences(const platform::CloneMap& map) {
    for (auto& p : g) p = map.Remap(p);
    for (auto& p : pointList) p = map.Remap(p);
}

void TPSGauge::BuildPointList() {
    pointList.clear();
    pointList.assign(g.begin(), g.end());
}

TPSGaugePoint* TPSGauge::Point(int p) const {
    if (p < 0 || static_cast<size_t>(p) >= pointList.size()) return nullptr;
    return pointList[static_cast<size_t>(p)].Get();
}

void TPSGauge::SetStatus(int c, int m) {
    // With c = 2, m = 4 and step 110, points 0 to 3 show at 0, 110, 220 and 330, the first two
    // lit. Counts above 9 act like 9, and a lit count above m lights no hidden point.
    for (int i = 0; i < POINT_COUNT; ++i) {
        TPSGaugePoint* point = Point(i);
        if (!point) continue;
        platform::SceneObject* o = point->gameObject();
        const bool shown = i < m;
        o->SetActive(shown);
        if (auto* rt = platform::RectTransform::Of(o)) rt->SetAnchoredPosition({step * static_cast<float>(i), 0});
        if (!shown) continue;
        if (i < c)
            point->On();
        else
            point->Off();
    }
}

void TPSGauge::Appear(int p) {
    if (TPSGaugePoint* point = Point(p)) point->Appear();
}

void TPSGauge::Disappear(int p) {
    if (TPSGaugePoint* point = Point(p)) point->Disappear();
}

void TPSGauge::Disappear2(int p) {
    if (TPSGaugePoint* point = Point(p)) point->Disappear2();
}

bool TPSGauge::IsComplete() const {
    // A missing point counts as settled, so a wait on this result is not held up by it.
    for (const auto& p : pointList)
        if (TPSGaugePoint* point = p.Get(); point && !point->IsComplete()) return false;
    return true;
}

} // namespace Adv
