#pragma once
// The program's one output: a resizable SDL window, or, headless, SDL's
// dummy video driver with a software renderer drawing into an off-screen
// 1920 x 1080 surface. In a window the renderer is the GPU one (vsync)
// where there is a GPU, and SDL's software renderer drawing into the
// window's own surface where OpenGL would itself run on the processor (a
// software rasteriser such as llvmpipe), which costs several times less;
// the "renderer" setting (auto, gpu, software) overrides the choice. The
// window shows once the first frame is drawn. Backend code
// draws with renderer(); everything above the backend sees the drawable
// size through platform::Screen.
//
//   platform::Window::Open({.headless = true});
//   SDL_Renderer* r = platform::Window::renderer();
//   ... draw ...
//   platform::Window::Present();
//
// Headless there is no audio device: the app loop opens the audio output
// only in a window, and SDL's audio driver hint is "dummy" besides, so no
// later SDL audio start can reach a real device. Game controllers are
// opened only in a window too, so headless runs see scripted input only.
//
// The header names SDL's types without including SDL, so the frame loop can
// use it; backend code that draws includes <SDL.h> itself.
//
// Main thread only.
#include "platform/backend/SdlGraphics.h"

#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace platform {

struct WindowConfig {
    bool headless = false;
    std::string title = "Mystery adventure";
    // Initial window size in screen pixels (the layout is scaled to fit).
    int width = 1280;
    int height = 720;
    // "auto", "gpu" or "software"; anything else is taken as auto.
    std::string renderer = "auto";
};

class Window {
public:
    static constexpr int LAYOUT_WIDTH = 1920;
    static constexpr int LAYOUT_HEIGHT = 1080;

    // Starts SDL's video (and, in a window, game controller) subsystems and
    // creates the window or the off-screen surface with its renderer.
    // Returns false, after logging why, when that fails. Opening twice
    // closes the first one.
    static bool Open(const WindowConfig& config);
    // Destroys the renderer, window and surface and quits SDL.
    static void Close();
    static bool IsOpen() { return renderer_ != nullptr; }
    // Why the last Open failed, for the player ("" after a success).
    static const std::string& openError() { return openError_; }

    static bool headless() { return headless_; }
    // Null headless.
    static SDL_Window* sdlWindow() { return window_; }
    static SDL_Renderer* renderer() { return renderer_; }
    // The off-screen target headless; null in a window.
    static SDL_Surface* surface() { return surface_; }

    // Size of what the renderer draws into, in pixels: 1920 x 1080
    // headless, the window's drawable size otherwise.
    static void DrawableSize(int* w, int* h);
    // Re-reads the drawable size into platform::Screen (after a resize).
    static void RefreshSize();

    static bool fullscreen() { return fullscreen_; }
    static void SetFullscreen(bool on);
    static void ToggleFullscreen() { SetFullscreen(!fullscreen_); }

    // Clears the whole target to a colour (used while no frame renderer
    // is installed).
    static void Clear(unsigned char r, unsigned char g, unsigned char b);
    // Shows the frame drawn. regions: the parts of it that were drawn
    // (null: all of it); the software renderer in a window sends only
    // those to the screen.
    static void Present(const std::vector<PixelRect>* regions = nullptr);
    // Drawing with SDL's software renderer (always headless).
    static bool software() { return software_; }

    // Reads the renderer's current target back and writes it as a PNG.
    static bool SavePng(const std::string& path);

    // The per-user folder for the program's data (created by SDL), without
    // the trailing '/'; "" when SDL cannot tell. Needs no open window.
    static std::string PreferencePath();

private:
    static void Fail(const std::string& why);
    // False (with the reason kept) when the video driver SDL started shows
    // nothing on a screen.
    static bool ShowsOnScreen();
    static bool CreateRenderer(const std::string& choice);

    static inline std::string openError_;
    static inline SDL_Window* window_ = nullptr;
    static inline SDL_Renderer* renderer_ = nullptr;
    static inline SDL_Surface* surface_ = nullptr;
    static inline bool headless_ = false;
    static inline bool fullscreen_ = false;
    static inline bool shown_ = false;
    static inline bool software_ = false;
};

} // namespace platform
