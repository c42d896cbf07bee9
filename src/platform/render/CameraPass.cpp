#include "platform/render/CameraPass.h"

#include "platform/backend/SdlGraphics.h"
#include "platform/render/BlurEffect.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasDrawer.h"

namespace platform {
namespace {

void DrawCanvases(Camera& cam, const std::vector<Canvas*>& canvases, const Affine2D& m) {
    for (Canvas* c : canvases) {
        if (c->renderMode() == RenderMode::ScreenSpaceOverlay || c->worldCamera() != &cam) continue;
        if (!cam.DrawsLayer(c->gameObject()->layer())) continue;
        CanvasDrawer::Draw(*c, m);
    }
}

uint64_t Mix(uint64_t h, uint64_t v) { return (h ^ v) * 1099511628211ULL; }

} // namespace

void CameraPass::DrawCameras(const std::vector<Canvas*>& canvases, bool reuse) {
    for (Camera* cam : Camera::AllInDrawOrder()) DrawCamera(*cam, canvases, reuse);
}

void CameraPass::DrawCamera(Camera& cam, const std::vector<Canvas*>& canvases, bool reuse) {
    SdlGraphics* g = SdlGraphics::Instance();
    if (!g) return;
    BlurEffect* blur = cam.GetComponent<BlurEffect>();
    if (blur && (!blur->enabled() || blur->iterations() <= 0)) blur = nullptr;

    RenderTexture* rt = cam.targetTexture().get();
    GpuTexture* out = nullptr;
    if (rt) {
        out = rt->gpu();
        if (!out) return;
    }
    const int tw = out ? out->width() : g->outputWidth();
    const int th = out ? out->height() : g->outputHeight();
    const bool solid = cam.clearFlags() == CameraClearFlags::SolidColor;
    const Affine2D m = cam.LayoutToTarget(tw, th);
    // A blurred camera draws into a scratch target first, since blurring
    // must not touch what earlier cameras left in its output.
    GpuTexture* scratch = blur ? blur->Scratch(tw, th) : nullptr;
    if (!scratch) blur = nullptr;
    g->SetTarget(nullptr);
    if (!out && !blur) {
        // Straight onto the screen, as part of the screen's own drawing.
        if (solid) g->Clear(cam.backgroundColor());
        DrawCanvases(cam, canvases, m);
        return;
    }

    // Drawn into a texture of its own first: only when something it draws
    // changed since it was last drawn.
    std::vector<DrawCommand> list;
    std::vector<DrawCommand>* outer = g->Record(&list);
    DrawCanvases(cam, canvases, m);
    g->Record(nullptr);
    uint64_t key = 1469598103934665603ULL;
    for (const DrawCommand& c : list) key = Mix(key, c.key());
    const Color bg = cam.backgroundColor();
    key = Mix(key, static_cast<uint64_t>(cam.clearFlags()));
    for (float f : {bg.r, bg.g, bg.b, bg.a}) key = Mix(key, static_cast<uint64_t>(f * 65535.0f));
    key = Mix(key, static_cast<uint64_t>(blur ? blur->iterations() : 0));
    key = Mix(key, static_cast<uint64_t>(tw) << 32 | static_cast<uint64_t>(th));

    GpuTexture* drawInto = blur ? scratch : out;
    const uint64_t drawnKey = rt ? rt->drawnKey() : blur->drawnKey();
    const bool fresh = (rt && rt->fresh()) || (blur && blur->fresh());
    if (!reuse || fresh || key != drawnKey) {
        g->SetTarget(drawInto);
        if (solid) g->Clear(bg);
        else if (blur) g->Clear({0, 0, 0, 0});
        for (const DrawCommand& c : list) g->Execute(c);
        g->SetClip(nullptr);
        if (blur) {
            GpuTexture* blurred = blur->Blur(tw, th);
            blur->MarkDrawn(key);
            if (out) {
                g->SetTarget(out);
                // A cleared camera replaces what was there; one that does
                // not clear lays its picture over it.
                g->Blit(blurred, !solid);
            }
        }
        if (rt) rt->MarkDrawn(key);
        g->SetTarget(nullptr);
    }
    g->Record(outer);
    if (!out) g->Blit(blur->Result(), !solid);
}

} // namespace platform
