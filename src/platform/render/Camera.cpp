/*
 * Keeps a camera's settings, lists the cameras in depth order and works out the transform from
 * layout space to target pixels. The setters skip a value already held and otherwise invalidate
 * the scene, so setting the same value again asks for no redraw. The sorted list is shared by all
 * callers through one cache.
 */
#include "platform/render/Camera.h"

#include "platform/backend/SdlGraphics.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TreeCachedList.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
void Changed() { SceneManager::Instance().Invalidate(); }
constexpr float kLayoutHeight = 1080;
} // namespace

void Camera::SetDepth(float d) {
    if (depth_ == d) return;
    depth_ = d;
    Changed();
}

void Camera::SetCullingMask(uint32_t mask) {
    if (cullingMask_ == mask) return;
    cullingMask_ = mask;
    Changed();
}

void Camera::SetClearFlags(CameraClearFlags f) {
    if (clearFlags_ == f) return;
    clearFlags_ = f;
    Changed();
}

void Camera::SetBackgroundColor(Color c) {
    if (background_ == c) return;
    background_ = c;
    Changed();
}

void Camera::SetOrthographic(bool on) {
    if (orthographic_ == on) return;
    orthographic_ = on;
    Changed();
}

void Camera::SetFieldOfView(float degrees) {
    // At 0 degrees the tangent in LayoutToTarget would be 0 and the division there would fail;
    // towards 180 it grows without bound.
    degrees = std::clamp(degrees, 1.0f, 179.0f);
    if (fieldOfView_ == degrees) return;
    fieldOfView_ = degrees;
    Changed();
}

void Camera::SetTargetTexture(std::shared_ptr<RenderTexture> t) {
    if (target_ == t) return;
    target_ = std::move(t);
    Changed();
}

int Camera::pixelWidth() const {
    if (target_) return target_->width();
    SdlGraphics* g = SdlGraphics::Instance();
    return g ? g->outputWidth() : 1920;
}

int Camera::pixelHeight() const {
    if (target_) return target_->height();
    SdlGraphics* g = SdlGraphics::Instance();
    return g ? g->outputHeight() : 1080;
}

// Invalidates once, without comparing; the render texture is shared with o, not duplicated.
void Camera::CopyFrom(const Camera& o) {
    depth_ = o.depth_;
    cullingMask_ = o.cullingMask_;
    clearFlags_ = o.clearFlags_;
    background_ = o.background_;
    orthographic_ = o.orthographic_;
    fieldOfView_ = o.fieldOfView_;
    target_ = o.target_;
    Changed();
}

Affine2D Camera::LayoutToTarget(int w, int h) const {
    Affine2D base = Canvas::LayoutToScreen({1920, 1080}, w, h);
    SceneObject* o = gameObject();
    if (!o) return base;
    Vec3 pos = o->position();
    float zoom = 1;
    if (!orthographic_ && o->parent()) {
        // Half the layout height over the tangent of half the angle (degrees * pi / 360): 60
        // degrees give 540 / 0.577, about 935. A parent z of 400 then zooms by 935 / 535, about
        // 1.75.
        float d = (kLayoutHeight / 2) / std::tan(fieldOfView_ * 3.14159265f / 360.0f);
        float z = o->parent()->position().z;
        // A camera pushed up to (or through) the picture would divide by
        // zero or turn it over; it stops just short of it.
        zoom = d / std::max(d - z, 1.0f);
    }
    // Maps p to (p - pos) * zoom, so the camera's own position lands on the origin before base is
    // applied.
    Affine2D view{zoom, 0, 0, zoom, -pos.x * zoom, -pos.y * zoom};
    return base * view;
}

namespace {
TreeCachedList<Camera>& Cameras() {
    static TreeCachedList<Camera> list;
    return list;
}
} // namespace

std::vector<Camera*> Camera::AllInDrawOrder() {
    // Made, destroyed, enabled, shown or hidden, or a depth changed: the
    // tree counter grows.
    return Cameras().Get([](std::vector<Camera*>& cams) {
        cams = SceneManager::Instance().FindObjectsOfType<Camera>();
        // Stable, so cameras of equal depth keep the order they were found in.
        std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth_ < b->depth_; });
    });
}

uint64_t Camera::lookups() { return Cameras().builds(); }

} // namespace platform
