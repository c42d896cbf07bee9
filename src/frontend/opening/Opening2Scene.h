#pragma once
// The opening-movie scene "Opening2": plays the built-in movie
// "Movies/demo01" once at the music volume setting, lets A or a tap skip
// it, and then loads the title scene "Top". A skip fades to black first and
// stops the player; the title is loaded once the player has stopped.
#include "platform/scene/Component.h"

namespace platform {
class Canvas;
class Image;
class MoviePlayer;
class RawImage;
} // namespace platform
namespace Common {
class FadeScriptOverlay;
}

class Opening2Scene : public platform::Component {
public:
    enum OpeningStatus { INIT = 0, IDLE = 1, BUSY = 2, BUSY2 = 3, FIN = 4 };

    static constexpr const char* SCENE_NAME = "Opening2";
    static constexpr const char* MOVIE = "Movies/demo01";
    static constexpr float FADE_SECONDS = 0.4f;

    // The movie surface, the full-screen tap and the player, made in code.
    static void Build();
    const char* TypeName() const override { return "Opening2Scene"; }

    OpeningStatus status = INIT;
    platform::WeakPtr<Common::FadeScriptOverlay> fade;
    platform::WeakPtr<platform::Image> videoImage;
    platform::WeakPtr<platform::RawImage> videoImage2;
    platform::WeakPtr<platform::MoviePlayer> videoPlayer2;
    platform::WeakPtr<platform::Canvas> mainCanvas;

    void OnClick();
    void VideoEnd();
    void VideoStop();
    void ExitScene(int mode);
    void GoTopScene();

protected:
    void Start() override;
    void Update() override;

private:
    void FadeToBlack();
};
