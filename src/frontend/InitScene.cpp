/*
 * Runs the start-up screen as a state machine shared by a per-frame Update and a coroutine. Build
 * creates the objects and wires them to the controller; Start raises the fade panel, hands over
 * the sound channels and starts BGChange, which loads the second picture while the first one
 * shows. Update waits for the timer or a press and calls DoNext, whose first pass sets CHANGE, the
 * signal BGChange waits for. After the cross-fade BGChange sets bg to 2 and gives control back
 * through IDLE, so the next pass leaves through ExitScene.
 */
#include "frontend/InitScene.h"

#include "common/dialog/LoadingView.h"
#include "common/global/AchievementManager.h"
#include "common/input/Pad.h"
#include "common/resources/ManagedResources.h"
#include "common/screen/CanvasScalerAdjust.h"
#include "common/screen/FadeScriptOverlay.h"
#include "common/screen/Frame.h"
#include "common/screen/FrameUD.h"
#include "common/sound/DataOnLoad.h"
#include "common/sound/SoundSystemManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

// Created without a parent, so each channel sits on an object of its own that InitializeSound can
// keep across scene loads.
platform::AudioSource* MakeChannel(const char* name) {
    return platform::SceneObject::Create(name)->AddComponent<platform::AudioSource>();
}

platform::Image* FullScreenImage(const char* name, platform::SceneObject* parent) {
    platform::SceneObject* o = platform::SceneObject::Create(name, parent);
    auto* rect = o->AddComponent<platform::RectTransform>();
    // Anchors at opposite corners with a size delta of 0 stretch the image over its parent,
    // whatever the canvas size.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    return o->AddComponent<platform::Image>();
}

} // namespace

void InitScene::Build() {
    using platform::SceneObject;
    auto* listener = SceneObject::Create("AudioListener")->AddComponent<platform::AudioListener>();
    platform::AudioSource* bgm = MakeChannel("BgmObj");
    platform::AudioSource* se = MakeChannel("SeObj");
    platform::AudioSource* seSystem = MakeChannel("SeSystemObj");
    platform::AudioSource* voice = MakeChannel("VoiceObj");
    platform::AudioSource* voiceSystem = MakeChannel("VoiceSystemObj");

    SceneObject* canvasObject = SceneObject::Create("Canvas");
    canvasObject->AddComponent<platform::RectTransform>();
    auto* canvas = canvasObject->AddComponent<platform::Canvas>();
    platform::Image* backdrop = FullScreenImage("BgColor", canvasObject);
    // Opaque black: this is what shows when BGChange has taken the picture's alpha down to 0.
    backdrop->SetColor({0, 0, 0, 1});
    SceneObject* pictureObject = SceneObject::Create("Bg", canvasObject);
    pictureObject->AddComponent<platform::RectTransform>();
    auto* picture = pictureObject->AddComponent<platform::Image>();
    // A missing picture is only logged; the timer still runs and the screen moves on as usual.
    if (auto sprite = platform::Resources::Load<platform::Sprite>(FIRST_PICTURE)) {
        picture->SetSprite(sprite);
        picture->SetNativeSize();
    } else {
        ADV_LOG(Warn) << "start-up scene: picture " << FIRST_PICTURE << " is missing";
    }

    // The references are filled in after AddComponent returns, so this wiring counts on Start
    // running later than Build.
    auto* scene = SceneObject::Create("InitScene")->AddComponent<InitScene>();
    scene->_audioListener = listener;
    scene->_bgmObj = bgm;
    scene->_seObj = se;
    scene->_seSystemObj = seSystem;
    scene->_voiceObj = voice;
    scene->_voiceSystemObj = voiceSystem;
    scene->bgImage = picture;
    scene->bgColorImage = backdrop;
    scene->mainCanvas = canvas;
}

void InitScene::Start() {
    if (Common::LoadingView* busy = Common::LoadingView::Instance()) busy->SetVisible(false);
    Common::FadeScriptOverlay* panel = Common::FadeScriptOverlay::Show();
    // A fade time of 0 clears the panel at its first step, which comes a
    // frame after this one; cleared now as well, so that the first frame
    // shown is the picture, not a black screen.
    if (panel) {
        panel->fadeTime = 0;
        panel->startFade = true;
        panel->SetColor({0, 0, 0, 0});
    }
    // Held weakly: Update takes a panel that no longer exists as a finished fade, and ExitScene
    // then leaves without one.
    fade = panel;
    status = INIT;
    InitializeSound();
    // Started now so that the load overlaps the first picture's display; the routine changes
    // nothing on screen until the status becomes CHANGE.
    StartRoutine(BGChange());
    if (platform::Canvas* canvas = mainCanvas.Get()) {
        platform::SceneObject* o = canvas->gameObject();
        if (!o->GetComponent<CanvasScalerAdjust>()) o->AddComponent<CanvasScalerAdjust>();
    }
    Common::Frame::Create();
    Common::FrameUD::Create();
}

void InitScene::InitializeSound() {
    auto keep = [](platform::Component* c) {
        if (c) c->gameObject()->DontDestroyOnLoad();
    };
    // The listener and channels must outlive this scene, because the sound player keeps using them
    // in the scenes that follow.
    keep(_audioListener.Get());
    keep(_bgmObj.Get());
    keep(_seObj.Get());
    keep(_seSystemObj.Get());
    keep(_voiceObj.Get());
    keep(_voiceSystemObj.Get());
    Common::DataOnLoad::SetAudioListener(_audioListener.Get());
    Common::DataOnLoad::SetBgmObj(_bgmObj.Get());
    Common::DataOnLoad::SetSeObj(_seObj.Get());
    Common::DataOnLoad::SetSeSystemObj(_seSystemObj.Get());
    Common::DataOnLoad::SetVoiceObj(_voiceObj.Get());
    Common::DataOnLoad::SetVoiceSystemObj(_voiceSystemObj.Get());
    Common::SoundSystemManager::instance().SetSoundObject(_bgmObj.Get(), _seObj.Get(), _seSystemObj.Get(),
                                                          _voiceObj.Get(), _voiceSystemObj.Get());
}

// Counts only the frame in which a press begins, so a finger or button held down from earlier does
// not skip a picture.
bool InitScene::TappedThisFrame() {
    if (platform::Input::GetMouseButtonDown(0)) return true;
    for (const platform::Touch& t : platform::Input::touches())
        if (t.phase == platform::TouchPhase::Began) return true;
    return false;
}

void InitScene::Update() {
    switch (status) {
    case INIT: {
        Common::FadeScriptOverlay* panel = fade.Get();
        // This branch runs once, as it moves the status on; the achievements are therefore
        // registered a single time, after the panel has cleared.
        if (!panel || panel->alpha.a <= 0) {
            if (Common::AchievementManager* a = Common::AchievementManager::Instance()) a->Register();
            status = IDLE;
            // A fully transparent panel could still catch taps meant for what lies below;
            // ExitScene turns this back on.
            if (panel) panel->SetRaycastTarget(false);
            counter = 0;
        }
        break;
    }
    case IDLE: {
        // Time is added only in IDLE, so the load and the cross-fade do not shorten the notice's
        // own 3 seconds.
        counter += platform::Time::deltaTime();
        bool pressed = false;
        if (Common::Pad* pad = Common::Pad::Instance())
            pressed = (pad->GetPadStatus().trigger & Common::Pad::BUTTON_A) != 0;
        // One chain, so the timer, button A and a tap in the same frame advance the screen by one
        // step, not two.
        if (counter >= DISPLAY_SECONDS || pressed)
            DoNext();
        else if (TappedThisFrame())
            OnClick();
        break;
    }
    case CHANGE:
    case FIN: break;
    }
}

void InitScene::OnClick() {
    if (status == IDLE) DoNext();
}

// With bg at 0 the first call asks for the cross-fade; with bg at 2 the second call leaves. Both
// branches take the status out of IDLE, which keeps further presses from calling this again
// meanwhile.
void InitScene::DoNext() {
    if (bg != 2) {
        status = CHANGE;
        counter = 0;
    } else {
        status = FIN;
        ExitScene(1);
    }
}

platform::Routine InitScene::BGChange() {
    // If the load is still running when the first picture's time is up, that picture stays until
    // the load ends; the wait for CHANGE then passes at once.
    auto request = Common::ManagedResources::LoadAsync<platform::Sprite>(NOTICE_PICTURE);
    while (!request->isDone()) co_await platform::NextFrame{};
    nextSprite = request->assetAs<platform::Sprite>();
    if (!nextSprite) ADV_LOG(Warn) << "start-up scene: notice picture " << NOTICE_PICTURE << " is missing";
    while (status != CHANGE) co_await platform::NextFrame{};

    platform::Image* image = bgImage.Get();
    if (!image) co_return;
    // Only the alpha changes: a tinted picture keeps its tint.
    while (image->color().a > 0) {
        platform::Color c = image->color();
        // At 6 per second a full fade takes about 1/6 s: at 60 frames per second each step is 0.1,
        // so roughly ten steps out and ten back in.
        c.a -= CROSS_FADE_RATE * platform::Time::deltaTime();
        image->SetColor(c);
        // Waits only while something is left to fade, so the picture is swapped in the same frame
        // that reaches 0. The image is fetched again after each wait because it may have been
        // destroyed in between.
        if (c.a > 0) {
            co_await platform::NextFrame{};
            if (!(image = bgImage.Get())) co_return;
        }
    }
    platform::Color c = image->color();
    // The last step can overshoot, for example from 0.05 to -0.05, so the alpha is set to exactly
    // 0 before the fade-in starts from it.
    c.a = 0;
    image->SetColor(c);
    image->SetSprite(nextSprite);
    if (nextSprite) image->SetNativeSize();
    while (image->color().a < 1) {
        c = image->color();
        c.a += CROSS_FADE_RATE * platform::Time::deltaTime();
        image->SetColor(c);
        if (c.a < 1) {
            co_await platform::NextFrame{};
            if (!(image = bgImage.Get())) co_return;
        }
    }
    c = image->color();
    c.a = 1;
    image->SetColor(c);
    // Update now counts from the 0 DoNext left in counter, and the next DoNext takes the exit
    // branch.
    bg = 2;
    status = IDLE;
}

void InitScene::ExitScene(int mode) {
    if (Common::FadeScriptOverlay* panel = fade.Get()) {
        // Blocks taps on the scene while it fades out.
        panel->SetRaycastTarget(true);
        panel->fadein = false;
        panel->startFade = true;
        panel->fadeTime = EXIT_FADE_SECONDS;
    }
    // Shown now and kept through the title's load, which hides it; the
    // spinner only if that takes a while.
    if (Common::LoadingView* busy = Common::LoadingView::Instance()) busy->VisibleLater(SPINNER_DELAY_SECONDS);
    // The delay equals the fade time, so loading starts once the screen is dark. The spinner's 0.7
    // s run from the same moment, so it shows about 0.3 s into a load that is still going.
    if (mode == 0)
        Invoke([this] { GoOpeningScene(); }, EXIT_FADE_SECONDS);
    else
        Invoke([this] { GoTopScene(); }, EXIT_FADE_SECONDS);
}

void InitScene::GoTopScene() { platform::SceneManager::Instance().LoadSceneAsync("Top"); }
void InitScene::GoOpeningScene() { platform::SceneManager::Instance().LoadSceneAsync("Opening2"); }
