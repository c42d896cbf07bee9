#include "platform/backend/Window.h"

#include "platform/app/Screen.h"
#include "platform/backend/SdlGraphics.h"
#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace platform {

bool Window::Open(const WindowConfig& config) {
    if (IsOpen()) Close();
    headless_ = config.headless;
    fullscreen_ = false;
    shown_ = false;
    software_ = headless_;

    // The app loop handles SIGINT and SIGTERM itself, so that a quit by
    // signal saves like a closed window does.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Game controllers are looked for once the first frame is shown, and
    // read by the event pump itself (Events::Pump).
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    if (headless_) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    openError_.clear();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        Fail(std::string("cannot start the video system: ") + SDL_GetError());
        SDL_Quit();
        return false;
    }
    if (!headless_ && !ShowsOnScreen()) {
        Close();
        return false;
    }

    if (headless_) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, LAYOUT_WIDTH, LAYOUT_HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface_) {
            Fail(std::string("cannot create the off-screen surface: ") + SDL_GetError());
            Close();
            return false;
        }
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) {
            Fail(std::string("cannot create the software renderer: ") + SDL_GetError());
            Close();
            return false;
        }
    } else {
        // The software renderer presents the window's own surface; SDL must
        // not put an OpenGL texture behind that surface.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // Hidden until the first frame is drawn, so the player never sees an
        // empty window before the start-up scene's first picture.
        window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   config.width, config.height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
        if (!window_) {
            Fail(std::string("cannot open a window: ") + SDL_GetError());
            Close();
            return false;
        }
        if (!CreateRenderer(config.renderer)) {
            Close();
            return false;
        }
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    RefreshSize();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    ADV_LOG(Debug) << (headless_ ? "headless" : "window") << ": renderer " << (info.name ? info.name : "?") << ", "
                   << Screen::width() << "x" << Screen::height();
    return true;
}

namespace {

// OpenGL drivers that draw on the processor: the software renderer is
// several times cheaper than running OpenGL through them.
bool SoftwareRasteriser(SDL_Renderer* renderer, std::string& name) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    name = info.name ? info.name : "?";
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    if (name.rfind("opengl", 0) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned GL_RENDERER_NAME = 0x1F01;
    const unsigned char* gl = getString ? getString(GL_RENDERER_NAME) : nullptr;
    if (!gl) return false;
    std::string lower = reinterpret_cast<const char*>(gl);
    name += " (" + lower + ")";
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (const char* soft : {"llvmpipe", "softpipe", "software", "swrast", "lavapipe", "swiftshader"})
        if (lower.find(soft) != std::string::npos) return true;
    return false;
}

// No device node that a GPU driver draws through: OpenGL could only run on
// the processor. Finding that out by making an OpenGL renderer costs the
// loading of its driver, which takes longer than drawing the first frame.
bool NoGpuDevice() {
#ifdef __linux__
    std::error_code ec;
    for (const char* node : {"/dev/dri", "/dev/nvidiactl", "/dev/dxg"})
        if (std::filesystem::exists(node, ec)) return false;
    return true;
#else
    return false;
#endif
}

int SoftwareDriverIndex() {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && std::string(info.name) == "software") return i;
    }
    return -1;
}

} // namespace

bool Window::CreateRenderer(const std::string& choice) {
    std::string mode = choice;
    if (mode != "auto" && mode != "gpu" && mode != "software") {
        ADV_LOG(Warn) << "renderer setting \"" << choice << "\" is not auto, gpu or software; using auto";
        mode = "auto";
    }
    if (mode == "auto" && NoGpuDevice()) {
        ADV_LOG(Info) << "no GPU device: using the software renderer";
        mode = "software";
    }
    if (mode != "software") {
        renderer_ = SDL_CreateRenderer(window_, -1,
                                       SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
        std::string name;
        if (!renderer_) {
            ADV_LOG(Warn) << "no accelerated renderer (" << SDL_GetError() << "), drawing in software";
        } else if (SoftwareRasteriser(renderer_, name) && mode == "auto") {
            ADV_LOG(Info) << "renderer " << name << " draws on the processor: using the software renderer";
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
    }
    if (!renderer_)
        renderer_ = SDL_CreateRenderer(window_, SoftwareDriverIndex(), SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) {
        Fail(std::string("cannot create a renderer for the window: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    return true;
}

void Window::Fail(const std::string& why) {
    openError_ = why;
    ADV_LOG(Error) << why;
}

bool Window::ShowsOnScreen() {
    // Without a display SDL falls back to drivers that draw nowhere; a
    // window nobody can see is a failure to start, not a silent success.
    // Only asking for such a driver by name (SDL_VIDEODRIVER) allows it.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if (name != "offscreen" && name != "dummy" && !name.empty()) return true;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (!name.empty() && asked && name == asked) return true;
    Fail("cannot open a window: no display (neither DISPLAY nor WAYLAND_DISPLAY leads to one); "
         "run with --headless to play without a window");
    return false;
}

void Window::Close() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    window_ = nullptr;
    surface_ = nullptr;
    SDL_Quit();
}

void Window::DrawableSize(int* w, int* h) {
    int dw = LAYOUT_WIDTH, dh = LAYOUT_HEIGHT;
    if (!headless_ && renderer_) SDL_GetRendererOutputSize(renderer_, &dw, &dh);
    if (w) *w = dw;
    if (h) *h = dh;
}

void Window::RefreshSize() {
    if (SdlGraphics* g = SdlGraphics::Instance()) g->ForgetOutputSize();
    int w, h;
    DrawableSize(&w, &h);
    Screen::SetSize(w, h);
}

void Window::SetFullscreen(bool on) {
    if (!window_ || on == fullscreen_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        ADV_LOG(Warn) << "fullscreen switch failed: " << SDL_GetError();
        return;
    }
    fullscreen_ = on;
    RefreshSize();
}

void Window::Clear(unsigned char r, unsigned char g, unsigned char b) {
    if (!renderer_) return;
    if (SdlGraphics* device = SdlGraphics::Instance()) device->Settle();
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, r, g, b, 255);
    SDL_RenderClear(renderer_);
}

void Window::Present(const std::vector<PixelRect>* regions) {
    if (!renderer_) return;
    if (SdlGraphics* g = SdlGraphics::Instance()) g->Settle();
    if (window_ && !shown_) {
        SDL_ShowWindow(window_);
        shown_ = true;
        SDL_RenderPresent(renderer_);
        // Looking for controllers takes milliseconds that the first
        // picture need not wait for; those plugged in already come as
        // device events.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            ADV_LOG(Warn) << "game controllers: " << SDL_GetError();
        return;
    }
    // The software renderer draws into the window's surface, which keeps
    // its pixels: only the regions drawn go to the screen.
    if (regions && software_ && window_ && !headless_) {
        if (regions->empty()) return;
        std::vector<SDL_Rect> rects;
        for (const PixelRect& r : *regions) rects.push_back({r.x, r.y, r.w, r.h});
        SDL_RenderFlush(renderer_);
        SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
        return;
    }
    SDL_RenderPresent(renderer_);
}

bool Window::SavePng(const std::string& path) {
    if (!renderer_) return false;
    if (SdlGraphics* g = SdlGraphics::Instance()) g->Settle();
    int rc;
    if (surface_) {
        rc = IMG_SavePNG(surface_, path.c_str());
    } else {
        int w, h;
        DrawableSize(&w, &h);
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!shot) {
            ADV_LOG(Error) << "screenshot: " << SDL_GetError();
            return false;
        }
        rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch);
        if (rc == 0) rc = IMG_SavePNG(shot, path.c_str());
        SDL_FreeSurface(shot);
    }
    if (rc != 0) {
        ADV_LOG(Error) << "cannot write the screenshot " << path << ": " << SDL_GetError();
        return false;
    }
    return true;
}

std::string Window::PreferencePath() {
    // SDL takes an empty or relative XDG_DATA_HOME as it stands (giving
    // "/mystery-adv" or a folder under the working directory); the XDG rule
    // is to ignore such a value and use ~/.local/share.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (xdg && xdg[0] != '/' && home && home[0] == '/') {
        std::string path = std::string(home) + "/.local/share/mystery-adv";
        std::error_code ec;
        std::filesystem::create_directories(path, ec);
        if (!ec) return path;
    }
    char* p = SDL_GetPrefPath("", "mystery-adv");
    if (!p) {
        ADV_LOG(Warn) << "no per-user preference folder: " << SDL_GetError();
        return {};
    }
    std::string path = p;
    SDL_free(p);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

} // namespace platform
