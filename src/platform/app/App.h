#pragma once
// The frame loop. Every frame:
//   window events -> input state (and the --input script's steps)
//   -> SceneManager::Frame (updates, routines, tweens, invokes, late
//      updates, destroy sweep; the HTTP client is polled in its
//      BeforeUpdate hooks)
//   -> FrameRenderer::Render -> screenshots due this frame -> present
//   (headless, only the first presented frame and screenshot frames are
//   drawn).
// It ends when the window is closed, on SIGTERM or SIGINT, after the asked
// number of frames, or (headless) when the input script is done; the suspend callbacks run then and whenever the
// system sends the app to the background.
#include "platform/app/CommandLine.h"
#include "platform/app/InputScript.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

struct AppConfig {
    bool headless = false;
    // 0: until quit; headless with an input script, until a few frames
    // after its last step (and its last screenshot).
    long long frames = 0;
    std::vector<ScreenshotRequest> screenshots;
    const InputScript* input = nullptr;
    std::string title = "Mystery adventure";
};

class App {
public:
    // Frames a headless scripted run goes on after the script's last step.
    static constexpr long long SCRIPT_TAIL_FRAMES = 10;

    // Called when the app goes to the background and when it quits (the
    // preference store saves here). Registered by the program's start-up.
    static void OnSuspend(std::function<void()> callback);
    static void ClearSuspendCallbacks();

    // Opens the window (or the headless surface) and runs frames until the
    // end. Returns the exit code: 0, or 1 when the window cannot be opened.
    static int Run(const AppConfig& config);

    // Ends the loop after the current frame (safe from any code of the frame).
    static void RequestQuit();

    // Milliseconds from process start to the first presented frame, once
    // there was one; -1 before.
    static double FirstPresentMs();
    static double MsSinceProcessStart();

private:
    static void Suspend();
};

} // namespace platform
