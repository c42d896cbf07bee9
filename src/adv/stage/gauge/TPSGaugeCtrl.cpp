/*
 * Runs one gauge: a fading group holding a row of points and a background bar fitted to the row.
 * v0 is the number of lit points and v1 the number shown; Show and Change store them, and
 * ChangeSeq and Resume read them back later. endCallback is shared by Show, Change and End, each
 * replacing the previous one. Create must hand over step and home before the first Show, because
 * the layout depends on them.
 */
#include "adv/stage/gauge/TPSGaugeCtrl.h"

#include "adv/stage/cutin/StageSound.h"
#include "adv/stage/gauge/TPSGauge.h"
#include "common/screen/CanvasFade.h"
#include "common/screen/ScreenTemplate.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Adv {

using platform::SceneObject;

// endCallback, the prepared flag and the row's point list are not carried over, so a clone
// prepares itself.
TPSGaugeCtrl::TPSGaugeCtrl(const TPSGaugeCtrl& other)
    : platform::Cloneable<TPSGaugeCtrl>(other), gauge(other.gauge), bg(other.bg), gaugeRoot(other.gaugeRoot),
      v0(other.v0), v1(other.v1), step(other.step), isCentering(other.isCentering), gaugeRootPos(other.gaugeRootPos) {}

void TPSGaugeCtrl::RegisterTemplateType() {
    platform::TemplateRegistry::Register<TPSGaugeCtrl>(
        "TPSGaugeCtrl", [](TPSGaugeCtrl& c, const platform::PropertyReader& p) {
            p.ComponentRef("gauge", c.gauge);
            p.ComponentRef("bg", c.bg);
            p.ObjectRef("gaugeRoot", c.gaugeRoot);
        });
}

void TPSGaugeCtrl::RemapReferences(const platform::CloneMap& map) {
    gauge = map.Remap(gauge);
    bg = map.Remap(bg);
    gaugeRoot = map.Remap(gaugeRoot);
}

TPSGaugeCtrl* TPSGaugeCtrl::Create(SceneObject* parent, platform::Vec2 home, float step, bool centering) {
    // The sign of step is the direction of the row, and it picks the template as well as the
    // sounds and animations in Change.
    const char* path = step < 0 ? TEMPLATE_PATH : TEMPLATE_PATH_R;
    // Built in, loaded at once: downloaded content does not replace gauges.
    TPSGaugeCtrl* c = Common::ScreenTemplate::Instantiate<TPSGaugeCtrl>(path, parent, Common::ScreenTemplate::Find::Root,
                                                      Common::ScreenTemplate::Cleanup::Immediate);
    if (!c) {
        ADV_LOG(Warn) << "TPSGaugeCtrl: template '" << path << "' cannot be made into a gauge";
        return nullptr;
    }
    c->Prepare();
    c->endCallback = nullptr;
    if (auto* rt = c->gaugeRoot ? platform::RectTransform::Of(c->gaugeRoot.Get()) : nullptr) {
        rt->SetAnchoredPosition(home);
        // Kept as the fixed origin from which SetBGSize centres the row.
        c->gaugeRootPos = rt->anchoredPosition();
    }
    c->isCentering = centering;
    c->step = step;
    if (TPSGauge* row = c->gauge.Get()) row->SetStep(step);
    return c;
}

void TPSGaugeCtrl::Awake() { Prepare(); }

void TPSGaugeCtrl::Prepare() {
    // Runs once, from Create or Awake; a second pass would hide a gauge that is already showing.
    if (prepared) return;
    prepared = true;
    if (platform::CanvasGroup* g = Group()) {
        g->SetAlpha(0);
        g->SetBlocksRaycasts(false);
    }
    if (platform::CanvasGroup* g = RowGroup()) g->SetAlpha(0);
    if (TPSGauge* row = gauge.Get()) row->BuildPointList();
}

platform::CanvasGroup* TPSGaugeCtrl::Group() const { return GetComponent<platform::CanvasGroup>(); }

platform::CanvasGroup* TPSGaugeCtrl::RowGroup() const {
    TPSGauge* row = gauge.Get();
    return row ? row->GetComponent<platform::CanvasGroup>() : nullptr;
}

void TPSGaugeCtrl::CallBack() {
    // A copy: the callback may replace endCallback while it runs.
    Action cb = endCallback;
    if (cb) cb();
}

void TPSGaugeCtrl::Show(int c, int m, Action callback, int mode) {
    endCallback = std::move(callback);
    v0 = c;
    v1 = m;
    if (TPSGauge* row = gauge.Get()) {
        row->SetStatus(c, m);
        if (platform::CanvasGroup* g = RowGroup()) g->SetAlpha(1);
        row->gameObject()->SetAsLastSibling();
    }
    SetBGSize(m);
    platform::CanvasGroup* g = Group();
    if (g) {
        g->SetAlpha(0);
        g->SetBlocksRaycasts(false);
    }
    // Mode 0 reports the end of the fade; mode 1, used by Resume, stays silent.
    StartRoutine(Common::CanvasFade::Run(g, true, [this, mode] {
        if (mode == 0) CallBack();
    }, Common::CanvasFade::Pointer::Follows));
}

void TPSGaugeCtrl::Change(int c, int m, Action callback) {
    endCallback = std::move(callback);
    const int old = v0;
    // Nothing to animate: the callback runs inside this call, before Change returns.
    if (c == v0 && m == v1) {
        CallBack();
        return;
    }
    TPSGauge* row = gauge.Get();
    // Only points 0 … 8 exist: the loops stay within them whatever the
    // counts (a count from the script may be any 32-bit value).
    const int last = TPSGauge::POINT_COUNT;
    if (row && old < c) {
        // Going from 3 to 5 animates points 3 and 4, and going from 5 to 3 the same two. If just m
        // differs, no point is animated and ChangeSeq applies the new layout.
        for (int i = std::max(old, 0); i < std::min(c, last); ++i) row->Appear(i);
    } else if (old > c) {
        if (row) {
            for (int i = std::max(c, 0); i < std::min(old, last); ++i) {
                if (step < 0 && i == 0)
                    row->Disappear2(0);
                else
                    row->Disappear(i);
            }
        }
        // Played once per loss, however many points go.
        StageSound::PlaySE(step < 0 ? SE_LOSE_LEFTWARD : SE_LOSE);
    }
    v0 = c;
    v1 = m;
    // The bar takes its new size at once, while the points are laid out anew when ChangeSeq
    // finishes.
    SetBGSize(m);
    StartRoutine(ChangeSeq());
}

platform::Routine TPSGaugeCtrl::ChangeSeq() {
    for (;;) {
        TPSGauge* row = gauge.Get();
        // Without a row there is nothing to wait for, but the callback below still runs, so a
        // caller waiting for it is released.
        if (!row || row->IsComplete()) break;
        co_await platform::NextFrame{};
    }
    co_await platform::NextFrame{};
    // Uses the counts current at this moment, not those at the start, so a later Change is not
    // undone.
    if (TPSGauge* row = gauge.Get()) row->SetStatus(v0, v1);
    CallBack();
}

void TPSGaugeCtrl::End(Action callback) {
    endCallback = std::move(callback);
    FadeOut(0);
}

void TPSGaugeCtrl::Suspend() { FadeOut(1); }

void TPSGaugeCtrl::FadeOut(int mode) {
    StartRoutine(Common::CanvasFade::Run(Group(), false, [this, mode] {
        if (mode != 0) return;
        // Marks the gauge as ended for Resume. This comes before the callback, which may have the
        // gauge destroyed. A suspend returns above and keeps its counts.
        v0 = v1 = 1;
        CallBack();
    }, Common::CanvasFade::Pointer::Follows));
}

void TPSGaugeCtrl::Resume() {
    // Both counts at 1 is the mark left by End, so an ended gauge is not brought back.
    if (v0 == 1 && v1 == 1) return;
    Show(v0, v1, nullptr, 1);
}

void TPSGaugeCtrl::SetBGSize(int m) {
    // In 64 bits: m comes from the script and m - 1 must not overflow.
    const int64_t k = static_cast<int64_t>(m) - 1;
    const int64_t h = k / 2;
    const int64_t r = k - 2 * h;
    // o is the middle of the row, step * (m - 1) / 2. With step 110 and m = 4, k is 3, h and r are
    // 1, and o is 110 + 55 = 165, halfway between 0 and 330. A negative step gives a negative o.
    const float o = step * static_cast<float>(h) + step * static_cast<float>(r) * 0.5f;
    if (platform::Image* bar = bg.Get()) {
        auto* rt = platform::RectTransform::Of(bar->gameObject());
        if (rt) {
            // A width below 0 (no point shown) draws nothing either way.
            const float width = std::max(0.0f, std::fabs(step) * static_cast<float>(k) + BAR_MARGIN);
            rt->SetSizeDelta({width, rt->sizeDelta().y});
            rt->SetAnchoredPosition({o, 0});
        }
    }
    // Moving the root back by o puts the middle of the row at home: in the example the points run
    // from -165 to 165 around it. Starting from the stored home keeps repeated calls from adding
    // up.
    if (isCentering) {
        if (auto* rt = gaugeRoot ? platform::RectTransform::Of(gaugeRoot.Get()) : nullptr)
            rt->SetAnchoredPosition({gaugeRootPos.x - o, gaugeRootPos.y});
    }
}

} // namespace Adv
