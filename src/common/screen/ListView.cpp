#include "common/screen/ListView.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/ScrollRect.h"

namespace Common {

platform::ScrollRect* ListView::Scroll() const {
    platform::SceneObject* v = scrollView.Get();
    return v ? v->GetComponent<platform::ScrollRect>() : nullptr;
}

float ListView::GetUnit() const { return scroller_.Unit(Scroll()); }

float ListView::ViewSize() const { return scroller_.ViewSize(Scroll()); }

float ListView::ScrollPosition() const { return scroller_.Position(Scroll()); }

void ListView::SetScrollPosition(float position) const { scroller_.SetPosition(Scroll(), position); }

void ListView::SetContentSize(float size) const { scroller_.SetContentSize(Scroll(), size); }

} // namespace Common
