#pragma once
// The root of a piece of UI. Its rectangle is the 1920 x 1080 layout (or
// another reference resolution), origin at the centre, y upward; the
// scaler fits that layout into the real screen, keeping its shape and
// leaving bars (letter-box) on the longer side. Canvases are drawn in
// sorting order (lowest first; equal orders in hierarchy order), their
// contents in hierarchy order. A nested canvas is part of its parent's
// drawing unless it overrides the sorting.
#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <vector>

namespace platform {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Cloneable<Canvas> {
public:
    const char* TypeName() const override { return "Canvas"; }

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode m);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool on);
    // The camera that draws a canvas in camera mode.
    Camera* worldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(Camera* camera);
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float d) { planeDistance_ = d; }

    Vec2 referenceResolution() const { return reference_; }
    void SetReferenceResolution(Vec2 r);

    // No canvas above it.
    bool isRootCanvas() const;
    // Drawn on its own: a root canvas, or one that overrides the sorting.
    bool drawsSeparately() const { return isRootCanvas() || overrideSorting_; }
    Canvas* rootCanvas();
    // Every enabled canvas on an active object that draws on its own, in
    // sorting order (equal orders in hierarchy order, the kept objects
    // first). Walked again only after the scene's objects changed (see
    // SceneManager::treeChangeCount).
    static std::vector<Canvas*> AllDrawnSeparately();
    // How many times that walk was made (for tests).
    static uint64_t walks();

    // The scale and placement of the layout on a screen of this size.
    static float ScaleFor(Vec2 reference, int screenWidth, int screenHeight);
    // Layout space (origin at the centre, y up) to screen pixels (y down).
    static Affine2D LayoutToScreen(Vec2 reference, int screenWidth, int screenHeight);
    // A screen pixel position in layout coordinates; the bars give points
    // outside the layout rectangle.
    static Vec2 ScreenToLayout(Vec2 screen, Vec2 reference, int screenWidth, int screenHeight);

    // Sizes the rect transform of a root canvas to the reference layout.
    void ApplyScaler();

    void RemapReferences(const CloneMap& map) override;

protected:
    void Awake() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    WeakPtr<Camera> worldCamera_;
    float planeDistance_ = 100;
    Vec2 reference_{1920, 1080};
};

} // namespace platform
