#include "platform/render/SceneRenderer.h"

#include "platform/backend/RecordedTextures.h"
#include "platform/backend/SdlGraphics.h"
#include "platform/backend/SdlImage.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraPass.h"
#include "platform/render/RenderAssets.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasDrawer.h"
#include "platform/ui/UiTemplateTypes.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace platform {
SceneRenderer& SceneRenderer::Instance() {
    static SceneRenderer r;
    return r;
}

void SceneRenderer::Install() {
    RenderAssets::RegisterLoaders();
    UiTemplateTypes::RegisterAll();
    FrameRenderer::Install(&Instance());
    // A check of region drawing: every frame drawn whole, as it would be
    // without it.
    const char* whole = std::getenv("ADV_DRAW_WHOLE_FRAMES");
    Instance().SetRegionDrawing(!(whole && *whole && std::string(whole) != "0"));
    Instance().ForceRedraw();
}

void SceneRenderer::SetRegionDrawing(bool on) {
    regionDrawing_ = on;
    ForceRedraw();
}

bool SceneRenderer::Render() {
    SdlGraphics* g = SdlGraphics::Instance();
    if (!g) return false;
    int w = g->outputWidth(), h = g->outputHeight();
    unsigned long long change = SceneManager::Instance().changeCount();
    if (drawnOnce_ && change == lastChange_ && w == lastWidth_ && h == lastHeight_ &&
        lastGeneration_ == SdlGraphics::generation())
        return false;
    return DrawFrame(false);
}

bool SceneRenderer::DrawFrame(bool whole) {
    SdlGraphics* g = SdlGraphics::Instance();
    if (!g) return false;
    const std::vector<Canvas*> canvases = Canvas::AllDrawnSeparately();

    // The frame is recorded first (cameras with textures of their own draw
    // into them meanwhile), then drawn whole or where it changed.
    g->SetTarget(nullptr);
    // The lists are kept from frame to frame: a frame records about as many
    // calls as the last, and growing them call by call would move every
    // recorded call several times a frame.
    std::vector<DrawCommand>& frame = frame_;
    frame.clear();
    std::vector<DrawCommand>* outer = g->Record(&frame);
    g->Clear({0, 0, 0, 1});
    CameraPass::DrawCameras(canvases, regionDrawing_);
    g->SetTarget(nullptr);
    const int w = g->outputWidth(), h = g->outputHeight();
    for (Canvas* c : canvases) {
        if (c->renderMode() != RenderMode::ScreenSpaceOverlay && c->worldCamera()) continue;
        CanvasDrawer::Draw(*c, Canvas::LayoutToScreen(c->referenceResolution(), w, h));
    }
    g->SetClip(nullptr);
    g->Record(outer);

    std::vector<uint64_t>& keys = keys_;
    keys.resize(frame.size());
    for (size_t i = 0; i < frame.size(); ++i) keys[i] = frame[i].key();
    // The GPU path redraws a changed frame whole: its back buffer is not
    // kept from one frame to the next.
    whole = whole || !regionDrawing_ || !g->software() || !drawnOnce_ || w != lastWidth_ || h != lastHeight_ ||
            lastGeneration_ != SdlGraphics::generation();
    regions_.clear();
    if (whole) {
        for (const DrawCommand& c : frame) g->Execute(c);
    } else {
        regions_ = DamageRegions::Between(last_, frame, keys, DamageRegions::PartlyChanged(frame));
        for (const PixelRect& r : regions_)
            for (const DrawCommand& c : frame)
                if (DamageRegions::Overlap(c.bounds, r)) g->Execute(c, &r);
    }
    g->SetClip(nullptr);
    RecordedTextures::Clear();
    g->EndFrame();
    whole_ = whole;
    last_.resize(frame.size());
    for (size_t i = 0; i < frame.size(); ++i) last_[i] = {keys[i], frame[i].bounds};
    // The calls name textures that may be gone by the next frame.
    frame.clear();
    // Drawing may have settled layouts (which counts as a change); the
    // frame drawn shows the settled state.
    lastChange_ = SceneManager::Instance().changeCount();
    lastWidth_ = w;
    lastHeight_ = h;
    lastGeneration_ = SdlGraphics::generation();
    drawnOnce_ = true;
    const bool drew = whole || !regions_.empty();
    if (drew) ++framesDrawn_;
    return drew;
}

bool SceneRenderer::SaveScreenshot(const std::string& pngPath) {
    SdlGraphics* g = SdlGraphics::Instance();
    if (!g) {
        ADV_LOG(Warn) << "screenshot " << pngPath << ": no drawing device";
        return false;
    }
    // A GPU window's back buffer is not kept after it was shown, so the
    // frame is drawn again before it is read.
    if (!g->software() || !drawnOnce_) DrawFrame(true);
    g->SetTarget(nullptr);
    PixelImage img;
    if (!g->ReadPixels(img.rgba, img.width, img.height)) return false;
    // The screen is opaque; what the pixels' alpha holds is of no use in
    // the file.
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return SdlImage::SavePng(pngPath, img);
}

} // namespace platform
