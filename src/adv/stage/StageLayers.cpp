/*
 * Finds the stage's cameras, canvases and pictures by names built from kind and layer number, and
 * remembers them in weak caches. Each getter checks its arguments before indexing, returns the
 * cached object while it lives, and otherwise searches again under the root or canvas. Picture
 * lookups go through GetCanvas, so they depend on the graphics root given to SetRoots. Post
 * pictures are the exception to searching: they are created on demand and destroyed by
 * RemovePostImage.
 */
#include "adv/stage/StageLayers.h"

#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Sprite.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Adv {

namespace {

// Indexed by the value of Kind, so the order has to follow the enum.
const char* const kPrefix[] = {"BG", "CH", "BGPost", "CHPost"};
const char* const kPictureName[] = {"RawImage0", "RawImage1"};
const char* const kPostPictureName = "PostImage";

} // namespace

// Cached entries are not cleared here; an object found under an earlier root is still returned for
// as long as it exists.
void StageLayers::SetRoots(platform::SceneObject* cameraRoot, platform::SceneObject* graphicsRoot) {
    cameraRoot_ = cameraRoot;
    graphicsRoot_ = graphicsRoot;
}

// For example, BGPost with camera false and layer 3 gives "BGPostCanvas3".
std::string StageLayers::ObjectName(Kind kind, bool camera, int layerNo) {
    return std::string(kPrefix[Index(kind)]) + (camera ? "Camera" : "Canvas") + std::to_string(layerNo);
}

platform::Camera* StageLayers::GetCamera(Kind kind, int layerNo) {
    if (!ValidLayer(layerNo)) return nullptr;
    auto& entry = cameras_[Index(kind)][layerNo];
    if (auto* c = entry.Get()) return c;
    platform::SceneObject* root = cameraRoot_.Get();
    platform::SceneObject* obj = root ? root->FindChild(ObjectName(kind, true, layerNo)) : nullptr;
    // A failed search stores null, which the next call treats like an object that has gone and
    // searches again.
    entry = obj ? obj->GetComponent<platform::Camera>() : nullptr;
    return entry.Get();
}

platform::Canvas* StageLayers::GetCanvas(Kind kind, int layerNo) {
    if (!ValidLayer(layerNo)) return nullptr;
    auto& entry = canvases_[Index(kind)][layerNo];
    if (auto* c = entry.Get()) return c;
    platform::SceneObject* root = graphicsRoot_.Get();
    platform::SceneObject* obj = root ? root->FindChild(ObjectName(kind, false, layerNo)) : nullptr;
    entry = obj ? obj->GetComponent<platform::Canvas>() : nullptr;
    return entry.Get();
}

platform::Image* StageLayers::GetImage(Kind kind, int layerNo, int which) {
    // The kind test also guards the index: images_ has rows for BG (0) and CH (1) only, and the
    // post kinds would run past them.
    if (!ValidLayer(layerNo) || (kind != Kind::BG && kind != Kind::CH) || which < 0 || which > 1) return nullptr;
    auto& entry = images_[Index(kind)][which][layerNo];
    if (auto* i = entry.Get()) return i;
    platform::Canvas* canvas = GetCanvas(kind, layerNo);
    if (!canvas) return nullptr;
    platform::SceneObject* obj = canvas->gameObject()->FindChild(kPictureName[which]);
    entry = obj ? obj->GetComponent<platform::Image>() : nullptr;
    return entry.Get();
}

platform::Image* StageLayers::GetPostImage(Kind kind, int layerNo,
                                           const std::shared_ptr<platform::RenderTexture>& texture) {
    if (!ValidLayer(layerNo) || (kind != Kind::BGPost && kind != Kind::CHPost)) return nullptr;
    // postImages_ has two rows, so BGPost and CHPost are mapped to 0 and 1 instead of using their
    // enum values 2 and 3.
    auto& entry = postImages_[kind == Kind::BGPost ? 0 : 1][layerNo];
    if (auto* i = entry.Get()) return i;
    platform::Canvas* canvas = GetCanvas(kind, layerNo);
    if (!canvas) return nullptr;
    platform::SceneObject* first = canvas->gameObject()->FindChild(kPictureName[0]);
    // Nothing is created or cached when the first picture is missing, so a later call can still
    // succeed.
    if (!first) return nullptr;
    platform::SceneObject* obj = platform::SceneObject::Create(kPostPictureName, first);
    auto* rt = obj->AddComponent<platform::RectTransform>();
    rt->SetAnchoredPosition({0, 0});
    // The picture takes the canvas's size at this moment; later changes of the canvas do not pass
    // through here.
    if (auto* canvasRect = platform::RectTransform::Of(canvas->gameObject())) rt->SetSizeDelta(canvasRect->size());
    auto* image = obj->AddComponent<platform::Image>();
    if (texture) image->SetSprite(platform::Sprite::Whole(texture));
    entry = image;
    return image;
}

void StageLayers::RemovePostImage(Kind kind, int layerNo) {
    if (!ValidLayer(layerNo) || (kind != Kind::BGPost && kind != Kind::CHPost)) return;
    auto& entry = postImages_[kind == Kind::BGPost ? 0 : 1][layerNo];
    if (auto* i = entry.Get()) platform::SceneObject::Destroy(i->gameObject());
    // Cleared at once rather than left to the destruction, so that a GetPostImage later in the
    // same frame makes a new picture instead of returning the one on its way out.
    entry.Reset();
}

} // namespace Adv
