#pragma once
// Draws every active camera, in depth order: clears its target as its flags
// say, draws the camera-mode canvases that name it (whose layers its mask
// holds) in sorting order, then applies its image effects.
//
// A camera drawing into a render texture (or through a blur) draws when
// what it would draw differs from what it drew last time; otherwise the
// texture keeps its picture; with the software renderer a camera that
// clears (and does not blur) draws only within the regions where it
// differs (DamageRegions), and tells the texture so. A camera drawing
// straight onto the screen draws as part of the screen's drawing (recorded
// with it, when the screen is being recorded).
#include <vector>

namespace platform {

class Canvas;
class Camera;

class CameraPass {
public:
    // canvases: every canvas that draws separately, in sorting order.
    // reuse false: every texture is drawn again.
    static void DrawCameras(const std::vector<Canvas*>& canvases, bool reuse = true);
    static void DrawCamera(Camera& camera, const std::vector<Canvas*>& canvases, bool reuse = true);
};

} // namespace platform
