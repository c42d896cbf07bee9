// Command line and start-up: reads the options and the settings, registers
// the scenes, picks the first one and runs the frame loop.
#include "common/global/GlobalData.h"
#include "common/prefs/PlayerPrefsWrapper.h"
#include "frontend/AdvScene.h"
#include "frontend/GameSetup.h"
#include "frontend/InitScene.h"
#include "platform/app/App.h"
#include "platform/app/CommandLine.h"
#include "platform/app/InputScript.h"
#include "platform/backend/SdlText.h"
#include "platform/backend/Window.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Settings.h"
#include "platform/prefs/PrefsCipher.h"
#include "platform/render/RenderAssets.h"
#include "platform/scene/SceneManager.h"
#include "platform/template/Template.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <filesystem>
#include <future>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int EXIT_BAD_OPTIONS = 2;

int BadOption(const std::string& program, const std::string& message) {
    std::cerr << program << ": " << message << "\nTry " << program << " --help\n";
    return EXIT_BAD_OPTIONS;
}

// Scenes of the game, by name, and a check scene of the engine layer: a
// built-in picture and a Japanese text line placed by a screen template.
void RegisterScenes() {
    using namespace platform;
    GameSetup::RegisterGameTypes();
    GameSetup::RegisterGameScenes();
    SceneManager::Instance().Register("PlatformTest", [](Scene&) {
        if (auto t = Template::Load("Test/UiFoundation")) t->Instantiate();
    });
}

} // namespace

int main(int argc, char** argv) {
    using namespace platform;
#if defined(__GLIBC__)
    // Pictures are decoded into blocks of megabytes that live a short time.
    // With the allocator's own rule such blocks soon come from the heap,
    // whose freed middle is never given back; from their own mappings, what
    // a scene frees goes back to the system at once.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    const std::string program = argc > 0 && argv[0] ? std::filesystem::path(argv[0]).filename().string() : "adv";
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);

    CommandLine::Result parsed = CommandLine::Parse(args);
    if (!parsed.ok) return BadOption(program, parsed.error);
    const CommandLineOptions& opt = parsed.options;
    if (opt.help) {
        std::cout << CommandLine::Help(program);
        return 0;
    }

    if (!opt.logFile.empty() && !Log::OpenFile(opt.logFile))
        return BadOption(program, "cannot write the log file " + opt.logFile);
    // The debug log file keeps the scenario engine's instruction trace.
    if (!opt.logFile.empty()) Log::SetLevel(LogLevel::Trace);

    std::error_code ec;
    if (!opt.assetsDir.empty()) {
        if (!std::filesystem::is_directory(opt.assetsDir, ec))
            return BadOption(program, "--assets: " + opt.assetsDir + " is not a folder");
        Paths::SetStreamingAssetsDir(opt.assetsDir);
    }
    std::string userDir = opt.userDir.empty() ? Window::PreferencePath() : opt.userDir;
    if (!userDir.empty()) {
        std::filesystem::create_directories(userDir, ec);
        if (!std::filesystem::is_directory(userDir, ec))
            return BadOption(program, "--user-dir: cannot use " + userDir + " as the data folder");
        Paths::SetUserDir(userDir);
    }
    Settings::Instance().Load(Paths::AssetsDir() + "/config.json", Paths::UserDir() + "/config.json");
    // The first scene reads the stored volumes at once, and the key of the
    // preference store takes longer to derive than the window takes to
    // open: it is derived on a worker meanwhile (the store finds it made).
    std::future<void> keyAhead = std::async(
        std::launch::async, [password = Settings::Instance().GetString("prefsPassword"),
                             salt = Settings::Instance().GetString("prefsSalt")] {
            PrefsCipher::FromPassword(password, salt);
        });

    // The font library, with the libraries it brings, loads on a worker
    // while the window opens, instead of in the frame of the first text.
    std::future<void> fontsAhead = std::async(std::launch::async, [] { SdlText::PreloadLibrary(); });

    InputScript::Result script;
    if (!opt.inputFile.empty()) {
        script = InputScript::Load(opt.inputFile);
        if (!script.ok) return BadOption(program, "--input: " + script.error);
    }

    RegisterScenes();
    SceneManager& scenes = SceneManager::Instance();
    if (!opt.scene.empty() && !scenes.IsRegistered(opt.scene))
        return BadOption(program, "--scene: no scene named \"" + opt.scene + "\"");
    CommandLine::SetCurrent(opt);

    ADV_LOG(Debug) << "assets " << Paths::AssetsDir() << ", streaming assets " << Paths::StreamingAssetsDir()
                   << ", data " << Paths::UserDir();
    if (opt.title > 0) ADV_LOG(Info) << "start at title " << opt.title << ", chapter " << opt.chapter;

    std::string firstScene = GameSetup::FirstScene();
    if (!opt.scene.empty()) {
        firstScene = opt.scene;
    } else if (opt.title > 0) {
        // The adventure scene reads the chapter from the cross-scene state.
        Common::GlobalData& g = Common::GlobalData::Instance();
        g.SetCurrentTitleNo(opt.title);
        g.SetCurrentChapterNo(opt.chapter);
        g.SetCurrentDataNo(0);
        firstScene = AdvScene::SCENE_NAME;
    }
    scenes.LoadScene(firstScene);
    // The start-up scene's picture is decoded while the window opens.
    if (firstScene == InitScene::SCENE_NAME) RenderAssets::DecodeAhead(InitScene::FIRST_PICTURE);

    App::OnSuspend([] { Common::PlayerPrefsWrapper::Save(); });

    AppConfig config;
    config.headless = opt.headless;
    config.frames = opt.frames;
    config.screenshots = opt.screenshots;
    config.input = opt.inputFile.empty() ? nullptr : &script.script;
    int rc = App::Run(config);
    // The log may be going to a file; the player still learns why.
    if (rc != 0 && !Window::openError().empty()) std::cerr << program << ": " << Window::openError() << "\n";
    Log::Close();
    return rc;
}
