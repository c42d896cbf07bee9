#pragma once
// Draws the contents of one canvas in hierarchy order: a parent before its
// children, siblings in order, each graphic with the alpha of the canvas
// groups above it and within the clips of the masks above it. Nested
// canvases that draw separately are left to their own turn.
#include "platform/core/Math.h"

namespace platform {

class Canvas;
class SceneObject;
struct UiDrawContext;

class CanvasDrawer {
public:
    // canvasToTarget: the canvas's layout space to target pixels.
    static void Draw(Canvas& canvas, const Affine2D& canvasToTarget);
    // Brings every rect transform of the subtree in line with its anchors
    // (the pointer input does this before hit testing).
    static void RefreshLayout(SceneObject* root);

private:
    static void DrawNode(SceneObject* o, const UiDrawContext& parent, bool isCanvasRoot);
};

} // namespace platform
