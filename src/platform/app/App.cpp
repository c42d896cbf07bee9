#include "platform/app/App.h"

#include "platform/audio/AudioSystem.h"
#include "platform/backend/Clock.h"
#include "platform/backend/Events.h"
#include "platform/backend/SdlGraphics.h"
#include "platform/backend/Window.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/input/Input.h"
#include "platform/net/Http.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Time.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>

namespace platform {
namespace {

// Taken while the program's statics are set up, before main: the nearest
// point to process start the program itself can see.
const auto g_processStart = std::chrono::steady_clock::now();

std::vector<std::function<void()>>& SuspendCallbacks() {
    static std::vector<std::function<void()>> callbacks;
    return callbacks;
}

volatile std::sig_atomic_t g_signalled = 0;
std::atomic<bool> g_quitRequested{false};
double g_firstPresentMs = -1;

extern "C" void OnSignal(int) { g_signalled = 1; }

void InstallSignalHandlers() {
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

bool SaveScreenshot(const std::string& path) {
    if (FrameRenderer* r = FrameRenderer::Installed()) return r->SaveScreenshot(path);
    return Window::SavePng(path);
}

} // namespace

void App::OnSuspend(std::function<void()> callback) { SuspendCallbacks().push_back(std::move(callback)); }
void App::ClearSuspendCallbacks() { SuspendCallbacks().clear(); }
void App::RequestQuit() { g_quitRequested = true; }
double App::FirstPresentMs() { return g_firstPresentMs; }

double App::MsSinceProcessStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_processStart).count();
}

void App::Suspend() {
    for (auto& cb : SuspendCallbacks())
        if (cb) cb();
}

int App::Run(const AppConfig& config) {
    g_quitRequested = false;
    g_signalled = 0;
    InstallSignalHandlers();

    WindowConfig wc;
    wc.headless = config.headless;
    wc.title = config.title;
    wc.renderer = Settings::Instance().GetString("renderer", "auto");
    if (!Window::Open(wc)) return 1;
    // The drawing device draws with the window's renderer (into the
    // off-screen surface headless, whose pixels stay readable).
    SdlGraphics::Attach(Window::renderer(), Window::headless(), Window::surface());
    SceneRenderer::Install();

    SceneManager& scenes = SceneManager::Instance();
    auto pollHook = scenes.AddFrameHook(FramePhase::BeforeUpdate, [] { Http::Instance().Poll(); });

    for (const ScreenshotRequest& s : config.screenshots)
        if (config.frames > 0 && s.frame > config.frames)
            ADV_LOG(Warn) << "screenshot at frame " << s.frame << " comes after the last frame " << config.frames;

    // A headless run played from a script and given no frame count ends a
    // little after the script's last step (so the game can answer it),
    // and never before a screenshot it was asked for.
    long long lastFrame = config.frames;
    if (lastFrame <= 0 && config.headless && config.input && !config.input->empty()) {
        lastFrame = config.input->lastFrame() + SCRIPT_TAIL_FRAMES;
        for (const ScreenshotRequest& s : config.screenshots) lastFrame = std::max(lastFrame, s.frame);
    }

    FrameClock clock(config.headless);
    unsigned long long drawnChanges = ~0ULL;
    while (true) {
        float dt = clock.Tick();
        Input::BeginFrame();
        EventResult ev = Events::Pump();
        if (ev.quit || g_signalled || g_quitRequested) break;
        if (ev.exposed)
            if (FrameRenderer* r = FrameRenderer::Installed()) r->ForceRedraw();
        if (ev.suspend) {
            ADV_LOG(Info) << "going to the background";
            Suspend();
        }
        const long long frame = Time::frameCount() + 1;
        if (config.input) config.input->Apply(frame);

        scenes.Frame(dt);

        bool shotDue = false;
        for (const ScreenshotRequest& s : config.screenshots) shotDue |= s.frame == frame;
        // Headless, nobody sees a frame that no screenshot asks for: only
        // the first presented frame (the start-up time) and the screenshot
        // frames are drawn, so scripted runs go at the speed of the logic.
        const bool wanted = !config.headless || g_firstPresentMs < 0 || shotDue;
        bool drawn = false;
        if (wanted) {
            if (FrameRenderer* r = FrameRenderer::Installed()) {
                drawn = r->Render();
            } else {
                // No renderer yet: a black frame whenever the scene changed.
                drawn = drawnChanges != scenes.changeCount();
                if (drawn) Window::Clear(0, 0, 0);
                drawnChanges = scenes.changeCount();
            }
        }
        for (const ScreenshotRequest& s : config.screenshots)
            if (s.frame == frame) {
                if (SaveScreenshot(s.path))
                    ADV_LOG(Info) << "screenshot of frame " << frame << " written to " << s.path;
                else
                    ADV_LOG(Error) << "screenshot of frame " << frame << " failed: " << s.path;
            }
        if (drawn) {
            FrameRenderer* r = FrameRenderer::Installed();
            Window::Present(r ? r->DrawnRegions() : nullptr);
        }
        // A still frame in a window (nothing drawn, no input, no picture or
        // file being loaded for it) lets the next ones run together later.
        if (!drawn && ev.events == 0 && !config.input && g_firstPresentMs >= 0 && Resources::PendingCount() == 0)
            clock.LetNextRunLate();
        if (g_firstPresentMs < 0 && drawn) {
            g_firstPresentMs = MsSinceProcessStart();
            char ms[32];
            std::snprintf(ms, sizeof ms, "%.1f", g_firstPresentMs);
            ADV_LOG(Info) << "first frame presented " << ms << " ms after start";
            // Headless runs have no audio device: the sources keep their
            // state without one. The window's opens behind the first
            // frames, after the controllers were looked for (SDL's start of
            // a subsystem is not to be run on two threads at once).
            if (!config.headless) AudioSystem::OpenDeviceInBackground();
        }
        if (lastFrame > 0 && frame >= lastFrame) break;
        if (g_signalled || g_quitRequested) break;
    }
    if (g_signalled) ADV_LOG(Info) << "quit by signal";
    Suspend();
    scenes.RemoveFrameHook(pollHook);
    Events::Close();
    if (!config.headless) AudioSystem::CloseDevice();
    SdlGraphics::Shutdown();
    Window::Close();
    return 0;
}

} // namespace platform
