#include "platform/render/CameraPass.h"

#include "platform/backend/SdlGraphics.h"
#include "platform/render/BlurEffect.h"
#include "platform/render/Camera.h"
#include "platform/render/DamageRegions.h"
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

std::vector<DamageRegions::Drawn> Drawn(const std::vector<DrawCommand>& list, const std::vector<uint64_t>& keys) {
    std::vector<DamageRegions::Drawn> drawn(list.size());
    for (size_t i = 0; i < list.size(); ++i) drawn[i] = {keys[i], list[i].bounds};
    return drawn;
}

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
    // Into lists kept from camera to camera and frame to frame (a camera
    // records about as many calls as last time; growing a new list call
    // by call would move each recorded call several times).
    static std::vector<DrawCommand> list;
    static std::vector<uint64_t> keys;
    list.clear();
    std::vector<DrawCommand>* outer = g->Record(&list, tw, th);
    DrawCanvases(cam, canvases, m);
    g->Record(nullptr);
    keys.resize(list.size());
    uint64_t key = 1469598103934665603ULL;
    for (size_t i = 0; i < list.size(); ++i) key = Mix(key, keys[i] = list[i].key());
    const Color bg = cam.backgroundColor();
    uint64_t setup = Mix(1469598103934665603ULL, static_cast<uint64_t>(cam.clearFlags()));
    for (float f : {bg.r, bg.g, bg.b, bg.a}) setup = Mix(setup, static_cast<uint64_t>(f * 65535.0f));
    setup = Mix(setup, static_cast<uint64_t>(blur ? blur->iterations() : 0));
    setup = Mix(setup, static_cast<uint64_t>(tw) << 32 | static_cast<uint64_t>(th));
    key = Mix(key, setup);

    GpuTexture* drawInto = blur ? scratch : out;
    const uint64_t drawnKey = rt ? rt->drawnKey() : blur->drawnKey();
    const bool fresh = (rt && rt->fresh()) || (blur && blur->fresh());
    // With the software renderer a cleared texture, drawn last time by these
    // calls and not touched since, is drawn again only where they changed;
    // a blur spreads any change, and a camera that does not clear draws
    // over what it drew: those are drawn whole.
    const bool inParts = reuse && !fresh && rt && !blur && solid && g->software() && !rt->drawnCalls().empty() &&
                         rt->drawnSetup() == setup && rt->drawnContents() == out->contentId();
    if (inParts && key != drawnKey) {
        const std::vector<PixelRect> regions =
            DamageRegions::Between(rt->drawnCalls(), list, keys, DamageRegions::PartlyChanged(list));
        if (!regions.empty()) {
            g->SetTarget(out, &regions);
            DrawCommand clear;
            clear.kind = DrawCommand::Kind::Clear;
            clear.color = bg;
            for (const PixelRect& r : regions) {
                g->Execute(clear, &r);
                for (const DrawCommand& c : list)
                    if (DamageRegions::Overlap(c.bounds, r)) g->Execute(c, &r);
            }
            g->SetClip(nullptr);
            g->SetTarget(nullptr);
        }
        rt->MarkDrawn(key, Drawn(list, keys), setup, out->contentId());
    } else if (!reuse || fresh || key != drawnKey) {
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
        if (rt && blur) rt->MarkDrawn(key);
        else if (rt) rt->MarkDrawn(key, Drawn(list, keys), setup, out->contentId());
        g->SetTarget(nullptr);
    }
    g->Record(outer);
    // The calls name textures that may be gone by the next frame.
    list.clear();
    if (!out) g->Blit(blur->Result(), !solid);
}

} // namespace platform
