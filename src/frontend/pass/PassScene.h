#pragma once
// The controller of the scene "Pass", the bonus area. Brings the downloaded
// content up to date first when the player has cleared a chapter of title
// 1, fades in over 0.4 s and opens the bonus menu. The menu's entries open
// the gallery (1) and the music room (2), each created on its first opening
// and resumed later; a closing list brings the menu back. Cancelling the
// menu leaves for "Top", the title music going on when it plays. The scene
// starts no music of its own. Its content (canvas, backdrop, menu) is the
// template "Prefabs/Pass/Pass".
#include "platform/scene/Component.h"

#include "frontend/pass/GalleryItem.h"
#include "frontend/pass/MusicItem.h"

#include <array>
#include <functional>
#include <vector>

namespace Common {
class FadeScriptOverlay;
}
class GalleryListCtrl;
class MusicListCtrl;
class PassMenuCtrl;

class PassScene : public platform::Component {
public:
    enum PassStatus { NONE = 0, PREPARED = 1, LOAD = 2, INIT = 3, IDLE = 4, FIN = 5 };

    static constexpr const char* SCENE_NAME = "Pass";
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Pass/Pass";
    static constexpr const char* CONTENT_LIST = "a.json";
    static constexpr float FADE_SECONDS = 0.4f;
    static constexpr float BUSY_SPINNER_SECONDS = 0.1f;
    static constexpr int BGM_FADE_FRAMES = 25;
    static constexpr int TITLE_BGM_NO = 1;

    const char* TypeName() const override { return "PassScene"; }
    static void RegisterTemplateType();
    // The scene's builder: its content from the template.
    static void Build();

    PassStatus status = INIT;
    platform::WeakPtr<Common::FadeScriptOverlay> fade;
    platform::WeakPtr<platform::SceneObject> mainCanvas;
    platform::WeakPtr<PassMenuCtrl> menuCtrl;
    platform::WeakPtr<GalleryListCtrl> galleryListCtrl;
    platform::WeakPtr<MusicListCtrl> musicListCtrl;
    bool ready = false;
    const std::array<const char*, 2> preloadResources{"Prefabs/Pass/GalleryList", "Prefabs/Pass/MusicList"};

    static bool IsToLoad();
    void DataCheck();
    void StartGame();
    void DataPrepared() { StartGame(); }
    void SelectMode(int mode);
    std::function<void(int)> GetContentsListEndAction(int mode);
    void ResumeMenu(int v);
    static const std::vector<GalleryItem>& GetGalleryItems(int n);
    static const std::vector<MusicItem>& GetMusicItems(int n);
    bool IsPassNoVoice(int) const { return false; }
    bool IsPassNoMovie(int) const { return false; }
    bool IsPassNoNoNotice(int) const { return false; }
    void ExitScene(int mode);
    void GoTopScene();
    void GoAdvScene();

protected:
    void Start() override;
    void Update() override;

private:
    void OnMenuResult(int v);
    // The content check of the content list; done runs once the content is
    // up to date.
    void CheckContent(std::function<void()> done);
    platform::Routine Preload();
};
