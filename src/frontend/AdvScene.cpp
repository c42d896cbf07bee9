/*
 * Runs one chapter of the adventure from content check to exit. Update drives a status: NONE
 * starts the check, LOAD waits for it, PREPARED and INIT create the engine, and IDLE lasts until
 * the engine reports its end code. That code goes through AdvEndCode, which updates the progress
 * and names the exit, and ExitScene then fades the panel and loads the next scene after a delay.
 * FIN marks the exit as under way. Callbacks given to the engine and the content check hold the
 * scene weakly, as they may arrive after it is destroyed.
 */
#include "frontend/AdvScene.h"

#include "adv/engine/AdvGame.h"
#include "adv/engine/AdvGameLoader.h"
#include "adv/screens/guide/GuideBar.h"
#include "adv/screens/memo/MemoTopScreen.h"
#include "adv/stage/AdvGraphics.h"
#include "adv/stage/textlog/NewTextLogCtrl.h"
#include "common/dialog/LoadingView.h"
#include "common/dialog/LoadingWindow.h"
#include "common/global/GlobalData.h"
#include "common/input/CustomInput.h"
#include "common/input/CustomInputModule.h"
#include "common/screen/FadeScriptOverlay.h"
#include "common/screen/Frame.h"
#include "common/screen/FrameUD.h"
#include "common/sound/SoundSystemManager.h"
#include "frontend/AdvEndCode.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/render/RenderAssets.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/Template.h"

namespace {

constexpr const char* kContentList = "a.json";

// The busy overlay lives across scenes: shown while the next scene loads,
// hidden by the adventure scene once its engine is there.
void ShowBusy(bool on) {
    if (Common::LoadingView* busy = Common::LoadingView::Instance()) busy->SetVisible(on);
}

} // namespace

void AdvScene::Build() {
    platform::SceneObject* root = platform::SceneObject::Create("AdvScene");
    platform::SceneObject* events = platform::SceneObject::Create("EventSystem");
    // The input objects start switched off; DataCheck turns them on for the length of the content
    // check.
    events->SetActive(false);
    events->AddComponent<Common::CustomInput>();
    events->AddComponent<Common::CustomInputModule>();
    root->AddComponent<AdvScene>()->eventSystem = events;
}

bool AdvScene::IsToLoad() {
    const Common::GlobalData& g = Common::GlobalData::Instance();
    // Title 1 chapter 1 starts without a content check; every other chapter goes through it.
    return !(g.CurrentTitleNo() == 1 && g.CurrentChapterNo() == 1);
}

void AdvScene::Start() {
    Common::FadeScriptOverlay* panel = Common::FadeScriptOverlay::Show();
    // The panel keeps its opaque look until the engine exists.
    if (panel) panel->startFade = false;
    fade = panel;
    status = AdvStatus::NONE;
    Common::Frame::Create();
    Common::FrameUD::Create();
}

void AdvScene::Update() {
    // These are separate tests and not an else chain, so title 1 chapter 1 gets from NONE to
    // creating the engine within one call. While the status is LOAD none of them applies.
    if (status == AdvStatus::NONE) DataCheck();
    if (status == AdvStatus::PREPARED) status = AdvStatus::INIT;
    if (status == AdvStatus::INIT) {
        // Left before the engine is created, so that later frames do not create a second one and a
        // status set by a callback is not overwritten.
        status = AdvStatus::IDLE;
        const Common::GlobalData& g = Common::GlobalData::Instance();
        platform::WeakPtr<AdvScene> self(this);
        DecodeStagePicturesAhead();
        Adv::AdvGame::Create(
            gameObject(),
            [self](int f) {
                if (AdvScene* s = self.Get()) s->OnEngineEnd(f);
            },
            g.CurrentTitleNo(), g.CurrentChapterNo(),
            [self](Adv::AdvGame* engine) {
                if (AdvScene* s = self.Get()) s->OnEngineLoaded(engine);
            });
    }
    // Called in every state, since the music fade begun in OnEngineEnd advances only through these
    // calls while the scene is waiting to leave.
    Common::SoundSystemManager::instance().Update();
}

void AdvScene::DataCheck() {
    if (!IsToLoad()) {
        status = AdvStatus::PREPARED;
        return;
    }
    // Set before the check starts, so that a callback that runs at once can set PREPARED without
    // having it overwritten.
    status = AdvStatus::LOAD;
    if (platform::SceneObject* events = eventSystem.Get()) events->SetActive(true);
    platform::WeakPtr<AdvScene> self(this);
    CheckContent([self] {
        AdvScene* s = self.Get();
        if (!s) return;
        if (platform::SceneObject* events = s->eventSystem.Get()) events->SetActive(false);
        s->status = AdvStatus::PREPARED;
    });
}

void AdvScene::CheckContent(std::function<void()> done) {
    Common::LoadingWindow::CheckContent(kContentList, std::move(done));
}

void AdvScene::OnEngineLoaded(Adv::AdvGame* engine) {
    // The stage sets itself up in the frame its template is made, not at
    // its first frame: the frame between would show the message window and
    // the buttons that the set-up hides.
    if (Adv::AdvGraphics* stage = gameObject()->GetComponentInChildren<Adv::AdvGraphics>()) stage->Setup();
    // The panel is cleared after the stage has set itself up, so the set-up stays hidden. It also
    // stops catching input, which would otherwise not reach the stage.
    if (Common::FadeScriptOverlay* panel = fade.Get()) {
        panel->StopFade();
        panel->SetColor({0, 0, 0, 0});
        panel->SetRaycastTarget(false);
    }
    ForgetStagePicturesAhead();
    Player = engine;
    ShowBusy(false);
}

// Covers a scene destroyed before its engine was loaded. After a normal load the lists are already
// empty.
void AdvScene::OnDestroy() { ForgetStagePicturesAhead(); }

void AdvScene::DecodeStagePicturesAhead() {
    // The engine's template with the stage, then the text log, the hint
    // bar and the notebook the stage's set-up makes, in that order.
    std::vector<std::string> pictures;
    for (const char* path : {Adv::AdvGameLoader::TEMPLATE_PATH, Adv::NewTextLogCtrl::PATH, GuideBar::TEMPLATE_PATH,
                             Adv::MemoTopScreen::TEMPLATE_PATH})
        if (std::shared_ptr<platform::Template> t = platform::Template::Load(path)) {
            // The pictures are collected before the template is moved into the list, because the
            // move leaves t empty.
            t->CollectPictures(pictures);
            // Held until the stage is made: the resources keep a template
            // only while someone does.
            aheadTemplates.push_back(std::move(t));
        }
    // The returned list is kept because ForgetStagePicturesAhead hands it back to release what was
    // decoded.
    aheadPictures = platform::RenderAssets::DecodeAhead(pictures);
}

void AdvScene::ForgetStagePicturesAhead() {
    platform::RenderAssets::ForgetDecodedAhead(aheadPictures);
    aheadPictures.clear();
    aheadTemplates.clear();
}

void AdvScene::OnEngineEnd(int f) {
    // The first end code wins. A second one would step the progress again and schedule another
    // scene change.
    if (status == AdvStatus::FIN) {
        ADV_LOG(Warn) << "adventure scene: a second end code " << f << " ignored";
        return;
    }
    status = AdvStatus::FIN;
    // Stays all zero if the engine no longer exists.
    std::array<int32_t, 128> sflag{};
    if (Adv::AdvGame* engine = Player.Get()) sflag = engine->SFlag();
    // Read before Apply, which may change the title, so that the log names the one that ended.
    const int t0 = Common::GlobalData::Instance().CurrentTitleNo();
    const AdvEndCode::Result r = AdvEndCode::Apply(f, sflag);
    ADV_LOG(Debug) << "end code " << f << " in title " << t0 << ": next scene "
                   << (r.exit == AdvEndCode::EXIT_ADV ? "Adv" : r.exit == AdvEndCode::EXIT_PASS ? "Pass" : "Top");
    if (r.fadeOutBgm) Common::SoundSystemManager::instance().FadeOutBGM(BGM_FADE_FRAMES);
    ExitScene(r.exit);
}

void AdvScene::ExitScene(int mode) {
    if (Common::FadeScriptOverlay* panel = fade.Get()) {
        // The panel catches input again from here on, so the ended chapter cannot be operated
        // during the fade.
        panel->SetRaycastTarget(true);
        panel->fadein = false;
        panel->startFade = true;
        panel->fadeTime = EXIT_FADE_SECONDS;
    }
    // The delay equals the fade time set above, so the next scene begins to load when the fade is
    // due to be over. A mode other than pass or adventure leads to the top scene.
    if (mode == AdvEndCode::EXIT_PASS)
        Invoke([this] { GoPassScene(); }, EXIT_FADE_SECONDS);
    else if (mode == AdvEndCode::EXIT_ADV)
        Invoke([this] { GoAdvScene(); }, EXIT_FADE_SECONDS);
    else
        Invoke([this] { GoTopScene(); }, EXIT_FADE_SECONDS);
    // Effects are stopped on a timer of their own, separate from the scene change.
    Invoke([this] { SceneLast(); }, SE_STOP_SECONDS);
}

void AdvScene::GoTopScene() {
    // The load is asynchronous, so the overlay goes up first and covers the frames until the next
    // scene takes over.
    ShowBusy(true);
    platform::SceneManager::Instance().LoadSceneAsync("Top");
}

void AdvScene::GoAdvScene() {
    ShowBusy(true);
    platform::SceneManager::Instance().LoadSceneAsync("Adv");
}

void AdvScene::GoPassScene() {
    ShowBusy(true);
    platform::SceneManager::Instance().LoadSceneAsync("Pass");
}
void AdvScene::SceneLast() { Common::SoundSystemManager::instance().StopSE(); }
