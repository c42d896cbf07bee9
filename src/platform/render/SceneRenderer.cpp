#include "platform/render/SceneRenderer.h"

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
#include <vector>

namespace platform {
namespace {

void CollectCanvases(SceneObject* o, std::vector<Canvas*>& out) {
    if (!o->activeInHierarchy()) return;
    if (Canvas* c = o->GetComponent<Canvas>(); c && c->enabled() && c->drawsSeparately()) out.push_back(c);
    for (size_t i = 0; i < o->childCount(); ++i) CollectCanvases(o->GetChild(i), out);
}

} // namespace

SceneRenderer& SceneRenderer::Instance() {
    static SceneRenderer r;
    return r;
}

void SceneRenderer::Install() {
    RenderAssets::RegisterLoaders();
    UiTemplateTypes::RegisterAll();
    FrameRenderer::Install(&Instance());
    Instance().ForceRedraw();
}

bool SceneRenderer::Render() {
    SdlGraphics* g = SdlGraphics::Instance();
    if (!g) return false;
    int w = g->outputWidth(), h = g->outputHeight();
    unsigned long long change = SceneManager::Instance().changeCount();
    if (drawnOnce_ && change == lastChange_ && w == lastWidth_ && h == lastHeight_ &&
        lastGeneration_ == SdlGraphics::generation())
        return false;
    DrawFrame();
    return true;
}

void SceneRenderer::DrawFrame() {
    SdlGraphics* g = SdlGraphics::Instance();
    if (!g) return;
    std::vector<Canvas*> canvases;
    SceneManager::Instance().ForEachRoot([&](SceneObject* root) { CollectCanvases(root, canvases); });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });

    g->SetTarget(nullptr);
    g->Clear({0, 0, 0, 1});
    CameraPass::DrawCameras(canvases);
    g->SetTarget(nullptr);
    int w = g->outputWidth(), h = g->outputHeight();
    for (Canvas* c : canvases) {
        if (c->renderMode() != RenderMode::ScreenSpaceOverlay && c->worldCamera()) continue;
        CanvasDrawer::Draw(*c, Canvas::LayoutToScreen(c->referenceResolution(), w, h));
    }
    g->SetClip(nullptr);
    // Drawing may have settled layouts (which counts as a change); the
    // frame drawn shows the settled state.
    lastChange_ = SceneManager::Instance().changeCount();
    lastWidth_ = w;
    lastHeight_ = h;
    lastGeneration_ = SdlGraphics::generation();
    drawnOnce_ = true;
    ++framesDrawn_;
}

bool SceneRenderer::SaveScreenshot(const std::string& pngPath) {
    SdlGraphics* g = SdlGraphics::Instance();
    if (!g) {
        ADV_LOG(Warn) << "screenshot " << pngPath << ": no drawing device";
        return false;
    }
    // A window's back buffer is not kept after it was shown, so the frame
    // is drawn again before it is read.
    if (!g->headless() || !drawnOnce_) DrawFrame();
    g->SetTarget(nullptr);
    PixelImage img;
    if (!g->ReadPixels(img.rgba, img.width, img.height)) return false;
    // The screen is opaque; what the pixels' alpha holds is of no use in
    // the file.
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return SdlImage::SavePng(pngPath, img);
}

} // namespace platform
