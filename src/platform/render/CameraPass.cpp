#include "platform/render/CameraPass.h"

#include "platform/backend/SdlGraphics.h"
#include "platform/render/BlurEffect.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasDrawer.h"

namespace platform {

void CameraPass::DrawCameras(const std::vector<Canvas*>& canvases) {
    for (Camera* cam : Camera::AllInDrawOrder()) DrawCamera(*cam, canvases);
}

void CameraPass::DrawCamera(Camera& cam, const std::vector<Canvas*>& canvases) {
    SdlGraphics* g = SdlGraphics::Instance();
    if (!g) return;
    BlurEffect* blur = cam.GetComponent<BlurEffect>();
    if (blur && (!blur->enabled() || blur->iterations() <= 0)) blur = nullptr;

    GpuTexture* out = nullptr;
    if (const auto& rt = cam.targetTexture()) {
        out = rt->gpu();
        if (!out) return;
        rt->MarkDrawn();
    }
    int tw = out ? out->width() : g->outputWidth();
    int th = out ? out->height() : g->outputHeight();
    // A blurred camera draws into a scratch target first, since blurring
    // must not touch what earlier cameras left in the output.
    GpuTexture* drawInto = blur ? blur->Scratch(tw, th) : out;
    if (blur && !drawInto) {
        blur = nullptr;
        drawInto = out;
    }
    g->SetTarget(drawInto);
    bool solid = cam.clearFlags() == CameraClearFlags::SolidColor;
    if (solid) g->Clear(cam.backgroundColor());
    else if (blur) g->Clear({0, 0, 0, 0});
    Affine2D m = cam.LayoutToTarget(tw, th);
    for (Canvas* c : canvases) {
        if (c->renderMode() == RenderMode::ScreenSpaceOverlay || c->worldCamera() != &cam) continue;
        if (!cam.DrawsLayer(c->gameObject()->layer())) continue;
        CanvasDrawer::Draw(*c, m);
    }
    if (blur) {
        GpuTexture* blurred = blur->Blur(tw, th);
        g->SetTarget(out);
        // A cleared camera replaces what was there; one that does not
        // clear lays its picture over it.
        g->Blit(blurred, !solid);
    }
    g->SetTarget(nullptr);
}

} // namespace platform
