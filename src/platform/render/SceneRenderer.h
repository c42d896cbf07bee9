#pragma once
// The frame renderer: draws the shown scene and the kept objects. Cameras
// draw first, in depth order, each into the screen or its render texture,
// with the camera-mode canvases that name them; then the screen-overlay
// canvases in sorting order. A frame in which nothing visible changed
// (the scene manager's change count stayed put, the screen kept its size)
// is not drawn again.
//
// A changed frame is recorded (every drawing call with its clip), and with
// the software renderer only the screen regions where it differs from the
// last frame are drawn (DamageRegions); the output keeps its pixels
// elsewhere. A render texture is drawn again only when what its camera
// draws changed. The GPU renderer draws each changed frame whole.
//
// Start-up, once the drawing device exists:
//   platform::SdlGraphics::Attach(renderer);   // or CreateHeadless(w, h)
//   platform::SceneRenderer::Install();
// ADV_DRAW_WHOLE_FRAMES=1 in the environment turns region drawing and the
// reuse of render textures off (a check that they change no pixel).
#include "platform/render/DamageRegions.h"
#include "platform/render/FrameRenderer.h"

#include <cstdint>
#include <string>
#include <vector>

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
    const std::vector<PixelRect>* DrawnRegions() const override { return whole_ ? nullptr : &regions_; }

    // Draws now: where the frame changed, or whole. False when nothing
    // needed drawing.
    bool DrawFrame(bool whole = true);
    // The next Render draws whole even when nothing changed.
    void ForceRedraw() override { drawnOnce_ = false; }
    uint64_t framesDrawn() const { return framesDrawn_; }
    // Off: every frame is drawn whole and every render texture again.
    void SetRegionDrawing(bool on);
    bool regionDrawing() const { return regionDrawing_; }

private:
    SceneRenderer() = default;

    bool drawnOnce_ = false;
    bool regionDrawing_ = true;
    bool whole_ = true;
    unsigned long long lastChange_ = 0;
    int lastWidth_ = 0, lastHeight_ = 0;
    unsigned lastGeneration_ = 0;
    uint64_t framesDrawn_ = 0;
    std::vector<DamageRegions::Drawn> last_;
    std::vector<DrawCommand> frame_; // being recorded
    std::vector<uint64_t> keys_;
    std::vector<PixelRect> regions_;
};

} // namespace platform
