#pragma once
// The gallery's full-screen picture viewer, part of the gallery template.
// StartDisp loads the entry's picture (a sprite, or a skeletal animation
// rendered into a texture when the path holds "Spine"), reports it ready
// through the load callback, plays the entry's music if it has one and
// fades in. Once shown, A, B or a click closes it; a one-shot animation
// closes it by itself TailTime seconds after it has played. The viewer
// fades out (the entry's music fading over 9 frames), lets a skeletal
// picture go and reports 0 through the end callback.
#include "frontend/pass/GalleryItem.h"
#include "common/screen/InputScreen.h"
#include "platform/ui/PointerHandlers.h"

#include <functional>

namespace Adv {
class RenderTextureSpine;
}
namespace platform {
class RawImage;
} // namespace platform

class GalleryImageCtrl : public Common::InputScreen, public platform::IPointerClickHandler {
public:
    static constexpr int BGM_FADE_FRAMES = 9;
    using Callback = std::function<void(int)>;

    const char* TypeName() const override { return "GalleryImageCtrl"; }
    static void RegisterTemplateType();
    static bool IsFilenameSpine(const std::string& fname);

    void StartDisp(Callback a, Callback b, const GalleryItem& d);
    void EndDisp();
    void OnPointerClick(platform::PointerEventData& e) override;

    GalleryItem Data;
    platform::WeakPtr<platform::RawImage> ImageObject;
    platform::WeakPtr<Adv::RenderTextureSpine> spine;
    Callback loadCallback;
    Callback endCallback;

protected:
    void Awake() override;
    void Update() override;

private:
    void ReleaseSpine();
    void OnAnimationComplete();
    platform::Routine Opening();
    bool closing_ = false;
};
