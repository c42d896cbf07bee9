/*
 * Creates, shows, changes and removes the stage's gauges and their shared frame. Show and change
 * calls go through Gauge, which makes a missing gauge, whereas end, suspend and resume work on the
 * weak handles and skip what is absent. The busy flag is raised before a gauge is told to act and
 * lowered by the callback it gets. Callbacks that touch this set are wrapped by Guarded, since a
 * gauge can outlive it.
 */
#include "adv/stage/gauge/StageGaugeSet.h"

#include "adv/stage/AdvGraphics.h"
#include "adv/stage/gauge/GaugeFrameCtrl.h"
#include "adv/stage/gauge/TPSGauge.h"
#include "adv/stage/gauge/TPSGaugeCtrl.h"
#include "adv/stage/gauge/TPSGaugePoint.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/SkeletonTypes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Adv {

using platform::SceneObject;

StageGaugeSet::StageGaugeSet(AdvGraphics& s) : stage(s) {}

// Turns off the callbacks still stored in gauges; they check this flag before touching the set.
StageGaugeSet::~StageGaugeSet() { *alive = false; }

void StageGaugeSet::RegisterTemplateTypes() {
    // Every point is a skeleton.
    platform::SkeletonTypes::Register();
    TPSGaugePoint::RegisterTemplateType();
    TPSGauge::RegisterTemplateType();
    TPSGaugeCtrl::RegisterTemplateType();
    GaugeFrameCtrl::RegisterTemplateType();
}

std::function<void()> StageGaugeSet::Guarded(std::function<void(StageGaugeSet&)> fn) {
    std::weak_ptr<bool> token = alive;
    // The raw this is used only after the token proves the set still exists: the lock fails once
    // alive is gone, and the value is false from the destructor on.
    return [this, token, fn = std::move(fn)] {
        if (auto t = token.lock(); t && *t) fn(*this);
    };
}

TPSGaugeCtrl* StageGaugeSet::TPS() const { return tpsGaugeCtrl.Get(); }
TPSGaugeCtrl* StageGaugeSet::Question() const { return questionGaugeCtrl.Get(); }
TPSGaugeCtrl* StageGaugeSet::Turn() const { return turnGaugeCtrl.Get(); }
GaugeFrameCtrl* StageGaugeSet::Frame() const { return gaugeFrameCtrl.Get(); }

bool StageGaugeSet::IsGaugeBusy() const { return stage.isGaugeBusy; }

void StageGaugeSet::SetBusy(bool on) { stage.isGaugeBusy = on; }

platform::WeakPtr<TPSGaugeCtrl>& StageGaugeSet::Field(Which w) {
    switch (w) {
    case Which::TPS: return tpsGaugeCtrl;
    case Which::Question: return questionGaugeCtrl;
    default: return turnGaugeCtrl;
    }
}

TPSGaugeCtrl* StageGaugeSet::Gauge(Which w) {
    platform::WeakPtr<TPSGaugeCtrl>& field = Field(w);
    // The handle is empty before the first use, after an end and after a failed creation, so a
    // failed gauge is tried again at the next call.
    if (!field) {
        SceneObject* ui = stage.uiCanvas ? stage.uiCanvas->gameObject() : nullptr;
        switch (w) {
        // The opposite signs of the two steps make the rows grow towards each other, from x = -640
        // to the right and from x = 640 to the left.
        case Which::TPS: field = TPSGaugeCtrl::Create(ui, TPS_HOME, TPS_STEP, false); break;
        case Which::Question: field = TPSGaugeCtrl::Create(ui, QUESTION_HOME, QUESTION_STEP, false); break;
        case Which::Turn: field = TPSGaugeCtrl::Create(ui, TURN_HOME, TURN_STEP, true); break;
        }
    }
    return field.Get();
}

void StageGaugeSet::ShowFrame(int style) {
    if (!gaugeFrameCtrl) {
        SceneObject* ui = stage.uiCanvas ? stage.uiCanvas->gameObject() : nullptr;
        gaugeFrameCtrl = GaugeFrameCtrl::Create(ui);
        if (GaugeFrameCtrl* f = gaugeFrameCtrl.Get())
            if (auto* rt = platform::RectTransform::Of(f->gameObject())) rt->SetAnchoredPosition(FRAME_POS);
    }
    // An existing frame is reused and merely switches style; its position was set when it was
    // made.
    if (GaugeFrameCtrl* f = gaugeFrameCtrl.Get()) f->Show([] {}, 0, style);
}

void StageGaugeSet::EndFrame() {
    if (GaugeFrameCtrl* f = gaugeFrameCtrl.Get()) {
        f->End(Guarded([](StageGaugeSet& s) {
            // The frame is looked up again when the fade ends, as it may have been destroyed in
            // the meantime.
            if (GaugeFrameCtrl* frame = s.gaugeFrameCtrl.Get()) SceneObject::Destroy(frame->gameObject());
            s.gaugeFrameCtrl = nullptr;
        }));
    }
}

void StageGaugeSet::EndGauge(Which w, bool busy) {
    TPSGaugeCtrl* g = Field(w).Get();
    if (!g) return;
    // Raised after the null check, so that an absent gauge, which would never call back, cannot
    // leave the flag on.
    if (busy) SetBusy(true);
    g->End(Guarded([w, busy](StageGaugeSet& s) {
        // busy is the value given at the start, so the end of the question gauge does not lower a
        // flag raised for another gauge.
        if (busy) s.SetBusy(false);
        platform::WeakPtr<TPSGaugeCtrl>& field = s.Field(w);
        if (TPSGaugeCtrl* gauge = field.Get()) SceneObject::Destroy(gauge->gameObject());
        field = nullptr;
    }));
}

void StageGaugeSet::ShowTPSGauge(int c, int m, int c2, int m2) {
    ShowFrame(0);
    // A gauge whose template cannot be made is left out, and the flag is
    // not set for it: the engine must never wait for a gauge that is not.
    if (TPSGaugeCtrl* g = Gauge(Which::TPS)) {
        SetBusy(true);
        g->Show(c, m, Guarded([](StageGaugeSet& s) { s.SetBusy(false); }), 0);
    }
    if (TPSGaugeCtrl* g = Gauge(Which::Question)) g->Show(c2, m2, [] {}, 0);
}

void StageGaugeSet::ChangeTPSGauge(int c, int m, int c2, int m2) {
    if (TPSGaugeCtrl* g = Gauge(Which::TPS)) {
        // The flag must go up before Change, which calls back at once when the counts are
        // unchanged; raised afterwards, it would stay on.
        SetBusy(true);
        g->Change(c, m, Guarded([](StageGaugeSet& s) { s.SetBusy(false); }));
    }
    if (TPSGaugeCtrl* g = Gauge(Which::Question)) g->Change(c2, m2, [] {});
}

void StageGaugeSet::EndTPSGauge() {
    // The frame and the gauges fade independently, and each is destroyed by its own callback.
    EndFrame();
    EndGauge(Which::TPS, true);
    EndGauge(Which::Question, false);
}

void StageGaugeSet::ShowTurnGauge(int c, int m) {
    ShowFrame(1);
    if (TPSGaugeCtrl* g = Gauge(Which::Turn)) {
        SetBusy(true);
        g->Show(c, m, Guarded([](StageGaugeSet& s) { s.SetBusy(false); }), 0);
    }
}

void StageGaugeSet::ChangeTurnGauge(int c, int m) {
    if (TPSGaugeCtrl* g = Gauge(Which::Turn)) {
        SetBusy(true);
        g->Change(c, m, Guarded([](StageGaugeSet& s) { s.SetBusy(false); }));
    }
}

void StageGaugeSet::EndTurnGauge() {
    EndFrame();
    EndGauge(Which::Turn, true);
}

void StageGaugeSet::SuspendTPSGauge() {
    // Suspending keeps the objects and their handles, so the resume finds the same gauges again,
    // and it leaves the busy flag alone.
    if (GaugeFrameCtrl* f = gaugeFrameCtrl.Get()) f->Suspend();
    if (TPSGaugeCtrl* g = tpsGaugeCtrl.Get()) g->Suspend();
    if (TPSGaugeCtrl* g = questionGaugeCtrl.Get()) g->Suspend();
}

void StageGaugeSet::ResumeTPSGauge() {
    if (GaugeFrameCtrl* f = gaugeFrameCtrl.Get()) f->Resume();
    if (TPSGaugeCtrl* g = tpsGaugeCtrl.Get()) g->Resume();
    if (TPSGaugeCtrl* g = questionGaugeCtrl.Get()) g->Resume();
}

void StageGaugeSet::SuspendTurnGauge() {
    if (GaugeFrameCtrl* f = gaugeFrameCtrl.Get()) f->Suspend();
    if (TPSGaugeCtrl* g = turnGaugeCtrl.Get()) g->Suspend();
}

void StageGaugeSet::ResumeTurnGauge() {
    if (GaugeFrameCtrl* f = gaugeFrameCtrl.Get()) f->Resume();
    if (TPSGaugeCtrl* g = turnGaugeCtrl.Get()) g->Resume();
}

void StageGaugeSet::SuspendForItemMode() {
    // Both groups are addressed without asking which is in use; gauges that do not exist are
    // skipped.
    SuspendTPSGauge();
    SuspendTurnGauge();
}

void StageGaugeSet::ResumeAfterItemMode() {
    ResumeTPSGauge();
    ResumeTurnGauge();
}

} // namespace Adv
