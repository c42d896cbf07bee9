#pragma once
// A skeletal animation made for the scene, turned into a picture: a rig with
// its own camera renders the skeleton into a 1920 x 1080 texture, which the
// caller shows on a raw image. The stage's animated backgrounds, the title
// screen and the gallery create one with Create, at once or in the
// background, and are told through the completion callback each time the
// animation completes.
//
// The rig is the screen template "Prefabs/Common/RenderTextureSpine" followed
// by the rig index: a RenderTextureSpine component whose camera draws a
// camera-mode canvas holding the display root, on a layer of the rig's own
// (8 for rig 0, 9 for rig 1). The skeleton template (loaded through the
// resolver, so downloaded content may replace it) is an object with a
// SkeletonPlayer and a CanvasSkeleton.
//
// When the rig or the skeleton template cannot be loaded, the ready callback
// is called with null (and the failure logged), so a caller waiting for it is
// never left waiting.
#include <functional>
#include <memory>
#include <string>

#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"
#include "platform/skeleton/AnimationHandle.h"
#include "platform/skeleton/SkeletonPlayer.h"
#include "platform/template/Template.h"

namespace Adv {

class RenderTextureSpine : public platform::Cloneable<RenderTextureSpine> {
public:
    using OnCreateDelegate = std::function<void(RenderTextureSpine*)>;
    using OnEndDelegate = std::function<void()>;

    static constexpr float defaultTextureWidth = 1920.0f;
    static constexpr float defaultTextureHeight = 1080.0f;

    RenderTextureSpine() = default;
    // A copy keeps the rig's camera and display root (moved to the copies by
    // RemapReferences) and nothing of what was placed or set on the original.
    RenderTextureSpine(const RenderTextureSpine& other);
    const char* TypeName() const override { return "RenderTextureSpine"; }
    void RemapReferences(const platform::CloneMap& map) override;

    // Set in the rig template.
    platform::WeakPtr<platform::Camera> renderCamera;
    platform::WeakPtr<platform::SceneObject> displayRoot;
    bool initialized = false;
    bool isOneShot = false;
    OnEndDelegate endCallback;
    platform::WeakPtr<platform::SkeletonPlayer> skeletonAnimation;
    std::shared_ptr<platform::AnimationHandle> trackEntry;

    // idx picks the rig template, path is the skeleton template's resource
    // path, name the animation to play, once when oneShot. With sync the rig
    // is made before returning (createCallback has then been called);
    // otherwise the result is null and createCallback delivers the rig from
    // a later frame.
    static RenderTextureSpine* Create(int idx, const std::string& path, const std::string& name,
                                      OnCreateDelegate createCallback, OnEndDelegate finishCallback, bool oneShot,
                                      bool sync);

    // The texture the rig's camera renders into; setting it replaces the
    // camera's target texture.
    std::shared_ptr<platform::RenderTexture> RenderTexture() const;
    void SetRenderTexture(std::shared_ptr<platform::RenderTexture> texture);

    // Playback speed of the placed skeleton: 1 while none is placed, and
    // setting it then does nothing.
    float TimeScale() const;
    void SetTimeScale(float scale);

    platform::SceneObject* DisplayRoot() const { return displayRoot.Get(); }
    void SetDisplayRoot(platform::SceneObject* root) { displayRoot = root; }

    // Places the skeleton (may be null) and sets up the camera's texture;
    // done once per rig.
    void Initialize(platform::SceneObject* skeleton, const std::string& name, bool oneShot);

    static std::string RigPath(int idx) { return "Prefabs/Common/RenderTextureSpine" + std::to_string(idx); }
    // Registers the component type with the screen templates; call once at start-up.
    static void RegisterTemplateType();

    // Builds a rig from loaded templates (either may be null: then the ready
    // callback gets null); used by both forms of Create.
    static RenderTextureSpine* Finish(const std::shared_ptr<platform::Template>& rigTemplate,
                                      const std::shared_ptr<platform::Template>& skeletonTemplate,
                                      const std::string& path, const std::string& name,
                                      const OnCreateDelegate& createCallback, OnEndDelegate finishCallback,
                                      bool oneShot);

protected:
    void Start() override;

private:
    void OnComplete();
};

// Hosts the background load of one rig on a temporary object.
class RenderTextureSpineLoader : public platform::Component {
public:
    const char* TypeName() const override { return "RenderTextureSpineLoader"; }
    platform::Routine Load(int idx, std::string path, std::string name, RenderTextureSpine::OnCreateDelegate createCallback,
                           RenderTextureSpine::OnEndDelegate finishCallback, bool oneShot);
};

} // namespace Adv
