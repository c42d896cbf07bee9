/*
 * Builds the movie scene in code and runs it as a small state machine driven by Update. INIT waits
 * for the fade panel to clear and starts the player, and IDLE watches for a skip or the last
 * frame. A skip goes through BUSY, while the screen darkens, and BUSY2, once the player has been
 * told to stop; a movie that ends or cannot play goes straight to FIN. Both paths meet in
 * GoTopScene, and status changes before each delayed call so that no later frame starts a second
 * exit.
 */
#include "frontend/opening/Opening2Scene.h"

#include "common/dialog/LoadingView.h"
#include "common/input/Pad.h"
#include "common/prefs/PlayerPrefsWrapper.h"
#include "common/prefs/PrefKey.h"
#include "common/prefs/PrefValueDefault.h"
#include "common/screen/CanvasScalerAdjust.h"
#include "common/screen/FadeScriptOverlay.h"
#include "common/screen/Frame.h"
#include "common/screen/FrameUD.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/video/MoviePlayer.h"

namespace {

// Anchors at the parent's corners with a zero size delta make the rectangle follow the parent's
// size. A null parent puts the object at the root.
platform::SceneObject* FullScreen(const char* name, platform::SceneObject* parent) {
    platform::SceneObject* o = platform::SceneObject::Create(name, parent);
    auto* rect = o->AddComponent<platform::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    return o;
}

} // namespace

// Creation order is drawing order: black ground, movie surface, then the tap area on top. The
// surface stays transparent until Update has a playing movie to show, and the tap area is
// invisible but still a raycast target, so it receives clicks. The scene's references have to be
// filled before Start reads them.
void Opening2Scene::Build() {
    platform::SceneObject* canvasObject = FullScreen("Canvas", nullptr);
    auto* canvas = canvasObject->AddComponent<platform::Canvas>();
    platform::SceneObject* ground = FullScreen("BgColor", canvasObject);
    ground->AddComponent<platform::Image>()->SetColor({0, 0, 0, 1});
    platform::SceneObject* surface = platform::SceneObject::Create("Video", canvasObject);
    auto* surfaceRect = surface->AddComponent<platform::RectTransform>();
    surfaceRect->SetSizeDelta({1920, 1080});
    auto* picture = surface->AddComponent<platform::RawImage>();
    picture->SetColor({1, 1, 1, 0});
    platform::SceneObject* tap = FullScreen("Button", canvasObject);
    auto* tapArea = tap->AddComponent<platform::Image>();
    tapArea->SetColor({0, 0, 0, 0});
    tapArea->SetRaycastTarget(true);
    auto* player = platform::SceneObject::Create("VideoPlayer")->AddComponent<platform::MoviePlayer>();

    auto* scene = platform::SceneObject::Create("Opening2Scene")->AddComponent<Opening2Scene>();
    scene->videoImage2 = picture;
    scene->videoPlayer2 = player;
    scene->mainCanvas = canvas;
    platform::WeakPtr<Opening2Scene> self(scene);
    tap->AddComponent<platform::EventTrigger>()->Add(platform::EventTriggerType::PointerClick,
                                                    [self](platform::PointerEventData&) {
                                                        if (self) self->OnClick();
                                                    });
}

void Opening2Scene::Start() {
    if (Common::LoadingView* busy = Common::LoadingView::Instance()) busy->SetVisible(false);
    Common::FadeScriptOverlay* panel = Common::FadeScriptOverlay::Show();
    if (panel) {
        panel->fadein = true;
        panel->fadeTime = FADE_SECONDS;
        panel->startFade = true;
    }
    fade = panel;
    status = INIT;
    if (platform::Image* i = videoImage.Get()) i->gameObject()->SetActive(false);
    if (platform::MoviePlayer* player = videoPlayer2.Get()) {
        // The setting counts in tenths, so 7 gives a volume of 0.7. The cast comes before the
        // division, which would otherwise drop the fraction.
        const int bgm = Common::PlayerPrefsWrapper::GetInt(Common::PrefKey::BGM, Common::PrefValueDefault::BGM);
        player->SetDirectAudioVolume(0, static_cast<float>(bgm) / 10);
        player->SetClip(MOVIE);
    }
    if (platform::Canvas* canvas = mainCanvas.Get()) {
        platform::SceneObject* o = canvas->gameObject();
        if (!o->GetComponent<CanvasScalerAdjust>()) o->AddComponent<CanvasScalerAdjust>();
    }
    Common::Frame::Create();
    Common::FrameUD::Create();
}

void Opening2Scene::Update() {
    platform::MoviePlayer* player = videoPlayer2.Get();
    switch (status) {
    case INIT: {
        // A missing panel counts as a finished fade, so the movie starts at once.
        Common::FadeScriptOverlay* panel = fade.Get();
        // The panel's own colour: its alpha field reads 0 until its first step.
        if (panel && panel->color().a > 0) break;
        status = IDLE;
        // The clear panel would still catch taps meant for the skip area beneath it; FadeToBlack
        // turns its raycasts on again.
        if (panel) panel->SetRaycastTarget(false);
        if (player) player->Play();
        if (!player || !player->isPlaying()) {
            // A movie that cannot be played is over before it began.
            ADV_LOG(Warn) << "opening: the movie " << MOVIE << " does not play";
            status = FIN;
            ExitScene(0);
            break;
        }
        if (platform::RawImage* surface = videoImage2.Get()) {
            surface->SetTexture(player->texture());
            surface->SetColor({1, 1, 1, 1});
        }
        break;
    }
    case IDLE:
        // A skip is tested before the natural end, so A pressed on the last frame takes the skip
        // path. A player that has gone away counts as a finished movie.
        if (Common::Pad::Instance()->GetPadStatus().trigger & Common::Pad::BUTTON_A) {
            VideoEnd();
        } else if (!player || player->frame() >= player->frameCount()) {
            status = FIN;
            ExitScene(0);
        }
        break;
    case BUSY2:
        if (!player || !player->isPlaying()) GoTopScene();
        break;
    case BUSY:
    case FIN: break;
    }
}

// Taps during the fade-in or after an exit has begun are ignored.
void Opening2Scene::OnClick() {
    if (status == IDLE) VideoEnd();
}

void Opening2Scene::FadeToBlack() {
    if (Common::FadeScriptOverlay* panel = fade.Get()) {
        panel->SetRaycastTarget(true);
        panel->fadein = false;
        panel->startFade = true;
        panel->fadeTime = FADE_SECONDS;
    }
}

// The movie keeps running under the darkening panel and is stopped only after FADE_SECONDS. BUSY
// keeps Update and OnClick from starting another exit meanwhile.
void Opening2Scene::VideoEnd() {
    status = BUSY;
    FadeToBlack();
    Invoke([this] { VideoStop(); }, FADE_SECONDS);
}

void Opening2Scene::VideoStop() {
    if (platform::MoviePlayer* player = videoPlayer2.Get()) player->Stop();
    status = BUSY2;
}

// The argument is ignored. Callers set FIN first, because this method leaves status alone and IDLE
// would call it again on the next frame.
void Opening2Scene::ExitScene(int) {
    FadeToBlack();
    Invoke([this] { GoTopScene(); }, FADE_SECONDS);
}

void Opening2Scene::GoTopScene() {
    // Once only: the stopped player keeps reporting that it does not play.
    if (status == BUSY2) status = FIN;
    if (Common::LoadingView* busy = Common::LoadingView::Instance()) busy->SetVisible(true);
    platform::SceneManager::Instance().LoadScene("Top");
}
