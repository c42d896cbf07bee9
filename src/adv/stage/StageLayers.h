#pragma once
// The stage's numbered layers (0 to 7) of cameras, canvases and pictures,
// found by object name on first use and then kept:
//   cameras  "BGCamera"n, "CHCamera"n, "BGPostCamera"n, "CHPostCamera"n under the camera root;
//   canvases "BGCanvas"n, "CHCanvas"n, "BGPostCanvas"n, "CHPostCanvas"n under the graphics root;
//   pictures the first ("RawImage0") and second ("RawImage1") picture child of a canvas.
// A name that is not there gives null and is looked for again next time; a
// layer number outside 0..7 gives null and touches no cache entry.
#include "platform/scene/Object.h"

#include <array>
#include <memory>
#include <string>

namespace platform {
class Camera;
class Canvas;
class Image;
class RenderTexture;
class SceneObject;
} // namespace platform

namespace Adv {

class StageLayers {
public:
    static constexpr int LAYER_COUNT = 8;

    enum class Kind { BG, CH, BGPost, CHPost };

    void SetRoots(platform::SceneObject* cameraRoot, platform::SceneObject* graphicsRoot);

    platform::Camera* GetCamera(Kind kind, int layerNo);
    platform::Canvas* GetCanvas(Kind kind, int layerNo);
    // BG and CH canvases only: the first or the second picture child.
    platform::Image* GetImage(Kind kind, int layerNo, int which);
    // BG and CH post canvases: a picture made on first use on the canvas's
    // first picture child, showing texture; an existing one is returned
    // as it is.
    platform::Image* GetPostImage(Kind kind, int layerNo, const std::shared_ptr<platform::RenderTexture>& texture);
    void RemovePostImage(Kind kind, int layerNo);

    static bool ValidLayer(int layerNo) { return layerNo >= 0 && layerNo < LAYER_COUNT; }
    static std::string ObjectName(Kind kind, bool camera, int layerNo);

private:
    using CameraRow = std::array<platform::WeakPtr<platform::Camera>, LAYER_COUNT>;
    using CanvasRow = std::array<platform::WeakPtr<platform::Canvas>, LAYER_COUNT>;
    using ImageRow = std::array<platform::WeakPtr<platform::Image>, LAYER_COUNT>;

    static int Index(Kind kind) { return static_cast<int>(kind); }

    platform::WeakPtr<platform::SceneObject> cameraRoot_;
    platform::WeakPtr<platform::SceneObject> graphicsRoot_;
    std::array<CameraRow, 4> cameras_{};
    std::array<CanvasRow, 4> canvases_{};
    // [0] first pictures, [1] second pictures; BG and CH rows only.
    std::array<std::array<ImageRow, 2>, 2> images_{};
    std::array<ImageRow, 2> postImages_{};
};

} // namespace Adv
