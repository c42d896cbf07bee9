#pragma once
// The controller of the first scene: makes the audio listener and the five
// sound channels persistent and hands them to the sound player, fits the
// canvas, makes the letter-box bars, shows the scene's own picture and then
// the notice "Init/fiction" (3 s each, or until A or a tap, with a
// cross-fade between them), fades to black and loads "Top".
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

#include <memory>

namespace platform {
class AudioListener;
class AudioSource;
class Canvas;
class Image;
class Sprite;
} // namespace platform
namespace Common {
class FadeScriptOverlay;
}

class InitScene : public platform::Component {
public:
    enum InitStatus { INIT = 0, IDLE = 1, CHANGE = 2, FIN = 3 };

    static constexpr const char* SCENE_NAME = "Init";
    static constexpr const char* FIRST_PICTURE = "Init/logo";
    static constexpr const char* NOTICE_PICTURE = "Init/fiction";
    static constexpr float DISPLAY_SECONDS = 3.0f;
    static constexpr float CROSS_FADE_RATE = 6.0f;
    static constexpr float EXIT_FADE_SECONDS = 0.4f;
    static constexpr float SPINNER_DELAY_SECONDS = 0.7f;

    // The scene's builder: audio objects, the canvas with the backdrop and
    // the picture, and the controller wired to them.
    static void Build();

    const char* TypeName() const override { return "InitScene"; }

    platform::WeakPtr<platform::AudioListener> _audioListener;
    platform::WeakPtr<platform::AudioSource> _bgmObj, _seObj, _seSystemObj, _voiceObj, _voiceSystemObj;
    platform::WeakPtr<platform::Image> bgImage;
    platform::WeakPtr<platform::Image> bgColorImage;
    InitStatus status = INIT;
    float counter = 0;
    int bg = 0;
    std::shared_ptr<platform::Sprite> nextSprite;
    platform::WeakPtr<Common::FadeScriptOverlay> fade;
    platform::WeakPtr<platform::Canvas> mainCanvas;

    // The full-screen tap: acts like A while a picture shows.
    void OnClick();
    void InitializeSound();
    void DoNext();
    void ExitScene(int mode);
    void GoTopScene();
    void GoOpeningScene();

protected:
    void Start() override;
    void Update() override;

private:
    platform::Routine BGChange();
    static bool TappedThisFrame();
};
