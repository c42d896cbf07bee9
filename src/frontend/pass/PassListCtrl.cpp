#include "frontend/pass/PassListCtrl.h"

#include "frontend/pass/PassFade.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/Template.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

platform::CanvasGroup* PassListCtrl::Group() const { return gameObject()->GetComponent<platform::CanvasGroup>(); }

void PassListCtrl::Awake() { PassFade::Hide(Group()); }

void PassListCtrl::SetIsEnabled(bool on) {
    isEnabled = on;
    BlocksRaycasts(on);
}

void PassListCtrl::BlocksRaycasts(bool on) {
    if (platform::CanvasGroup* g = Group()) g->SetBlocksRaycasts(on);
}

void PassListCtrl::OnCancelClick() {
    if (isEnabled) Cancel();
}

platform::ScrollRect* PassListCtrl::Scroll() const {
    platform::SceneObject* v = scrollView.Get();
    return v ? v->GetComponent<platform::ScrollRect>() : nullptr;
}

platform::RectTransform* PassListCtrl::Content() const {
    platform::ScrollRect* s = Scroll();
    return s ? s->content() : nullptr;
}

float PassListCtrl::ViewHeight() const {
    platform::ScrollRect* s = Scroll();
    platform::RectTransform* v = s ? s->viewport() : nullptr;
    return v ? v->rect().h : 0.0f;
}

float PassListCtrl::GetUnit() const {
    platform::RectTransform* c = Content();
    return c ? c->rect().h - ViewHeight() : 0.0f;
}

float PassListCtrl::ScrollPosition() const {
    platform::ScrollRect* s = Scroll();
    return s ? s->verticalNormalizedPosition() : 1.0f;
}

void PassListCtrl::SetContentHeight(float h) {
    if (platform::RectTransform* c = Content()) c->SetSizeWithCurrentAnchors(1, h);
}

void PassListCtrl::OnUpdateFixScroll(float value) {
    if (platform::ScrollRect* s = Scroll()) s->SetNormalizedPosition({s->horizontalNormalizedPosition(), value});
}

void PassListCtrl::OnCompleteFixScroll() { SetIsEnabled(true); }

void PassListCtrl::CheckViewport(float y, float margin, float offset) {
    const float unit = GetUnit();
    if (unit <= 0) return;
    const float n = ScrollPosition();
    const float h = ViewHeight();
    const float p = y / unit + 1.0f;
    float target = 0;
    if (p > n - margin / unit)
        target = p + offset / unit;
    else if (p < n - h / unit + margin / unit)
        target = p + h / unit - offset / unit;
    else
        return;
    SetIsEnabled(false);
    platform::TweenOptions o;
    o.speed = 1.0f;
    o.ease = platform::EaseType::EaseOutCubic;
    o.callbackOwner = this;
    platform::WeakPtr<PassListCtrl> self(this);
    o.onUpdate = [self](float v) {
        if (self) self->OnUpdateFixScroll(v);
    };
    o.onComplete = [self] {
        if (self) self->OnCompleteFixScroll();
    };
    platform::Tween::ValueTo(gameObject(), n, target, o);
}

void PassListCtrl::StartOpening() {
    platform::WeakPtr<PassListCtrl> self(this);
    StartRoutine(PassFade::In(Group(), [self] {
        if (!self) return;
        self->SetEventTriggers();
        self->SetIsEnabled(true);
    }));
}

void PassListCtrl::StartClosing(int v) {
    platform::WeakPtr<PassListCtrl> self(this);
    StartRoutine(PassFade::Out(Group(), [self, v] {
        if (self && self->endCallback) self->endCallback(v);
    }));
}

void PassListCtrl::SuspendMenuSeq(int v) {
    SetIsEnabled(false);
    StartClosing(v);
}

platform::Routine PassListCtrl::Load(platform::WeakPtr<platform::SceneObject> loader, std::string path, platform::WeakPtr<platform::SceneObject> parent,
                                     std::function<void(PassListCtrl*)> init,
                                     std::function<void(PassListCtrl*)> created,
                                     std::function<PassListCtrl*(platform::SceneObject*)> find) {
    auto request = platform::Resources::LoadAsync<platform::Template>(path);
    co_await platform::WaitDone{request};
    std::shared_ptr<platform::Template> t = request ? request->asset() : nullptr;
    platform::SceneObject* root = t ? t->Instantiate(parent.Get()) : nullptr;
    PassListCtrl* list = root ? find(root) : nullptr;
    if (platform::SceneObject* l = loader.Get()) platform::SceneObject::Destroy(l);
    if (!list) {
        ADV_LOG(Warn) << "bonus area: template " << path << " is missing or has no list";
        if (root) platform::SceneObject::Destroy(root);
        if (created) created(nullptr);
        co_return;
    }
    if (init) init(list);
    list->StartRoutine(list->WaitReady(std::move(created)));
}

platform::Routine PassListCtrl::WaitReady(std::function<void(PassListCtrl*)> created) {
    while (!ready) co_await platform::NextFrame{};
    if (created) created(this);
}
