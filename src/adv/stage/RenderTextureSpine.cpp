/*
 * Loads a camera rig and a skeleton template, joins them so that the skeleton is drawn into a
 * texture, and hands the finished rig to a callback. Create either does this at once or leaves it
 * to a routine on a temporary loader object; both ways end in Finish, which instantiates the two
 * templates and calls Initialize. Initialize hangs the skeleton under the display root, starts its
 * animation, gives the camera a texture and takes the rig's layers away from the screen camera.
 * The animation reports back through OnComplete, which calls the end callback stored before
 * Initialize ran.
 */
#include "adv/stage/RenderTextureSpine.h"

#include "common/resources/ManagedResources.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"

namespace Adv {

using platform::SceneObject;

// Members left out of this list take their defaults, so the copy has initialized at false and can
// be set up by its own Initialize.
RenderTextureSpine::RenderTextureSpine(const RenderTextureSpine& other)
    : platform::Cloneable<RenderTextureSpine>(other), renderCamera(other.renderCamera), displayRoot(other.displayRoot) {}

// After copying, both references still point into the original; without this step the copy would
// change the original's camera and root.
void RenderTextureSpine::RemapReferences(const platform::CloneMap& map) {
    renderCamera = map.Remap(renderCamera);
    displayRoot = map.Remap(displayRoot);
}

RenderTextureSpine* RenderTextureSpine::Create(int idx, const std::string& path, const std::string& name,
                                               OnCreateDelegate createCallback, OnEndDelegate finishCallback,
                                               bool oneShot, bool sync) {
    if (sync) {
        auto rig = platform::Resources::Load<platform::Template>(RigPath(idx));
        // The skeleton is not loaded when the rig is missing, since Finish cannot build anything
        // without both.
        auto skeleton = rig ? Common::ManagedResources::Load<platform::Template>(path) : nullptr;
        return Finish(rig, skeleton, path, name, createCallback, std::move(finishCallback), oneShot);
    }
    // The routine needs a component to run on while no rig exists yet, so a throwaway object hosts
    // it and removes itself when both loads are through.
    SceneObject* loaderObject = SceneObject::Create("RenderTextureSpine" + std::to_string(idx));
    auto* loader = loaderObject->AddComponent<RenderTextureSpineLoader>();
    loader->StartRoutine(loader->Load(idx, path, name, std::move(createCallback), std::move(finishCallback), oneShot));
    return nullptr;
}

// The strings and callbacks are taken by value because the routine goes on after Create has
// returned; references would then point at arguments that no longer exist.
platform::Routine RenderTextureSpineLoader::Load(int idx, std::string path, std::string name,
                                                 RenderTextureSpine::OnCreateDelegate createCallback,
                                                 RenderTextureSpine::OnEndDelegate finishCallback, bool oneShot) {
    auto rigRequest = platform::Resources::LoadAsync<platform::Template>(RenderTextureSpine::RigPath(idx));
    co_await platform::WaitDone{rigRequest};
    std::shared_ptr<platform::Template> rig = rigRequest->asset();
    std::shared_ptr<platform::Template> skeleton;
    if (rig) {
        auto skeletonRequest = Common::ManagedResources::LoadAsync<platform::Template>(path);
        co_await platform::WaitDone{skeletonRequest};
        skeleton = skeletonRequest->assetAs<platform::Template>();
    }
    // The loader goes at the end of this frame: destroying it at once would
    // free this routine while it runs.
    SceneObject::Destroy(gameObject());
    RenderTextureSpine::Finish(rig, skeleton, path, name, createCallback, std::move(finishCallback), oneShot);
}

// Each failure below leaves rig null and still reaches the create callback, so both forms of
// Create report failure in the same way.
RenderTextureSpine* RenderTextureSpine::Finish(const std::shared_ptr<platform::Template>& rigTemplate,
                                               const std::shared_ptr<platform::Template>& skeletonTemplate,
                                               const std::string& path, const std::string& name,
                                               const OnCreateDelegate& createCallback, OnEndDelegate finishCallback,
                                               bool oneShot) {
    RenderTextureSpine* rig = nullptr;
    if (!rigTemplate) {
        ADV_LOG(Warn) << "RenderTextureSpine: rig template cannot be loaded (skeleton '" << path << "')";
    } else if (!skeletonTemplate) {
        ADV_LOG(Warn) << "RenderTextureSpine: skeleton template '" << path << "' cannot be loaded";
    } else {
        SceneObject* rigObject = rigTemplate->Instantiate();
        rig = rigObject->GetComponent<RenderTextureSpine>();
        if (!rig) {
            ADV_LOG(Warn) << "RenderTextureSpine: rig template '" << rigTemplate->label() << "' has no RenderTextureSpine";
            // The object made from an unsuitable template is removed before the callback runs, so
            // nothing of it stays in the scene.
            SceneObject::DestroyImmediate(rigObject);
        } else {
            SceneObject* skeleton = skeletonTemplate->Instantiate();
            // Set before Initialize starts the animation, so that the callback is in place
            // whenever the first completion comes.
            rig->endCallback = std::move(finishCallback);
            rig->Initialize(skeleton, name, oneShot);
        }
    }
    const platform::WeakPtr<RenderTextureSpine> handle(rig);
    if (createCallback) createCallback(rig);
    // The callback may already have destroyed what it was given.
    return handle.Get();
}

// For a rig placed without Finish this sets up the texture and layout with no skeleton. After
// Finish the call returns at the initialized check and leaves the playing skeleton alone.
void RenderTextureSpine::Start() { Initialize(nullptr, std::string(), false); }

void RenderTextureSpine::Initialize(SceneObject* skeleton, const std::string& name, bool oneShot) {
    if (initialized) return;
    initialized = true;
    isOneShot = oneShot;

    if (skeleton) {
        // Position and scale are read before the change of parent and written back after it, so
        // the placement given in the skeleton template holds relative to the display root whatever
        // SetParent does to it.
        const platform::Vec3 position = skeleton->localPosition();
        const platform::Vec3 scale = skeleton->localScale();
        SceneObject* root = displayRoot.Get();
        if (!root) {
            ADV_LOG(Warn) << "RenderTextureSpine: rig without display root; skeleton kept under the rig";
            root = gameObject();
        }
        skeleton->SetParent(root);
        // The rig's camera draws the display root's layer; a skeleton left on another layer would
        // be missing from the texture.
        if (root) skeleton->SetLayer(root->layer());
        skeleton->SetLocalPosition(position);
        skeleton->SetLocalScale(scale);
        // The player may sit on the skeleton object itself or further down, and the object itself
        // is tried first.
        platform::SkeletonPlayer* player = skeleton->GetComponent<platform::SkeletonPlayer>();
        if (!player) player = skeleton->GetComponentInChildren<platform::SkeletonPlayer>(true);
        if (!player) {
            ADV_LOG(Warn) << "RenderTextureSpine: '" << skeleton->name() << "' holds no skeleton";
        } else {
            skeletonAnimation = player;
            // The second argument asks for looping, hence the negation: a one-shot animation does
            // not loop. A null result means there is no animation to watch, and the end callback
            // is then not called.
            trackEntry = player->SetAnimation(name, !oneShot);
            if (trackEntry) {
                // The handler holds the rig weakly, because the animation handle is shared and
                // could outlive it; a completion after the rig is gone does nothing.
                const platform::WeakPtr<RenderTextureSpine> self(this);
                trackEntry->SetCompleteHandler([self](platform::AnimationHandle&) {
                    if (RenderTextureSpine* rig = self.Get()) rig->OnComplete();
                });
            }
        }
    }

    platform::Camera* camera = renderCamera.Get();
    if (!camera) {
        ADV_LOG(Warn) << "RenderTextureSpine: rig without camera";
        return;
    }
    // A texture the camera already has is kept; the default size applies only when there is none.
    if (!camera->targetTexture())
        camera->SetTargetTexture(std::make_shared<platform::RenderTexture>(static_cast<int>(defaultTextureWidth),
                                                                           static_cast<int>(defaultTextureHeight)));

    // The skeleton shows only through the texture: the main camera (the first
    // one that draws to the screen) stops drawing the rig's layers.
    for (platform::Camera* other : platform::Camera::AllInDrawOrder()) {
        // Cameras with a target texture, such as another rig's, are passed over, and the loop
        // stops after the first screen camera. For a rig camera drawing only layer 8 (mask 0x100),
        // a screen mask of 0xFFF becomes 0xEFF.
        if (other == camera || other->targetTexture()) continue;
        other->SetCullingMask(other->cullingMask() & ~camera->cullingMask());
        break;
    }

    if (SceneObject* root = displayRoot.Get()) {
        const int pixelWidth = camera->pixelWidth();
        // Scales the root's layout from the camera's pixel width to the texture's default width.
        // At 960 pixels a is 2, so a root at (100, 50) moves to (200, 100) and doubles in size; at
        // 1920 a is 1 and x and y stay. A width of zero also gives 1, which avoids the division.
        const float a = pixelWidth > 0 ? defaultTextureWidth / static_cast<float>(pixelWidth) : 1.0f;
        const platform::Vec3 p = root->localPosition();
        root->SetLocalScale({a, a, 0});
        root->SetLocalPosition({p.x * a, p.y * a, 0});
    }
}

// Null without a camera, so callers have to check the result before showing it.
std::shared_ptr<platform::RenderTexture> RenderTextureSpine::RenderTexture() const {
    platform::Camera* camera = renderCamera.Get();
    return camera ? camera->targetTexture() : nullptr;
}

void RenderTextureSpine::SetRenderTexture(std::shared_ptr<platform::RenderTexture> texture) {
    if (platform::Camera* camera = renderCamera.Get()) camera->SetTargetTexture(std::move(texture));
}

// A player that has no skeleton yet also counts as nothing placed and reports 1.
float RenderTextureSpine::TimeScale() const {
    const platform::SkeletonPlayer* player = skeletonAnimation.Get();
    return player && player->HasSkeleton() ? player->TimeScale() : 1.0f;
}

void RenderTextureSpine::SetTimeScale(float scale) {
    if (platform::SkeletonPlayer* player = skeletonAnimation.Get()) player->SetTimeScale(scale);
}

// Reached only through the complete handler set in Initialize. Nothing here touches a member after
// the callback, which keeps the call valid even when the rig is destroyed in it.
void RenderTextureSpine::OnComplete() {
    ADV_LOG(Debug) << "RenderTextureSpine: '" << (trackEntry ? trackEntry->AnimationName() : std::string())
                   << "' complete";
    // A copy: the callback may destroy this rig.
    const OnEndDelegate callback = endCallback;
    if (callback) callback();
}

void RenderTextureSpine::RegisterTemplateType() {
    platform::TemplateRegistry::Register<RenderTextureSpine>(
        "RenderTextureSpine", [](RenderTextureSpine& c, const platform::PropertyReader& p) {
            // These strings are the property names looked up in the rig template and have to match
            // it; the other members are filled at run time by Finish and Initialize.
            p.ComponentRef("renderCamera", c.renderCamera);
            p.ObjectRef("displayRoot", c.displayRoot);
        });
}

} // namespace Adv
