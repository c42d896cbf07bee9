/*
 * Stateless helpers for cursor lists: index wrapping, reading and setting positions, sprite
 * lookup, scaling, pointer wiring and copying. The object helpers accept null and then do nothing
 * or return an empty value, so callers can pass on missing template parts unchecked.
 */
#include "frontend/pass/PassUi.h"

#include "common/dialog/EventTriggerHandler.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

int PassUi::Wrap(int value, int count) {
    if (count <= 0) return 0;
    // The remainder takes the sign of value, so negatives are lifted once: -1 of 2 gives -1 and
    // then 1, and -5 of 3 gives -2 and then 1.
    const int r = value % count;
    return r < 0 ? r + count : r;
}

platform::Vec2 PassUi::Anchored(platform::SceneObject* o) {
    platform::RectTransform* rt = o ? platform::RectTransform::Of(o) : nullptr;
    return rt ? rt->anchoredPosition() : platform::Vec2{};
}

void PassUi::SetAnchored(platform::SceneObject* o, platform::Vec2 p) {
    if (platform::RectTransform* rt = o ? platform::RectTransform::Of(o) : nullptr) rt->SetAnchoredPosition(p);
}

platform::Image* PassUi::ButtonPicture(platform::Button* b) {
    if (!b) return nullptr;
    // The cast yields null both for no target graphic and for one that is not an image; either way
    // the button's own object is searched.
    if (auto* g = dynamic_cast<platform::Image*>(b->targetGraphic())) return g;
    return b->gameObject()->GetComponent<platform::Image>();
}

void PassUi::ScaleTo(platform::SceneObject* o, float s) {
    if (!o) return;
    platform::TweenOptions opt;
    opt.time = 0.1f;
    opt.ease = platform::EaseType::EaseInCubic;
    // Only x and y are scaled; z keeps its present value.
    platform::Tween::ScaleTo(o, {s, s, o->localScale().z}, opt);
}

void PassUi::SetPointerHandlers(platform::SceneObject* o, std::function<void()> enter, std::function<void()> click) {
    if (!o) return;
    // Reuses the handler component of an earlier opening, so repeated calls replace the handlers
    // instead of piling up components.
    auto* h = o->GetOrAddComponent<Common::Util::EventTriggerHandler>();
    h->SetPointerEnterHandler([enter = std::move(enter)](platform::PointerEventData&) {
        if (enter) enter();
    });
    h->SetPointerExitHandler([](platform::PointerEventData&) {});
    h->SetPointerClickHandler([click = std::move(click)](platform::PointerEventData&) {
        if (click) click();
    });
}

void PassUi::SetEntryHandlers(const std::vector<platform::SceneObject*>& entries, std::function<bool()> enabled,
                              std::function<void(int)> enter, std::function<void(int)> click) {
    for (size_t i = 0; i < entries.size(); ++i) {
        platform::SceneObject* o = entries[i];
        // Skipped without closing the gap, so the later entries keep their own index.
        if (!o) continue;
        const int c = static_cast<int>(i);
        SetPointerHandlers(
            o,
            [enabled, enter, c] {
                // Asked at the time of the event, not at installation, so handlers stay in place
                // while input is off and simply do nothing.
                if (enabled() && enter) enter(c);
            },
            [enabled, click, c] {
                if (enabled() && click) click(c);
            });
        if (auto* b = o->GetComponent<platform::Button>()) b->SetInteractable(true);
    }
}

platform::SceneObject* PassUi::DuplicateObject(platform::SceneObject* source) {
    if (!source) return nullptr;
    platform::SceneObject* copy = platform::SceneObject::Instantiate(*source, source->parent());
    if (!copy) return nullptr;
    // Sets the local placement explicitly, so the copy lies exactly over its source until the
    // caller moves it.
    copy->SetLocalPosition(source->localPosition());
    copy->SetLocalRotation(source->localRotation());
    copy->SetLocalScale(source->localScale());
    return copy;
}
