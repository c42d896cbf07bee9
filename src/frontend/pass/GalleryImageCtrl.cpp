/*
 * Shows one gallery entry at a time, from loading to closing. StartDisp stores the request and
 * starts the Opening routine, which waits for the picture, reports it loaded and fades the group
 * in. Input counts only while isEnabled is set, which happens when that fade ends. Key, click and
 * finished animation all lead to EndDisp, which fades out, frees the rig and then calls
 * endCallback.
 */
#include "frontend/pass/GalleryImageCtrl.h"

#include "adv/stage/RenderTextureSpine.h"
#include "common/input/Pad.h"
#include "common/resources/ManagedResources.h"
#include "common/screen/CanvasFade.h"
#include "common/sound/SoundSystemManager.h"
#include "platform/core/Log.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Sprite.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"

void GalleryImageCtrl::RegisterTemplateType() {
    platform::TemplateRegistry::Register<GalleryImageCtrl>(
        "GalleryImageCtrl", [](GalleryImageCtrl& c, const platform::PropertyReader& p) {
            p.ComponentRef("ImageObject", c.ImageObject);
        });
}

// Matches case-sensitively anywhere in the path: "Prefabs/Spine/SkeletonAnimation/room_001_04_01"
// is a rig, "Bg/bg053" a sprite.
bool GalleryImageCtrl::IsFilenameSpine(const std::string& fname) { return fname.find("Spine") != std::string::npos; }

void GalleryImageCtrl::Awake() {
    Common::CanvasFade::Hide(Group());
}

// The end callback comes first and the load callback second. Everything is stored before the
// routine starts, since Opening reads Data, and clearing closing_ lets EndDisp work again.
void GalleryImageCtrl::StartDisp(Callback a, Callback b, const GalleryItem& d) {
    Data = d;
    loadCallback = std::move(b);
    endCallback = std::move(a);
    closing_ = false;
    StartRoutine(Opening());
}

platform::Routine GalleryImageCtrl::Opening() {
    platform::WeakPtr<GalleryImageCtrl> self(this);
    std::shared_ptr<platform::Texture> texture;
    if (IsFilenameSpine(Data.Path)) {
        ReleaseSpine();
        // Shared with the callback, so the flag stays valid even if the answer comes after this
        // routine is gone.
        auto answered = std::make_shared<bool>(false);
        Adv::RenderTextureSpine::Create(
            0, Data.Path, Data.Anim,
            [self, answered](Adv::RenderTextureSpine* rig) {
                *answered = true;
                GalleryImageCtrl* viewer = self.Get();
                // With the viewer gone nobody would hold the new rig, so it is destroyed here.
                if (!viewer) {
                    if (rig) platform::SceneObject::Destroy(rig->gameObject());
                    return;
                }
                viewer->spine = rig;
                if (rig && viewer->Data.SoundNo != 0)
                    Common::SoundSystemManager::instance().PlayBGM(viewer->Data.SoundNo);
            },
            [self] {
                if (self) self->OnAnimationComplete();
            },
            true, false);
        while (!*answered) co_await platform::NextFrame{};
        if (Adv::RenderTextureSpine* rig = spine.Get())
            texture = rig->RenderTexture();
        else
            ADV_LOG(Warn) << "gallery: animation " << Data.Path << " could not be made";
    } else {
        auto request = Common::ManagedResources::LoadAsync<platform::Sprite>(Data.Path);
        while (!request->isDone()) co_await platform::NextFrame{};
        if (std::shared_ptr<platform::Sprite> sprite = request->assetAs<platform::Sprite>())
            texture = sprite->texture();
        else
            ADV_LOG(Warn) << "gallery: picture " << Data.Path << " could not be loaded";
        if (Data.SoundNo != 0) Common::SoundSystemManager::instance().PlayBGM(Data.SoundNo);
    }
    // A picture that cannot be loaded still opens the viewer, empty, so the
    // player can close it again.
    if (platform::RawImage* image = ImageObject.Get()) {
        image->SetTexture(texture);
        image->SetNativeSize();
    }
    // Called even when loading failed, so a caller's busy sign is taken down in either case.
    if (loadCallback) loadCallback(0);
    StartRoutine(Common::CanvasFade::Run(Group(), true, [self] {
        if (self) self->SetIsEnabled(true);
    }));
}

// The image drops the rig's texture before the rig is destroyed. Without a rig this does nothing,
// so sprite entries can call it too.
void GalleryImageCtrl::ReleaseSpine() {
    Adv::RenderTextureSpine* rig = spine.Get();
    if (!rig) return;
    if (platform::RawImage* image = ImageObject.Get()) image->SetTexture(nullptr);
    platform::SceneObject::Destroy(rig->gameObject());
    spine = nullptr;
}

// Input goes off first, so a key or click during the tail cannot close the viewer early.
void GalleryImageCtrl::OnAnimationComplete() {
    if (!isEnabled) return;
    SetIsEnabled(false);
    Invoke([this] { EndDisp(); }, Data.TailTime);
}

void GalleryImageCtrl::Update() {
    if (!isEnabled) return;
    const uint32_t trigger = Common::Pad::Instance()->GetPadStatus().trigger;
    if (trigger & (Common::Pad::BUTTON_A | Common::Pad::BUTTON_B)) EndDisp();
}

void GalleryImageCtrl::OnPointerClick(platform::PointerEventData&) {
    if (isEnabled) EndDisp();
}

void GalleryImageCtrl::EndDisp() {
    // One close per opening: the end callback comes once.
    if (closing_) return;
    closing_ = true;
    SetIsEnabled(false);
    if (Data.SoundNo != 0) Common::SoundSystemManager::instance().FadeOutBGM(BGM_FADE_FRAMES);
    platform::WeakPtr<GalleryImageCtrl> self(this);
    // The rig is released only after the fade, since the picture is still visible until then, and
    // before endCallback, so the caller finds the viewer already emptied.
    StartRoutine(Common::CanvasFade::Run(Group(), false, [self] {
        GalleryImageCtrl* viewer = self.Get();
        if (!viewer) return;
        viewer->ReleaseSpine();
        if (viewer->endCallback) viewer->endCallback(0);
    }));
}
