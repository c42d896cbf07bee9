/*
 * Runs the application's frame loop, mostly headless, and checks what a component sees in it:
 * scripted input, window events, quitting, screenshots and the frame a run ends on. A Probe in the
 * scene records one entry per Update, and the tests read its list after App::Run has returned.
 * Input, the scene manager and the suspend callbacks are process-wide, so the fixture resets them
 * around each test. The config, the script and the callbacks must be in place before Run, which
 * returns only when the run is over.
 */
#include "platform/app/App.h"

#include "platform/app/InputScript.h"
#include "platform/backend/Window.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <vector>

using namespace platform;

namespace {

// Records, per frame, what the frame's Update saw.
class Probe : public Component {
public:
    struct Seen {
        long long frame;
        bool returnDown, returnHeld;
        float dt;
    };
    // One entry per Update, so its size is the number of frames that ran.
    std::vector<Seen> seen;
    // Zero means never quit; frames count from 1, so it matches no real frame.
    long long quitAt = 0;

protected:
    void Update() override {
        // Recorded before the quit check, so the quitting frame is counted too: quitAt 3 leaves
        // three entries.
        seen.push_back({Time::frameCount(), Input::GetKeyDown(KeyCode::Return), Input::GetKey(KeyCode::Return),
                        Time::deltaTime()});
        if (quitAt && Time::frameCount() == quitAt) App::RequestQuit();
    }
};

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Instance().Reset();
        Input::Reset();
        App::ClearSuspendCallbacks();
        // The pointer is only borrowed: the component belongs to its scene object, and nothing
        // here deletes it.
        probe = SceneObject::Create("Probe")->AddComponent<Probe>();
    }
    void TearDown() override {
        SceneManager::Instance().Reset();
        Input::Reset();
        App::ClearSuspendCallbacks();
    }
    Probe* probe = nullptr;
};

TEST_F(AppTest, HeadlessFramesSeeScriptedInputInTheirOwnUpdate) {
    auto script = InputScript::Parse("2 press Return\n4 release Return\n");
    ASSERT_TRUE(script.ok);
    int suspends = 0;
    App::OnSuspend([&] { ++suspends; });

    AppConfig cfg;
    cfg.headless = true;
    cfg.frames = 5;
    // The config holds just a pointer, so the parsed script has to outlive Run.
    cfg.input = &script.script;
    EXPECT_EQ(App::Run(cfg), 0);

    ASSERT_EQ(probe->seen.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(probe->seen[i].frame, static_cast<long long>(i + 1));
        EXPECT_FLOAT_EQ(probe->seen[i].dt, 1.0f / 60.0f);
    }
    // Index i is frame i + 1. The press on frame 2 reads as down at index 1 and as held only at
    // index 2, and the release on frame 4 has ended the hold at index 3.
    EXPECT_FALSE(probe->seen[0].returnHeld);
    EXPECT_TRUE(probe->seen[1].returnDown);
    EXPECT_TRUE(probe->seen[2].returnHeld);
    EXPECT_FALSE(probe->seen[2].returnDown);
    EXPECT_FALSE(probe->seen[3].returnHeld);
    EXPECT_EQ(suspends, 1) << "saved once, at the end";
    EXPECT_GE(App::FirstPresentMs(), 0);
}

TEST_F(AppTest, ScriptedWindowEventsReachTheFrameLoopOnTheNextFrame) {
    // Event names are taken in either case. Of these events only the one for the background may
    // call the suspend callback; the others must pass without a second call.
    auto script = InputScript::Parse("2 window background\n3 window exposed\n3 window resized\n"
                                     "4 window FocusLost\n4 window focusgained\n"
                                     "5 window minimized\n5 window restored\n");
    ASSERT_TRUE(script.ok) << script.error;
    std::vector<long long> suspendedAt;
    App::OnSuspend([&] { suspendedAt.push_back(Time::frameCount()); });

    AppConfig cfg;
    cfg.headless = true;
    cfg.frames = 6;
    cfg.input = &script.script;
    EXPECT_EQ(App::Run(cfg), 0);

    EXPECT_EQ(probe->seen.size(), 6u) << "no window event ends the run";
    // Sent to the background after frame 2's input, handled before frame 3
    // runs; then once more at the end.
    ASSERT_EQ(suspendedAt.size(), 2u);
    // The counter has not moved on when the callback runs, so it still reads 2.
    EXPECT_EQ(suspendedAt[0], 2);
    EXPECT_EQ(suspendedAt[1], 6);
}

TEST_F(AppTest, RequestQuitEndsAfterThatFrameAndScreenshotsAreWritten) {
    // The process id keeps test processes that run at the same time out of each other's directory.
    std::string dir = std::string(ADV_BUILD_DIR) + "/app-test-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    probe->quitAt = 3;
    AppConfig cfg;
    cfg.headless = true;
    // No frame limit is set, so quitAt alone ends the run. Frame 3 still finishes and gets its
    // picture; the one for frame 9 never comes due.
    cfg.screenshots = {{1, dir + "/one.png"}, {3, dir + "/three.png"}, {9, dir + "/never.png"}};
    EXPECT_EQ(App::Run(cfg), 0);
    EXPECT_EQ(probe->seen.size(), 3u);
    EXPECT_TRUE(std::filesystem::exists(dir + "/one.png"));
    EXPECT_TRUE(std::filesystem::exists(dir + "/three.png"));
    EXPECT_FALSE(std::filesystem::exists(dir + "/never.png"));
    std::filesystem::remove_all(dir);
}

TEST_F(AppTest, HeadlessScriptedRunEndsAfterItsLastStepOrItsLastScreenshot) {
    std::string dir = std::string(ADV_BUILD_DIR) + "/app-test-end-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    auto script = InputScript::Parse("3 press Return\n7 release Return\n");
    ASSERT_TRUE(script.ok);
    struct Case {
        std::vector<ScreenshotRequest> shots;
        size_t frames;
    };
    // Without pictures the run goes on for SCRIPT_TAIL_FRAMES after the last step on frame 7. A
    // picture due on frame 40 keeps it going until then, and it stops there with no tail.
    const std::vector<Case> cases = {
        {{}, 7 + App::SCRIPT_TAIL_FRAMES},
        {{{40, dir + "/late.png"}}, 40},
    };
    for (const Case& c : cases) {
        // A fresh probe for each case; with the old one the frames of the first run would be
        // counted in the second.
        SetUp();
        AppConfig cfg;
        cfg.headless = true;
        cfg.input = &script.script;
        cfg.screenshots = c.shots;
        EXPECT_EQ(App::Run(cfg), 0);
        EXPECT_EQ(probe->seen.size(), c.frames);
        for (const ScreenshotRequest& s : c.shots) EXPECT_TRUE(std::filesystem::exists(s.path)) << s.path;
    }
    std::filesystem::remove_all(dir);
}

TEST_F(AppTest, WindowWithoutADisplayIsAStartFailureThatSaysWhy) {
    // As started from a terminal with no display at all.
    const char* keep[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    // Holds copies, because a pointer from getenv may not survive unsetenv. Variables that were
    // not set are left out, so they don't come back as empty ones.
    std::vector<std::pair<std::string, std::string>> saved;
    for (const char* name : keep)
        if (const char* v = std::getenv(name)) saved.emplace_back(name, v);
    // SDL_VIDEODRIVER has to go as well, since it can name a driver that needs no display.
    for (const char* name : keep) ::unsetenv(name);

    AppConfig cfg;
    cfg.headless = false;
    cfg.frames = 3;
    EXPECT_EQ(App::Run(cfg), 1);
    EXPECT_TRUE(probe->seen.empty()) << "no frame runs without a window";
    EXPECT_NE(Window::openError().find("no display"), std::string::npos) << Window::openError();

    // Only EXPECTs stand above, so a failed check still gets here and later tests find the
    // environment as it was.
    for (auto& [name, value] : saved) ::setenv(name.c_str(), value.c_str(), 1);
}

} // namespace
