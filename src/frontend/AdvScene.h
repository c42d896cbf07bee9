#pragma once
// The controller of the scene "Adv", where one chapter runs: brings the
// downloaded content up to date (every chapter but title 1, chapter 1),
// creates the scenario engine for the chapter GlobalData names, steps the
// sound player once per frame, and on the engine's end code records the
// progress and leaves for "Adv", "Top" or "Pass".
#include "platform/scene/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Adv {
class AdvGame;
}
namespace Common {
class FadeScriptOverlay;
}
namespace platform {
class Template;
}

class AdvScene : public platform::Component {
public:
    enum class AdvStatus { NONE, PREPARED, LOAD, INIT, IDLE, FIN };

    static constexpr const char* SCENE_NAME = "Adv";
    static constexpr float EXIT_FADE_SECONDS = 0.4f;
    static constexpr float SE_STOP_SECONDS = 0.3f;
    static constexpr int BGM_FADE_FRAMES = 25;

    // The scene's builder: the controller and its (inactive) event system.
    static void Build();

    const char* TypeName() const override { return "AdvScene"; }

    AdvStatus status = AdvStatus::NONE;
    platform::WeakPtr<Common::FadeScriptOverlay> fade;
    platform::WeakPtr<Adv::AdvGame> Player;
    platform::WeakPtr<platform::SceneObject> eventSystem;

    static bool IsToLoad();
    void DataCheck();
    void StartGame() { status = AdvStatus::INIT; }
    void ExitScene(int mode);
    void OnEngineLoaded(Adv::AdvGame* engine);
    void OnEngineEnd(int f);
    void GoTopScene();
    void GoAdvScene();
    void GoPassScene();
    void SceneLast();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The engine and its stage make their screens from templates in the
    // frame after the engine is created, loading the pictures one after
    // another; the pictures of those templates start decoding side by side
    // on workers when the engine is created, and the pictures none of them
    // took are let go once the stage is set up.
    void DecodeStagePicturesAhead();
    void ForgetStagePicturesAhead();
    std::vector<std::shared_ptr<platform::Template>> aheadTemplates;
    std::vector<std::string> aheadPictures;

    // The content check and download of the content list "a.json"; calls
    // done once the content is up to date.
    void CheckContent(std::function<void()> done);
};
