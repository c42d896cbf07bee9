/*
 * Decides which canvases are drawn on their own and in what order, and maps between layout units
 * and screen pixels. Setters that affect drawing invalidate the scene when they take a new value,
 * which also makes the cached canvas list rebuild when next asked for. The mapping functions
 * depend only on their arguments, so they work without a canvas.
 */
#include "platform/ui/Canvas.h"

#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TreeCachedList.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace platform {
namespace {
void Changed() { SceneManager::Instance().Invalidate(); }

// Visits parents before children, giving hierarchy order. An inactive object ends the walk of its
// whole branch, while a disabled canvas is only left out itself.
void CollectCanvases(SceneObject* o, std::vector<Canvas*>& out) {
    if (!o->activeInHierarchy()) return;
    if (Canvas* c = o->GetComponent<Canvas>(); c && c->enabled() && c->drawsSeparately()) out.push_back(c);
    for (size_t i = 0; i < o->childCount(); ++i) CollectCanvases(o->GetChild(i), out);
}

TreeCachedList<Canvas>& Canvases() {
    static TreeCachedList<Canvas> list;
    return list;
}
} // namespace

std::vector<Canvas*> Canvas::AllDrawnSeparately() {
    // Objects and components made, destroyed, shown, hidden, reparented or
    // reordered, a canvas enabled or its sorting changed: the tree counter
    // grows.
    return Canvases().Get([](std::vector<Canvas*>& canvases) {
        SceneManager::Instance().ForEachRoot([&](SceneObject* root) { CollectCanvases(root, canvases); });
        // The sort must be stable, or canvases with equal orders would lose the hierarchy order of
        // the walk.
        std::stable_sort(canvases.begin(), canvases.end(),
                         [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    });
}

uint64_t Canvas::walks() { return Canvases().builds(); }

void Canvas::SetRenderMode(RenderMode m) {
    if (renderMode_ == m) return;
    renderMode_ = m;
    Changed();
}

void Canvas::SetSortingOrder(int order) {
    if (sortingOrder_ == order) return;
    sortingOrder_ = order;
    Changed();
}

void Canvas::SetOverrideSorting(bool on) {
    if (overrideSorting_ == on) return;
    overrideSorting_ = on;
    Changed();
}

void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera_ = camera;
    Changed();
}

void Canvas::SetReferenceResolution(Vec2 r) {
    if (r.x <= 0 || r.y <= 0 || reference_ == r) return;
    reference_ = r;
    ApplyScaler();
    Changed();
}

bool Canvas::isRootCanvas() const {
    for (SceneObject* o = gameObject() ? gameObject()->parent() : nullptr; o; o = o->parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    // Goes on to the top, so the outermost canvas wins, not the nearest.
    for (SceneObject* o = gameObject() ? gameObject()->parent() : nullptr; o; o = o->parent())
        if (Canvas* c = o->GetComponent<Canvas>()) root = c;
    return root;
}

float Canvas::ScaleFor(Vec2 ref, int w, int h) {
    if (ref.x <= 0 || ref.y <= 0 || w <= 0 || h <= 0) return 1;
    // The smaller ratio makes the whole layout fit: 1920 x 1080 on a 1280 x 1024 screen gives
    // 0.667, a 1280 x 720 picture with bars of 152 pixels above and below.
    return std::min(static_cast<float>(w) / ref.x, static_cast<float>(h) / ref.y);
}

Affine2D Canvas::LayoutToScreen(Vec2 ref, int w, int h) {
    float s = ScaleFor(ref, w, h);
    // The negative scale turns y downward, and half the screen size moves the origin to the
    // centre.
    return {s, 0, 0, -s, static_cast<float>(w) / 2, static_cast<float>(h) / 2};
}

Vec2 Canvas::ScreenToLayout(Vec2 p, Vec2 ref, int w, int h) {
    // ScaleFor is above zero even for bad sizes, so the inverse exists.
    return LayoutToScreen(ref, w, h).Inverse().Apply(p);
}

void Canvas::ApplyScaler() {
    // A nested canvas keeps its own rectangle.
    if (!isRootCanvas()) return;
    RectTransform* rt = gameObject() ? gameObject()->GetOrAddComponent<RectTransform>() : nullptr;
    if (!rt) return;
    // With both anchors on one point, the size delta is the full size.
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSizeDelta(reference_);
}

void Canvas::Awake() { ApplyScaler(); }

void Canvas::RemapReferences(const CloneMap& map) { worldCamera_ = map.Remap(worldCamera_); }

} // namespace platform
