#pragma once
// A camera draws the objects whose layers are in its culling mask: the
// canvases in camera mode that name it, and their contents. Cameras draw
// in depth order (lowest first) into the screen or into a render texture,
// each after clearing (to its colour, to transparent, or not at all).
//
// The camera's parent object is the camera root: its local position (x, y)
// moves the view (the picture shifts the other way) and its z brings the
// camera closer (a perspective camera enlarges the picture by
// D / (D - z), D being the distance at which the layout's height fills the
// field of view; an orthographic camera ignores z).
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <memory>

namespace platform {

class RenderTexture;

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Cloneable<Camera> {
public:
    const char* TypeName() const override { return "Camera"; }

    float depth() const { return depth_; }
    void SetDepth(float d);
    uint32_t cullingMask() const { return cullingMask_; }
    void SetCullingMask(uint32_t mask);
    bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask_ >> layer) & 1u; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags f);
    // With SolidColor: the colour cleared to; alpha 0 clears to transparent.
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color c);
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool on);
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);

    // The texture drawn into; null: the screen.
    const std::shared_ptr<RenderTexture>& targetTexture() const { return target_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> t);
    // Width and height of what it draws into, in pixels.
    int pixelWidth() const;
    int pixelHeight() const;

    // Takes every setting of another camera (not its object or effects).
    void CopyFrom(const Camera& other);

    // Layout space of the camera's canvases to target pixels, with the
    // camera root's offset and zoom.
    Affine2D LayoutToTarget(int targetWidth, int targetHeight) const;

    // All enabled cameras on active objects, in drawing order. Looked up
    // again only after the scene's objects changed (see
    // SceneManager::treeChangeCount).
    static std::vector<Camera*> AllInDrawOrder();
    // How many times that list was looked up (for tests).
    static uint64_t lookups();

private:
    float depth_ = 0;
    uint32_t cullingMask_ = 0xFFFFFFFFu;
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    Color background_{0, 0, 0, 1};
    bool orthographic_ = true;
    float fieldOfView_ = 60;
    std::shared_ptr<RenderTexture> target_;
};

} // namespace platform
