/*
 * Walks one canvas's objects depth first, giving each node its own copy of the parent's draw
 * context with transform, alpha and clip adjusted for it. The device clip is shared by all nodes,
 * so a node that changes it puts the parent's back after its children. RefreshLayout is a separate
 * walk that updates rects and draws nothing.
 */
#include "platform/ui/CanvasDrawer.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawContext.h"

namespace platform {

void CanvasDrawer::Draw(Canvas& canvas, const Affine2D& canvasToTarget) {
    SceneObject* o = canvas.gameObject();
    if (!o || !o->activeInHierarchy()) return;
    canvas.ApplyScaler();
    UiDrawContext ctx;
    ctx.toTarget = canvasToTarget;
    // The groups above a nested canvas still fade it.
    ctx.alpha = o->parent() ? CanvasGroup::AlphaOf(o->parent()) : 1;
    DrawNode(o, ctx, true);
    if (SdlGraphics* g = SdlGraphics::Instance()) g->SetClip(nullptr);
}

void CanvasDrawer::DrawNode(SceneObject* o, const UiDrawContext& parent, bool isCanvasRoot) {
    if (!o->activeInHierarchy()) return;
    if (!isCanvasRoot)
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->enabled() && c->drawsSeparately()) return;
    RectTransform* rt = o->GetComponent<RectTransform>();
    // Must come before LocalMatrix() and rect() are read below, which would otherwise give last
    // frame's layout.
    if (rt && !isCanvasRoot) rt->Refresh();
    UiDrawContext ctx = parent;
    // The root's own matrix is left out because canvasToTarget already starts in the canvas's
    // layout space.
    if (!isCanvasRoot) ctx.toTarget = parent.toTarget * o->LocalMatrix();
    CanvasGroup* group = o->GetComponent<CanvasGroup>();
    if (group && group->enabled()) {
        // Under an inherited alpha of 0.5, a group of 0.4 gives 0.2, or 0.4 when it ignores its
        // parents.
        ctx.alpha = group->ignoreParentGroups() ? group->alpha() : ctx.alpha * group->alpha();
        if (ctx.alpha <= 0) return; // nothing below can show
    }
    RectMask* mask = o->GetComponent<RectMask>();
    if (mask && !mask->enabled()) mask = nullptr;
    // Most nodes hold no graphic, and nearly all others one: the kept
    // lookups answer without searching the components.
    if (Graphic* first = (!mask || mask->showMaskGraphic()) ? o->GetComponent<Graphic>() : nullptr) {
        if (!o->HasSeveralComponents<Graphic>()) {
            if (first->enabled() && !first->doomed()) first->Draw(ctx);
        } else {
            for (auto& c : o->components()) {
                auto* g = dynamic_cast<Graphic*>(c.get());
                if (g && g->enabled() && !g->doomed()) g->Draw(ctx);
            }
        }
    }
    // Set after the node's own graphic is drawn, so a mask cuts its children but not its own
    // picture.
    if (mask && rt) {
        PixelRect clip = mask->ClipFor(rt->rect(), ctx.toTarget);
        if (ctx.clip) clip = RectMask::Intersect(clip, *ctx.clip);
        ctx.clip = clip;
    }
    bool clipChanged = ctx.clip != parent.clip;
    SdlGraphics* dev = SdlGraphics::Instance();
    if (clipChanged && dev) dev->SetClip(ctx.clip ? &*ctx.clip : nullptr);
    for (size_t i = 0; i < o->childCount(); ++i) DrawNode(o->GetChild(i), ctx, false);
    if (clipChanged && dev) dev->SetClip(parent.clip ? &*parent.clip : nullptr);
}

// Parents go first, since children's anchors resolve against the parent's rect. Unlike DrawNode,
// this also enters inactive objects and separately drawn canvases.
void CanvasDrawer::RefreshLayout(SceneObject* root) {
    if (!root) return;
    if (RectTransform* rt = root->GetComponent<RectTransform>()) rt->Refresh();
    for (size_t i = 0; i < root->childCount(); ++i) RefreshLayout(root->GetChild(i));
}

} // namespace platform
