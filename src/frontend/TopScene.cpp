/*
 * Runs the title screen, with a status field that decides when input is taken while fades,
 * animations and other screens report back through callbacks. Build makes the screen from a
 * template; Start covers it and requests an animated background, whose arrival starts the fade,
 * and Update then opens input. A press closes the prompt and opens the menu, whose answer goes to
 * OnMenuResult. That either sets the title, chapter and slot in GlobalData and leaves, or opens a
 * further screen that comes back to the menu on a cancel.
 */
#include "frontend/TopScene.h"

#include "adv/engine/AdvGame.h"
#include "adv/screens/chart/TitleSelectCtrl2.h"
#include "adv/screens/saveload/SaveLoadCtrl.h"
#include "adv/stage/RenderTextureSpine.h"
#include "common/dialog/CacheClearWindow.h"
#include "common/dialog/LoadingView.h"
#include "common/global/GlobalData.h"
#include "common/input/Pad.h"
#include "common/screen/CanvasScalerAdjust.h"
#include "common/screen/FadeScriptOverlay.h"
#include "common/screen/Frame.h"
#include "common/screen/FrameUD.h"
#include "common/screen/ScreenTemplate.h"
#include "common/sound/SoundSystemManager.h"
#include "frontend/terms/TermsWindow.h"
#include "frontend/title/TopMenuCtrl.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/SkeletonPlayer.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/Template.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UiMethods.h"

#include <string>

namespace {

void HideBusy() {
    if (Common::LoadingView* busy = Common::LoadingView::Instance()) busy->SetVisible(false);
}

void ShowBusy() {
    if (Common::LoadingView* busy = Common::LoadingView::Instance()) busy->SetVisible(true);
}

} // namespace

// The quoted names are the keys templates use for these fields and for the two button methods, so
// renaming one here means changing the templates that use it. The methods ignore their string
// argument.
void TopScene::RegisterTemplateType() {
    platform::TemplateRegistry::Register<TopScene>("TopScene", [](TopScene& s, const platform::PropertyReader& p) {
        p.ObjectRef("prompt", s.prompt);
        p.ComponentRef("menuCtrl", s.menuCtrl);
        p.ComponentRef("mainCanvas", s.mainCanvas);
        p.ComponentRef("bg", s.bg);
        p.ComponentRef("termsButton", s.termsButton);
        p.ComponentRef("cacheClearButton", s.cacheClearButton);
    });
    platform::UiMethods::Register<TopScene>("TopScene", "TermsDisp",
                                            [](TopScene& s, const std::string&) { s.TermsDisp(); });
    platform::UiMethods::Register<TopScene>("TopScene", "CacheClear",
                                            [](TopScene& s, const std::string&) { s.CacheClear(); });
}

void TopScene::Build() {
    TopScene* scene = Common::ScreenTemplate::Instantiate<TopScene>(TEMPLATE_PATH, nullptr);
    if (!scene) {
        // Without its content the scene still runs its controller, so the
        // player is not left on a black screen with no way on.
        ADV_LOG(Error) << "title scene: template " << TEMPLATE_PATH << " could not be built";
        scene = platform::SceneObject::Create("TopScene")->AddComponent<TopScene>();
    }
    if (platform::Canvas* canvas = scene->mainCanvas.Get()) {
        // The save screen is made in code under the canvas, not taken from the template. Without a
        // canvas it stays unset, and choosing to continue leads back to the menu.
        scene->saveLoadCtrl = Adv::SaveLoadCtrl::Create(canvas->gameObject());
        if (platform::RawImage* picture = scene->bg.Get()) {
            // The handler holds a weak pointer, so a click delivered after the scene is gone does
            // nothing.
            platform::WeakPtr<TopScene> self(scene);
            picture->gameObject()->GetOrAddComponent<platform::EventTrigger>()->Add(
                platform::EventTriggerType::PointerClick, [self](platform::PointerEventData& e) {
                    if (self) self->OnBgClick(e);
                });
        }
    }
}

void TopScene::Start() {
    HideBusy();
    Common::FadeScriptOverlay* panel = Common::FadeScriptOverlay::Show();
    // The panel covers the screen until the background is ready.
    if (panel) panel->startFade = false;
    // Stored before the background is requested, because OnBackgroundReady starts the fade through
    // this pointer whenever it is called.
    fade = panel;
    // Hidden until OnBackgroundReady shows it together with the background.
    if (platform::SceneObject* p = prompt.Get()) p->SetActive(false);
    status = INIT;
    // Runs beside the rest of the start-up; nothing here waits for it to finish.
    StartRoutine(Preload());
    if (platform::Canvas* canvas = mainCanvas.Get()) {
        platform::SceneObject* o = canvas->gameObject();
        if (!o->GetComponent<CanvasScalerAdjust>()) o->AddComponent<CanvasScalerAdjust>();
    }
    Common::Frame::Create();
    Common::FrameUD::Create();
    ShowCornerButtons(true);
    platform::WeakPtr<TopScene> self(this);
    Adv::RenderTextureSpine::Create(
        0, BACKGROUND_PATH, BACKGROUND_ANIMATION,
        [self](Adv::RenderTextureSpine* spine) {
            if (self) self->OnBackgroundReady(spine);
        },
        [] {}, false, false);
}

// Called with null when the background could not be made. Each step checks what it needs, so the
// prompt and the fade go ahead either way.
void TopScene::OnBackgroundReady(Adv::RenderTextureSpine* spine) {
    if (!spine) ADV_LOG(Warn) << "title scene: the background " << BACKGROUND_PATH << " could not be made";
    if (platform::RawImage* picture = bg.Get(); picture && spine) {
        picture->SetTexture(spine->RenderTexture());
        picture->SetNativeSize();
    }
    // Without a background the screen still fades in, so the title is reachable.
    if (Common::FadeScriptOverlay* panel = fade.Get()) panel->startFade = true;
    if (platform::SceneObject* p = prompt.Get()) p->SetActive(true);
    if (platform::SkeletonPlayer* player = PromptPlayer()) player->SetAnimation(PROMPT_LOOP, true);
    animationBack = spine;
    // The background stands still behind the prompt; DispMenu sets it moving once the menu opens.
    if (spine) spine->SetTimeScale(0);
}

// Loads one template at a time, starting the next only when the last is done, so the requests do
// not all compete at once.
platform::Routine TopScene::Preload() {
    for (const char* path : preloadResources) {
        auto request = platform::Resources::LoadAsync<platform::Template>(path);
        co_await platform::WaitDone{request};
        // Only the cache is warmed; the asset is let go at once.
        (void)request->asset();
    }
}

void TopScene::Update() {
    switch (status) {
    case INIT: {
        Common::FadeScriptOverlay* panel = fade.Get();
        // The panel's own colour: its alpha field reads 0 until the fade has
        // started, while the panel still covers the screen.
        if (!panel || panel->color().a <= 0) {
            // The music starts, and input opens, only when the panel has cleared completely.
            Common::SoundSystemManager::instance().PlayBGM(TITLE_BGM_NO);
            status = IDLE;
            if (panel) panel->SetRaycastTarget(false);
            ADV_LOG(Info) << "title screen: waiting for a button";
        }
        break;
    }
    case IDLE:
        // Any button newly pressed in this frame counts, not just A.
        if (Common::Pad::Instance()->GetPadStatus().trigger != 0) PressAnyButton();
        break;
    case BUSY:
    case FIN: break;
    }
    // Stepped in every status, including BUSY and FIN, so that sound keeps running while other
    // screens are open and while the scene fades out.
    if (!soundDestroyed) Common::SoundSystemManager::instance().Update();
}

// The status check is needed here because a click can arrive during the fade or while the menu is
// open.
void TopScene::OnBgClick(platform::PointerEventData&) {
    if (status == IDLE) PressAnyButton();
}

// Both callers check for IDLE first; DispMenu then sets BUSY at once, so a second press cannot
// open the menu twice.
void TopScene::PressAnyButton() {
    Common::SoundSystemManager::instance().PlaySE(PRESS_SE_NO);
    DispMenu();
}

// Gives null when there is no prompt or it has no player; callers then simply skip the animation.
platform::SkeletonPlayer* TopScene::PromptPlayer() const {
    platform::SceneObject* p = prompt.Get();
    return p ? p->GetComponentInChildren<platform::SkeletonPlayer>(true) : nullptr;
}

void TopScene::ShowPromptLabel(bool on) {
    // The words that go with the prompt's bar leave with it.
    if (platform::SceneObject* p = prompt.Get())
        if (platform::SceneObject* label = p->FindChild("Label")) label->SetActive(on);
}

// The terms and cache buttons belong to the prompt stage: they go when the menu opens and return
// when it is cancelled.
void TopScene::ShowCornerButtons(bool on) {
    if (platform::Button* b = termsButton.Get()) b->gameObject()->SetActive(on);
    if (platform::Button* b = cacheClearButton.Get()) b->gameObject()->SetActive(on);
}

void TopScene::DispMenu() {
    status = BUSY;
    ShowCornerButtons(false);
    ShowPromptLabel(false);
    platform::WeakPtr<TopScene> self(this);
    // Shared by both ways of opening the menu: directly, or from the closing animation's
    // completion handler. The latter runs later, hence the check that the scene still exists.
    auto openMenu = [self] {
        if (!self) return;
        self->AnimationBackTimeScaleUp();
        if (TopMenuCtrl* menu = self->menuCtrl.Get())
            menu->StartMenu([self](int v) {
                if (self) self->OnMenuResult(v);
            });
    };
    platform::SkeletonPlayer* player = PromptPlayer();
    // The handle is null both without a player and when the player cannot start the animation;
    // waiting for completion would then leave the screen stuck in BUSY.
    auto handle = player ? player->SetAnimation(PROMPT_CLOSE, false) : nullptr;
    if (!handle) {
        // No prompt animation to wait for: the menu opens at once.
        openMenu();
        return;
    }
    handle->SetCompleteHandler([openMenu](platform::AnimationHandle&) { openMenu(); });
}

// Changes the background's speed gradually, starting from its present value. If the menu is
// cancelled when the speed has reached 0.4, the new tween runs from 0.4 down to 0 without a jump,
// over the full BACKGROUND_SPEED_SECONDS.
void TopScene::TweenBackgroundSpeed(float to, bool up) {
    Adv::RenderTextureSpine* spine = animationBack.Get();
    if (!spine) return;
    // A later change of speed takes over from one still running.
    platform::Tween::Stop(speedTween_);
    platform::TweenOptions o;
    o.time = BACKGROUND_SPEED_SECONDS;
    o.ease = up ? platform::EaseType::EaseInSine : platform::EaseType::EaseOutSine;
    // The background is held weakly because it may be destroyed while the tween still runs.
    platform::WeakPtr<Adv::RenderTextureSpine> target(spine);
    o.onUpdate = [target](float v) {
        if (target) target->SetTimeScale(v);
    };
    o.callbackOwner = this;
    speedTween_ = platform::Tween::ValueTo(gameObject(), spine->TimeScale(), to, o);
}

void TopScene::AnimationBackTimeScaleUp() { TweenBackgroundSpeed(1, true); }
void TopScene::AnimationBackTimeScaleDown() { TweenBackgroundSpeed(0, false); }

// The status is still BUSY from DispMenu on entry. Choices that leave set FIN, those that open
// another screen keep BUSY, and a cancel goes back to IDLE.
void TopScene::OnMenuResult(int v) {
    Common::GlobalData& g = Common::GlobalData::Instance();
    switch (v) {
    case TopMenuCtrl::RESULT_NEW:
        g.SetCurrentTitleNo(1);
        g.SetCurrentChapterNo(1);
        // Slot 0 stands for no save: OnLoadResult accepts only numbers above 0 as a loaded slot.
        g.SetCurrentDataNo(0);
        g.SetToNextChapter(false);
        ADV_LOG(Info) << "title screen: new game at title 1, chapter 1";
        status = FIN;
        ExitScene(1);
        break;
    case TopMenuCtrl::RESULT_CONTINUE:
        // The current slot number is passed on to the save screen; title and chapter are set only
        // after a slot has been picked, in OnLoadResult.
        if (Adv::SaveLoadCtrl* screen = saveLoadCtrl.Get()) {
            platform::WeakPtr<TopScene> self(this);
            screen->StartMenu(
                [self](int mode, int slot) {
                    if (self) self->OnLoadResult(mode, slot);
                },
                1, g.CurrentDataNo());
        } else {
            ADV_LOG(Warn) << "title scene: no save screen";
            BackToMenu();
        }
        break;
    case TopMenuCtrl::RESULT_CHART: OpenChart(); break;
    // Leaves the title, chapter and slot in GlobalData as they are, and mode 2 keeps the music
    // playing.
    case TopMenuCtrl::RESULT_PASSWORD:
        status = FIN;
        ExitScene(2);
        break;
    // Any other result counts as a cancel and undoes what DispMenu did: the prompt loops again,
    // its label and the corner buttons return, and the background slows to a stop.
    default: {
        if (platform::SkeletonPlayer* player = PromptPlayer()) player->SetAnimation(PROMPT_LOOP, true);
        ShowPromptLabel(true);
        AnimationBackTimeScaleDown();
        status = IDLE;
        ShowCornerButtons(true);
        break;
    }
    }
}

// The way back from the save screen or the chart. The status stays BUSY, so presses meant for the
// menu are not also taken as a press on the title prompt.
void TopScene::BackToMenu() {
    if (TopMenuCtrl* menu = menuCtrl.Get()) menu->ResumeMenuSeq();
    Invoke([this] { ReturnMenu(); }, RETURN_MENU_SECONDS);
}

// A title of 0 or less means the chart was cancelled. Otherwise, for example with title 2 and
// chapter 3, those numbers are set with slot 0, so the chapter starts without a save.
void TopScene::OnChartResult(int title, int chapter) {
    if (title <= 0) {
        BackToMenu();
        return;
    }
    Common::GlobalData& g = Common::GlobalData::Instance();
    g.SetCurrentTitleNo(title);
    g.SetCurrentChapterNo(chapter);
    g.SetCurrentDataNo(0);
    status = FIN;
    ExitScene(1);
}

// The mode is ignored. A slot of 0 or less means cancel; for a slot such as 4, that number is
// recorded and its title and chapter are read from the save's summary. The place and date are
// fetched only because the call returns them too.
void TopScene::OnLoadResult(int, int slot) {
    if (slot <= 0) {
        BackToMenu();
        return;
    }
    Common::GlobalData& g = Common::GlobalData::Instance();
    g.SetCurrentDataNo(slot);
    int title = 0, chapter = 0;
    std::string place, date;
    Adv::AdvGame::GetSnapshotInfo(slot, title, chapter, place, date);
    g.SetCurrentTitleNo(title);
    g.SetCurrentChapterNo(chapter);
    status = FIN;
    ExitScene(1);
}

// Mode 2 goes to the password area, any other mode to the chapter scene, and only the latter fades
// the music. The scene change is delayed by the fade time, so the busy view and the load come
// after the screen has gone dark.
void TopScene::ExitScene(int mode) {
    if (mode != 2) Common::SoundSystemManager::instance().FadeOutBGM(EXIT_MUSIC_FADE_FRAMES);
    if (Common::FadeScriptOverlay* panel = fade.Get()) {
        panel->SetRaycastTarget(true);
        panel->fadein = false;
        panel->startFade = true;
        panel->fadeTime = EXIT_FADE_SECONDS;
    }
    if (mode == 2)
        Invoke([this] { GoPassScene(); }, EXIT_FADE_SECONDS);
    else
        Invoke([this] { GoAdvScene(); }, EXIT_FADE_SECONDS);
}

void TopScene::GoAdvScene() {
    ShowBusy();
    platform::SceneManager::Instance().LoadSceneAsync("Adv");
}

void TopScene::GoPassScene() {
    ShowBusy();
    platform::SceneManager::Instance().LoadSceneAsync("Pass");
}

// The corner buttons are already visible during the opening fade, so a tap that comes before IDLE
// is dropped here. BUSY then holds off the prompt until the window reports that it has closed.
void TopScene::TermsDisp() {
    if (status != IDLE) return;
    status = BUSY;
    platform::WeakPtr<TopScene> self(this);
    TermsWindow::Show([self] {
        if (self) self->status = IDLE;
    });
}

// Works like TermsDisp: input comes back only through the callback given to the window.
void TopScene::CacheClear() {
    if (status != IDLE) return;
    status = BUSY;
    platform::WeakPtr<TopScene> self(this);
    OpenCacheClear([self] {
        if (self) self->status = IDLE;
    });
}

void TopScene::OpenChart() {
    Common::GlobalData& g = Common::GlobalData::Instance();
    platform::WeakPtr<TopScene> self(this);
    auto result = [self](int title, int chapter) {
        if (self) self->OnChartResult(title, chapter);
    };
    // A chart made earlier is used again, restarted at the current title and chapter; it is built
    // only the first time or after it has been destroyed.
    if (Adv::TitleSelectCtrl2* chart = titleSelectCtrl.Get()) {
        chart->RestartSelect(g.CurrentTitleNo(), g.CurrentChapterNo(), result);
        return;
    }
    platform::Canvas* canvas = mainCanvas.Get();
    ShowBusy();
    Adv::TitleSelectCtrl2::Create(canvas ? canvas->gameObject() : nullptr, g.CurrentTitleNo(), g.CurrentChapterNo(),
                                  [self, result](Adv::TitleSelectCtrl2* chart) {
                                      // Comes before the check on the scene, so the busy view goes
                                      // away even if the scene ended while the chart was loading.
                                      HideBusy();
                                      if (!self) return;
                                      if (!chart) {
                                          // Nothing to choose from: back to the menu as after a cancel.
                                          self->BackToMenu();
                                          return;
                                      }
                                      // Kept so that the next opening can take the restart path
                                      // above.
                                      self->titleSelectCtrl = chart;
                                      chart->StartSelect(result);
                                  });
}

// The callback is moved on to the window; CacheClear depends on it being called to get out of
// BUSY.
void TopScene::OpenCacheClear(std::function<void()> closed) { Common::CacheClearWindow::Show(std::move(closed)); }
