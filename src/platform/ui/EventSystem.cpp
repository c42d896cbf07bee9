#include "platform/ui/EventSystem.h"

#include "platform/app/Screen.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiRaycaster.h"

#include <cmath>
#include <vector>

namespace platform {
namespace {

// Weak: the scene manager may destroy it (a reset) without telling anyone.
WeakPtr<EventSystem> g_current;

bool Live(Component* c) { return c && c->enabled() && !c->doomed() && c->gameObject() && c->gameObject()->activeInHierarchy(); }

template <class I>
bool Handles(SceneObject* o) {
    for (auto& c : o->components())
        if (dynamic_cast<I*>(c.get()) && Live(c.get())) return true;
    return false;
}

// The first object from o upward with a live handler of I.
template <class I>
SceneObject* FindHandler(SceneObject* o) {
    for (; o; o = o->parent())
        if (Handles<I>(o)) return o;
    return nullptr;
}

// Calls fn on every live handler of I on the object; handlers may destroy
// things, so the components are held weakly while the calls run.
template <class I, class Fn>
void Execute(SceneObject* o, Fn&& fn) {
    if (!o) return;
    std::vector<WeakPtr<Component>> targets;
    for (auto& c : o->components())
        if (dynamic_cast<I*>(c.get()) && Live(c.get())) targets.emplace_back(c.get());
    for (auto& w : targets)
        if (Component* c = w.Get())
            if (Live(c)) fn(*dynamic_cast<I*>(c));
}

std::vector<SceneObject*> Chain(SceneObject* o) {
    std::vector<SceneObject*> out;
    for (; o; o = o->parent()) out.push_back(o);
    return out;
}

} // namespace

EventSystem* EventSystem::current() { return g_current.Get(); }

EventSystem* EventSystem::Ensure() {
    // One that is hidden or switched off runs no frames, so it reads no
    // pointer: a scene may hold one that it turns on only at times (the
    // adventure scene's, while the download dialog is open).
    if (EventSystem* es = g_current.Get(); Live(es)) return es;
    if (auto* found = SceneManager::Instance().FindObjectOfType<EventSystem>()) {
        g_current = found;
        return found;
    }
    SceneObject* o = SceneObject::Create("EventSystem");
    o->DontDestroyOnLoad();
    EventSystem* es = o->AddComponent<EventSystem>();
    g_current = es;
    return es;
}

void EventSystem::OnDestroy() {
    if (g_current.Get() == this) g_current.Reset();
}

void EventSystem::SetSelectedGameObject(SceneObject* o) {
    SceneObject* old = selected_.Get();
    if (old == o) return;
    selected_ = o;
    Execute<ISelectHandler>(old, [](ISelectHandler& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(o, [](ISelectHandler& h) { h.OnSelect(); });
    SceneManager::Instance().Invalidate();
}

const BaseInput& EventSystem::input() const {
    static const BaseInput platformInput;
    const BaseInput* source = inputOverride_.Get();
    return source ? *source : platformInput;
}

bool EventSystem::IsPointerOverGameObject(long long pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.data.pointerEnter.Get() != nullptr;
}

void EventSystem::Update() {
    if (EventSystem* cur = g_current.Get(); cur != this) {
        if (!Live(cur)) g_current = this;
        else return; // a second one stays idle
    }
    for (auto& [id, p] : pointers_) p.seen = false;
    const BaseInput& in = input();
    ProcessPointer(-1, in.mousePosition(), in.GetMouseButtonDown(0), in.GetMouseButtonUp(0), true,
                   in.mouseScrollDelta());
    for (const Touch& t : in.touches()) {
        bool began = t.phase == TouchPhase::Began;
        bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        ProcessPointer(t.fingerId, t.position, began, ended, false);
    }
    // A touch that vanished without an end is released where it was.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (it->first != -1 && !it->second.seen) {
            Pointer& p = it->second;
            if (p.down) ProcessPointer(it->first, p.data.position, false, true, false);
            it = pointers_.erase(it);
        } else {
            ++it;
        }
    }
}

void EventSystem::EnterExit(PointerEventData& e, SceneObject* now) {
    SceneObject* before = e.pointerEnter.Get();
    if (before == now) return;
    std::vector<SceneObject*> oldChain = Chain(before), newChain = Chain(now);
    auto contains = [](const std::vector<SceneObject*>& v, SceneObject* o) {
        for (auto* x : v)
            if (x == o) return true;
        return false;
    };
    e.pointerEnter = now;
    // Held weakly: an exit handler may destroy the objects still to visit.
    std::vector<WeakPtr<SceneObject>> exits, enters;
    for (SceneObject* o : oldChain)
        if (!contains(newChain, o)) exits.emplace_back(o);
    for (SceneObject* o : newChain)
        if (!contains(oldChain, o)) enters.emplace_back(o);
    for (auto& w : exits) Execute<IPointerExitHandler>(w.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    for (auto it = enters.rbegin(); it != enters.rend(); ++it)
        Execute<IPointerEnterHandler>(it->Get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
}

void EventSystem::ProcessPointer(long long id, Vec2 screen, bool pressed, bool released, bool hovers, Vec2 scroll) {
    Pointer& p = pointers_[id];
    p.seen = true;
    PointerEventData& e = p.data;
    e.pointerId = id;
    e.delta = pressed && !hovers ? Vec2{} : screen - e.position;
    e.position = screen;
    Vec2 layout = Screen::ScreenToUi(screen);
    e.layoutDelta = pressed && !hovers ? Vec2{} : layout - e.layoutPosition;
    e.layoutPosition = layout;
    e.scrollDelta = scroll;
    e.used = false;
    int w = Screen::width(), h = Screen::height();
    // A pointer that did not move, with no button change, over a tree in
    // which nothing that takes hits appeared, vanished or moved, hits what
    // it hit before: the tree is walked again only when that may differ.
    unsigned long long change = SceneManager::Instance().hitChangeCount();
    SceneObject* hit;
    if (p.hasHit && !pressed && !released && screen == p.hitAt && change == p.hitChange && w == p.hitW && h == p.hitH) {
        hit = p.hit.Get();
    } else {
        hit = UiRaycaster::Raycast(screen, w, h);
        p.hit = hit;
        p.hitAt = screen;
        p.hitChange = change;
        p.hitW = w;
        p.hitH = h;
        p.hasHit = true;
    }

    if (hovers || p.down || pressed) EnterExit(e, hit);

    if (pressed) {
        p.down = true;
        e.pressPosition = screen;
        e.eligibleForClick = true;
        e.dragging = false;
        e.button = 0;
        SceneObject* down = FindHandler<IPointerDownHandler>(hit);
        Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& hd) { hd.OnPointerDown(e); });
        e.pointerPress = down ? down : FindHandler<IPointerClickHandler>(hit);
        e.pointerDrag = FindHandler<IDragHandler>(hit);
    } else if (p.down && !released) {
        SceneObject* drag = e.pointerDrag.Get();
        float dx = screen.x - e.pressPosition.x, dy = screen.y - e.pressPosition.y;
        if (drag && !e.dragging && std::sqrt(dx * dx + dy * dy) >= dragThreshold_) {
            Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& hd) { hd.OnBeginDrag(e); });
            e.dragging = true;
        }
        if (e.dragging && (e.delta.x != 0 || e.delta.y != 0) && (drag = e.pointerDrag.Get())) {
            // A drag that another object takes (a list scrolled from one of
            // its buttons) ends the press: no click follows.
            if (SceneObject* press = e.pointerPress.Get(); press && press != drag) {
                Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& hd) { hd.OnPointerUp(e); });
                e.eligibleForClick = false;
                e.pointerPress = nullptr;
            }
            Execute<IDragHandler>(drag, [&](IDragHandler& hd) { hd.OnDrag(e); });
        }
    }

    if (released && p.down) {
        p.down = false;
        SceneObject* press = e.pointerPress.Get();
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& hd) { hd.OnPointerUp(e); });
        if (press && e.eligibleForClick && FindHandler<IPointerClickHandler>(hit) == press) {
            e.clickCount = 1;
            Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& hd) { hd.OnPointerClick(e); });
        }
        if (e.dragging)
            Execute<IEndDragHandler>(e.pointerDrag.Get(), [&](IEndDragHandler& hd) { hd.OnEndDrag(e); });
        e.pointerPress = nullptr;
        e.pointerDrag = nullptr;
        e.dragging = false;
        e.eligibleForClick = false;
        if (!hovers) EnterExit(e, nullptr);
    }

    if (scroll.x != 0 || scroll.y != 0)
        Execute<IScrollHandler>(FindHandler<IScrollHandler>(hit), [&](IScrollHandler& hd) { hd.OnScroll(e); });
}

} // namespace platform
