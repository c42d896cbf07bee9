#pragma once
// The controller of the title screen, scene "Top". The petal background (a
// skeletal animation rendered into a texture) stands still under a prompt
// asking for any button; the first press (or a click on the background)
// plays the prompt's closing animation, brings the background up to speed
// and opens the title menu. The menu's result decides: a new game, the save
// screen in load mode, the section chart, the bonus scene, or back to the
// prompt. While the prompt shows, two buttons open the terms of use and
// the cache-clear dialog.
//
// Whatever is picked goes into GlobalData before "Adv" or "Pass" loads.
// Leaving fades to black over 0.4 s (the music fades out over 25 frames,
// except on the way to the bonus scene, which keeps the title music).
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

#include <array>
#include <functional>

namespace platform {
class Button;
class Canvas;
class RawImage;
class SkeletonPlayer;
struct PointerEventData;
} // namespace platform
namespace Common {
class FadeScriptOverlay;
}
namespace Adv {
class RenderTextureSpine;
class SaveLoadCtrl;
class TitleSelectCtrl2;
} // namespace Adv
class TopMenuCtrl;

class TopScene : public platform::Component {
public:
    enum TopStatus { INIT = 0, IDLE = 1, BUSY = 2, FIN = 3 };

    static constexpr const char* SCENE_NAME = "Top";
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Top/Top";
    static constexpr const char* BACKGROUND_PATH = "Prefabs/Spine/SkeletonAnimation/title_petal";
    static constexpr const char* BACKGROUND_ANIMATION = "animation";
    static constexpr const char* PROMPT_LOOP = "press_animation";
    static constexpr const char* PROMPT_CLOSE = "please_touch";
    static constexpr float EXIT_FADE_SECONDS = 0.4f;
    static constexpr float BACKGROUND_SPEED_SECONDS = 0.4f;
    static constexpr float RETURN_MENU_SECONDS = 0.2f;
    static constexpr int EXIT_MUSIC_FADE_FRAMES = 25;
    static constexpr int TITLE_BGM_NO = 1;
    static constexpr int PRESS_SE_NO = 4;
    static constexpr std::array<const char*, 2> preloadResources = {"Prefabs/Top/TitleSelect2",
                                                                    "Prefabs/Common/Views/ConfigWindow"};

    // The scene's content from its template, the save screen placed in it.
    static void Build();
    static void RegisterTemplateType();
    const char* TypeName() const override { return "TopScene"; }

    TopStatus status = INIT;
    platform::WeakPtr<Common::FadeScriptOverlay> fade;
    bool soundDestroyed = false;
    platform::WeakPtr<platform::SceneObject> prompt;
    platform::WeakPtr<TopMenuCtrl> menuCtrl;
    platform::WeakPtr<Adv::TitleSelectCtrl2> titleSelectCtrl;
    platform::WeakPtr<Adv::SaveLoadCtrl> saveLoadCtrl;
    platform::WeakPtr<platform::Canvas> mainCanvas;
    platform::WeakPtr<platform::RawImage> bg;
    platform::WeakPtr<Adv::RenderTextureSpine> animationBack;
    platform::WeakPtr<platform::Button> termsButton;
    platform::WeakPtr<platform::Button> cacheClearButton;

    void OnBgClick(platform::PointerEventData& e);
    void TermsDisp();
    void CacheClear();
    void PressAnyButton();
    void DispMenu();
    void AnimationBackTimeScaleUp();
    void AnimationBackTimeScaleDown();
    void ExitScene(int mode);
    void GoAdvScene();
    void GoPassScene();
    void ReturnMenu() { status = BUSY; }

protected:
    void Start() override;
    void Update() override;

private:
    void OnBackgroundReady(Adv::RenderTextureSpine* spine);
    void OnMenuResult(int v);
    void OnChartResult(int title, int chapter);
    void OnLoadResult(int mode, int slot);
    // A cancelled chart or save screen: the menu fades back in.
    void BackToMenu();
    void ShowCornerButtons(bool on);
    void ShowPromptLabel(bool on);
    void OpenChart();
    void OpenCacheClear(std::function<void()> closed);
    platform::SkeletonPlayer* PromptPlayer() const;
    void TweenBackgroundSpeed(float to, bool up);
    platform::Routine Preload();

    unsigned long long speedTween_ = 0;
};
