#pragma once
// The frame renderer: draws the shown scene and the kept objects. Cameras
// draw first, in depth order, each into the screen or its render texture,
// with the camera-mode canvases that name them; then the screen-overlay
// canvases in sorting order. A frame in which nothing visible changed
// (the scene manager's change count stayed put, the screen kept its size)
// is not drawn again.
//
// Start-up, once the drawing device exists:
//   platform::SdlGraphics::Attach(renderer);   // or CreateHeadless(w, h)
//   platform::SceneRenderer::Install();
#include "platform/render/FrameRenderer.h"

#include <cstdint>
#include <string>

namespace platform {

class SceneRenderer : public FrameRenderer {
public:
    static SceneRenderer& Instance();
    // Makes this the installed frame renderer; also registers the picture
    // and font loaders with the resources and the UI component types with
    // the template registry.
    static void Install();

    bool Render() override;
    bool SaveScreenshot(const std::string& pngPath) override;

    // Draws now, whatever changed.
    void DrawFrame();
    // The next Render draws even when nothing changed.
    void ForceRedraw() { drawnOnce_ = false; }
    uint64_t framesDrawn() const { return framesDrawn_; }

private:
    SceneRenderer() = default;

    bool drawnOnce_ = false;
    unsigned long long lastChange_ = 0;
    int lastWidth_ = 0, lastHeight_ = 0;
    unsigned lastGeneration_ = 0;
    uint64_t framesDrawn_ = 0;
};

} // namespace platform
