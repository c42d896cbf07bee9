/*
 * Steps through a status value that Update polls: NONE, LOAD if content has to be checked,
 * PREPARED, INIT during the fade-in, IDLE while the menu and lists are in use, and FIN on the way
 * out. From IDLE on, control passes by callbacks: the menu reports a number, SelectMode opens a
 * list, and the closing list brings the menu back. Callbacks that may run late hold the scene
 * weakly and do nothing once it is gone. The fade overlay is shared by entry and exit.
 */
#include "frontend/pass/PassScene.h"

#include "adv/engine/Utility.h"
#include "common/dialog/LoadingWindow.h"
#include "common/global/GlobalData.h"
#include "common/prefs/PlayerPrefsWrapper.h"
#include "common/prefs/PrefKey.h"
#include "common/screen/CanvasScalerAdjust.h"
#include "common/screen/FadeScriptOverlay.h"
#include "common/screen/Frame.h"
#include "common/screen/FrameUD.h"
#include "common/screen/ScreenTemplate.h"
#include "common/sound/SoundSystemManager.h"
#include "frontend/pass/GalleryItems.h"
#include "frontend/pass/GalleryListCtrl.h"
#include "frontend/pass/MusicItems.h"
#include "frontend/pass/MusicListCtrl.h"
#include "frontend/pass/PassBusy.h"
#include "frontend/pass/PassMenuCtrl.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/Template.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/ui/Canvas.h"

namespace {

// Resumes the list kept in slot, or creates it (the busy overlay up, its
// spinner after 0.1 s), keeps it, draws it above the menu and starts it. A
// list that cannot be made gives the menu back.
template <class List>
void OpenList(PassScene* scene, platform::WeakPtr<List> PassScene::*slot, int mode,
              const std::function<void(typename List::OnCreateDelegate)>& create) {
    // The slot is a weak pointer, so a list that has been destroyed reads as null and is created
    // again.
    if (List* list = (scene->*slot).Get()) {
        list->Resume(scene->GetContentsListEndAction(mode));
        return;
    }
    PassBusy::ShowLater(PassScene::BUSY_SPINNER_SECONDS);
    platform::WeakPtr<PassScene> self(scene);
    create([self, slot, mode](List* list) {
        // Comes before the scene check, so the busy overlay is taken down even if the scene has
        // gone in the meantime.
        PassBusy::Hide();
        PassScene* s = self.Get();
        if (!s) return;
        // The menu has already faded out when its result arrives, so without this the player would
        // be left with neither menu nor list.
        if (!list) {
            s->ResumeMenu(0);
            return;
        }
        s->*slot = list;
        list->gameObject()->SetAsLastSibling();
        list->StartMenu(s->GetContentsListEndAction(mode));
    });
}

} // namespace

void PassScene::RegisterTemplateType() {
    platform::TemplateRegistry::Register<PassScene>("PassScene", [](PassScene& c, const platform::PropertyReader& p) {
        p.ObjectRef("mainCanvas", c.mainCanvas);
        p.ComponentRef("menuCtrl", c.menuCtrl);
    });
}

void PassScene::Build() {
    if (Common::ScreenTemplate::Instantiate<PassScene>(TEMPLATE_PATH, nullptr)) return;
    // Without its content the scene can only lead back to the title.
    ADV_LOG(Error) << "bonus scene: template " << TEMPLATE_PATH << " is missing or has no PassScene";
    // This bare component has neither canvas nor menu. Update therefore gets as far as INIT, finds
    // no menu and calls OnMenuResult(0), which leaves for the title.
    platform::SceneObject::Create("PassScene")->AddComponent<PassScene>();
}

// A missing entry reads as 0, so a player without progress in title 1 skips the content check.
bool PassScene::IsToLoad() { return Common::PlayerPrefsWrapper::GetInt(Common::PrefKey::TitleKey(1), 0) > 0; }

void PassScene::Start() {
    PassBusy::Hide();
    Common::FadeScriptOverlay* panel = Common::FadeScriptOverlay::Show();
    // Holds the overlay still until StartGame releases it, so the scene stays covered during the
    // content check.
    if (panel) panel->startFade = false;
    fade = panel;
    // The member is initialised to INIT, so this assignment is what makes Update begin with
    // DataCheck.
    status = NONE;
    ready = false;
    // The adjuster goes only on an object that has a Canvas and does not carry one yet, which
    // avoids a second copy.
    if (platform::SceneObject* canvas = mainCanvas.Get())
        if (canvas->GetComponent<platform::Canvas>() && !canvas->GetComponent<CanvasScalerAdjust>())
            canvas->AddComponent<CanvasScalerAdjust>();
    Common::Frame::Create();
    Common::FrameUD::Create();
    StartRoutine(Preload());
}

platform::Routine PassScene::Preload() {
    // Set ahead of the loads, so the menu does not wait for them. The two list templates are then
    // loaded one after the other.
    ready = true;
    for (const char* path : preloadResources) {
        auto request = platform::Resources::LoadAsync<platform::Template>(path);
        co_await platform::WaitDone{request};
    }
}

void PassScene::Update() {
    // These are separate tests, not an else chain, so one frame can take several steps: without a
    // content check, NONE becomes PREPARED and then INIT in the same call. LOAD has no branch and
    // simply waits for the callback of DataCheck.
    if (status == NONE) DataCheck();
    if (status == PREPARED) StartGame();
    if (status == INIT) {
        Common::FadeScriptOverlay* panel = fade.Get();
        // Waits until the overlay is fully transparent; a missing overlay counts as finished, so
        // the menu still opens.
        if ((!panel || panel->color().a <= 0) && ready) {
            // Set first for two reasons: the block must run only once, and OnMenuResult(0) below
            // sets FIN, which a later assignment of IDLE would overwrite.
            status = IDLE;
            // Lets clicks through the now invisible overlay to the menu.
            if (panel) panel->SetRaycastTarget(false);
            platform::WeakPtr<PassScene> self(this);
            if (PassMenuCtrl* menu = menuCtrl.Get()) {
                menu->StartMenu([self](int v) {
                    if (self) self->OnMenuResult(v);
                });
            } else {
                ADV_LOG(Error) << "bonus scene: no bonus menu; back to the title";
                OnMenuResult(0);
            }
        }
    }
    Common::SoundSystemManager::instance().Update();
}

void PassScene::DataCheck() {
    if (!IsToLoad()) {
        status = PREPARED;
        return;
    }
    // Set before the check starts, because a callback that ran at once would set PREPARED, and
    // LOAD written afterwards would leave the scene waiting for good.
    status = LOAD;
    platform::WeakPtr<PassScene> self(this);
    CheckContent([self] {
        if (self) self->status = PREPARED;
    });
}

void PassScene::CheckContent(std::function<void()> done) {
    Common::LoadingWindow::CheckContent(CONTENT_LIST, std::move(done));
}

void PassScene::StartGame() {
    status = INIT;
    if (Common::FadeScriptOverlay* panel = fade.Get()) {
        panel->fadein = true;
        panel->fadeTime = FADE_SECONDS;
        panel->startFade = true;
    }
}

void PassScene::OnMenuResult(int v) {
    if (v == 1 || v == 2) {
        SelectMode(v);
        return;
    }
    // Update has no branch for FIN, so nothing reopens the menu while the scene fades out; only
    // the sound update goes on.
    status = FIN;
    ExitScene(0);
}

// The mode is ignored here and the list's number in ResumeMenu, so a closing list leads back to
// the menu whatever it reports.
std::function<void(int)> PassScene::GetContentsListEndAction(int) {
    platform::WeakPtr<PassScene> self(this);
    return [self](int v) {
        if (self) self->ResumeMenu(v);
    };
}

void PassScene::ResumeMenu(int) {
    if (PassMenuCtrl* menu = menuCtrl.Get()) menu->ResumeMenuSeq();
}

const std::vector<GalleryItem>& PassScene::GetGalleryItems(int) { return GalleryItems::Data(); }
const std::vector<MusicItem>& PassScene::GetMusicItems(int) { return MusicItems::Data(); }

void PassScene::SelectMode(int mode) {
    ADV_LOG(Debug) << "bonus area: " << (mode == 2 ? "music room" : mode == 1 ? "gallery" : "password title");
    platform::WeakPtr<PassScene> self(this);
    // Falls back to the scene's own object when the canvas is gone, so the list always gets a
    // parent.
    platform::SceneObject* parent = mainCanvas.Get() ? mainCanvas.Get() : gameObject();
    if (mode == 2) {
        OpenList<MusicListCtrl>(this, &PassScene::musicListCtrl, mode, [parent](MusicListCtrl::OnCreateDelegate cb) {
            MusicListCtrl::Create(parent, GetMusicItems(0), MusicListType::NORMAL, std::move(cb));
        });
    } else if (mode == 1) {
        OpenList<GalleryListCtrl>(this, &PassScene::galleryListCtrl, mode,
                                  [parent](GalleryListCtrl::OnCreateDelegate cb) {
                                      GalleryListCtrl::Create(parent, GetGalleryItems(0), GalleryListType::NORMAL,
                                                              std::move(cb));
                                  });
    } else {
        // OnMenuResult passes on only 1 and 2, so the menu does not lead here. The title, chapter
        // and data numbers are stored before ExitScene(1) starts the way to "Adv".
        Common::GlobalData& g = Common::GlobalData::Instance();
        g.SetCurrentTitleNo(Adv::Utility::GetPasswordTitleNo(1));
        g.SetCurrentChapterNo(1);
        g.SetCurrentDataNo(0);
        status = FIN;
        ExitScene(1);
    }
}

void PassScene::ExitScene(int mode) {
    if (Common::FadeScriptOverlay* panel = fade.Get()) {
        // The overlay takes clicks again, so the screens beneath cannot be used during the
        // fade-out.
        panel->SetRaycastTarget(true);
        panel->fadein = false;
        panel->startFade = true;
        panel->fadeTime = FADE_SECONDS;
    }
    Common::SoundSystemManager& sound = Common::SoundSystemManager::instance();
    if (mode == 1) {
        sound.FadeOutBGM(BGM_FADE_FRAMES);
        // The delay equals the overlay's fade time, so the scene changes when the picture is
        // covered.
        Invoke([this] { GoAdvScene(); }, FADE_SECONDS);
        return;
    }
    // On the way to "Top", BGM 1 plays on untouched and any other number fades over 25 frames; the
    // way to "Adv" fades whatever is playing.
    if (sound.PlayingBgmNo() != TITLE_BGM_NO) sound.FadeOutBGM(BGM_FADE_FRAMES);
    Invoke([this] { GoTopScene(); }, FADE_SECONDS);
}

void PassScene::GoTopScene() {
    PassBusy::Show();
    platform::SceneManager::Instance().LoadSceneAsync("Top");
}

void PassScene::GoAdvScene() {
    PassBusy::Show();
    platform::SceneManager::Instance().LoadSceneAsync("Adv");
}
