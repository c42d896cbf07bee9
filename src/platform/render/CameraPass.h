#pragma once
// Draws every active camera, in depth order: clears its target as its flags
// say, draws the camera-mode canvases that name it (whose layers its mask
// holds) in sorting order, then applies its image effects.
#include <vector>

namespace platform {

class Canvas;
class Camera;

class CameraPass {
public:
    // canvases: every canvas that draws separately, in sorting order.
    static void DrawCameras(const std::vector<Canvas*>& canvases);
    static void DrawCamera(Camera& camera, const std::vector<Canvas*>& canvases);
};

} // namespace platform
