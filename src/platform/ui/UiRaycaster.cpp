/*
 * Hit testing goes through the canvases that are drawn onto the screen, in draw order, and turns
 * the list round at the end so that the topmost graphic comes first. CanvasesOnScreen pairs each
 * canvas with its transform; RaycastAll starts Visit at each of them, and Visit carries the
 * matrix, the blocking state and the clip down the tree. ScreenToLocal uses the same canvas list
 * but follows a single object's parent chain. The only state kept between calls is the raycast
 * counter.
 */
#include "platform/ui/UiRaycaster.h"

#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace platform {
namespace {

unsigned long long g_raycasts = 0;

struct Clip {
    bool on = false;
    Rect r; // screen pixels
};

bool Inside(const Clip& c, Vec2 p) {
    // Left and top edges are inside, right and bottom are not: a clip with x 10 and w 5 takes 10
    // up to, but not including, 15.
    return !c.on || (p.x >= c.r.x && p.x < c.r.x + c.r.w && p.y >= c.r.y && p.y < c.r.y + c.r.h);
}

// Whether a group below the object starts afresh (ignores the groups above
// it), the only way anything under a group that lets input pass takes hits.
bool GroupBelowStartsAfresh(const SceneObject* o) {
    for (size_t i = 0; i < o->childCount(); ++i) {
        const SceneObject* child = o->GetChild(i);
        if (!child->activeInHierarchy()) continue;
        if (CanvasGroup* g = child->GetComponent<CanvasGroup>(); g && g->enabled() && g->ignoreParentGroups())
            return true;
        // A group that does not ignore its parents may still have one deeper down that does, so
        // the search goes on below it.
        if (GroupBelowStartsAfresh(child)) return true;
    }
    return false;
}

void Visit(SceneObject* o, const Affine2D& parent, bool blocks, Clip clip, bool isRoot, Vec2 p,
           std::vector<RaycastHit>& hits) {
    if (!o->activeInHierarchy()) return;
    // A nested canvas that draws separately has its own entry in CanvasesOnScreen; walking it here
    // too would report its graphics twice. The root is such a canvas itself, hence the exception.
    if (!isRoot)
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->enabled() && c->drawsSeparately()) return;
    RectTransform* rt = o->GetComponent<RectTransform>();
    if (rt && !isRoot) rt->Refresh();
    // For the root, parent is already the canvas's toScreen transform, so its own local matrix is
    // left out.
    Affine2D m = isRoot ? parent : parent * o->LocalMatrix();
    if (CanvasGroup* g = o->GetComponent<CanvasGroup>(); g && g->enabled()) {
        // A group can only take blocking away from what it inherits, unless it ignores its
        // parents: then its own setting alone counts, even under a group that lets input pass.
        blocks = g->ignoreParentGroups() ? g->blocksRaycasts() : blocks && g->blocksRaycasts();
    }
    // A subtree that lets input pass holds nothing to hit (the text log's
    // thousands of rows while it is closed): it is not walked.
    if (!blocks && !GroupBelowStartsAfresh(o)) return;
    if (blocks && Inside(clip, p)) {
        // The point in the object's space is worked out for the first
        // graphic that may take it.
        bool inverted = false;
        Vec2 local;
        for (auto& c : o->components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->enabled() || g->doomed() || !g->raycastTarget()) continue;
            if (!inverted) {
                local = m.Inverse().Apply(p);
                inverted = true;
            }
            if (g->HitTest(local)) hits.push_back({g, o, local});
        }
    }
    // The mask comes after the object's own graphics were tested, so it narrows the clip for the
    // children only.
    if (RectMask* mask = o->GetComponent<RectMask>(); mask && mask->enabled() && rt) {
        PixelRect pr = RectMask::ClipFor(rt->rect(), m);
        Rect r{static_cast<float>(pr.x), static_cast<float>(pr.y), static_cast<float>(pr.w), static_cast<float>(pr.h)};
        if (clip.on) {
            // Nested masks intersect: x 10..110 inside a clip of 50..150 leaves x 50 and width 60.
            // Masks that do not overlap give a size of 0, which Inside never accepts.
            float x0 = std::max(r.x, clip.r.x), y0 = std::max(r.y, clip.r.y);
            float x1 = std::min(r.x + r.w, clip.r.x + clip.r.w), y1 = std::min(r.y + r.h, clip.r.y + clip.r.h);
            r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        }
        clip = {true, r};
    }
    for (size_t i = 0; i < o->childCount(); ++i) Visit(o->GetChild(i), m, blocks, clip, false, p, hits);
}

} // namespace

std::vector<UiRaycaster::CanvasOnScreen> UiRaycaster::CanvasesOnScreen(int w, int h) {
    const std::vector<Canvas*> canvases = Canvas::AllDrawnSeparately();
    std::vector<CanvasOnScreen> out;
    for (Camera* cam : Camera::AllInDrawOrder()) {
        // A canvas on such a camera is left out of the second loop as well, since its worldCamera
        // is set.
        if (cam->targetTexture()) continue;
        Affine2D m = cam->LayoutToTarget(w, h);
        for (Canvas* c : canvases)
            if (c->renderMode() != RenderMode::ScreenSpaceOverlay && c->worldCamera() == cam &&
                cam->DrawsLayer(c->gameObject()->layer()))
                out.push_back({c, m});
    }
    // These come after the camera canvases and so count as on top of them. A canvas without a
    // camera is treated as an overlay, whatever its mode.
    for (Canvas* c : canvases)
        if (c->renderMode() == RenderMode::ScreenSpaceOverlay || !c->worldCamera())
            out.push_back({c, Canvas::LayoutToScreen(c->referenceResolution(), w, h)});
    return out;
}

unsigned long long UiRaycaster::raycastCount() { return g_raycasts; }

std::vector<RaycastHit> UiRaycaster::RaycastAll(Vec2 screen, int w, int h) {
    ++g_raycasts;
    std::vector<RaycastHit> hits;
    for (const CanvasOnScreen& cs : CanvasesOnScreen(w, h)) {
        SceneObject* o = cs.canvas->gameObject();
        // Visit looks at groups from the canvas object downward; the groups above it are taken
        // into account here.
        bool blocks = o->parent() ? CanvasGroup::BlocksRaycastsAt(o->parent()) : true;
        Visit(o, cs.toScreen, blocks, {}, true, screen, hits);
    }
    std::reverse(hits.begin(), hits.end());
    return hits;
}

bool UiRaycaster::ScreenToLocal(const SceneObject* object, Vec2 screen, int w, int h, Vec2& out) {
    if (!object) return false;
    // The canvas that draws the object: the nearest separately drawn one.
    const SceneObject* canvasObject = nullptr;
    for (const SceneObject* o = object; o; o = o->parent())
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->drawsSeparately()) {
            canvasObject = o;
            break;
        }
    if (!canvasObject) return false;
    for (const CanvasOnScreen& cs : CanvasesOnScreen(w, h)) {
        if (cs.canvas->gameObject() != canvasObject) continue;
        Affine2D m = cs.toScreen;
        std::vector<const SceneObject*> chain;
        for (const SceneObject* o = object; o && o != canvasObject; o = o->parent()) chain.push_back(o);
        // The chain was gathered from the object upward, but the matrices must be multiplied from
        // the canvas downward.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) m = m * (*it)->LocalMatrix();
        out = m.Inverse().Apply(screen);
        return true;
    }
    return false;
}

SceneObject* UiRaycaster::Raycast(Vec2 screen, int w, int h) {
    auto hits = RaycastAll(screen, w, h);
    return hits.empty() ? nullptr : hits.front().object;
}

} // namespace platform
