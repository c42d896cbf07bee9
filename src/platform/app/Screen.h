#pragma once
// The size of what the frame is drawn into and how the 1920 x 1080 layout
// fits in it: scaled by the largest factor that keeps it whole, centred,
// with bars on the two long sides (a letter box or a pillar box).
//
// Three coordinate systems meet here:
//   screen pixels: the drawable, origin top-left, y down (mouse and touch
//     positions from Input are in these);
//   layout: the 1920 x 1080 reference layout, origin top-left, y down
//     (used by --input scripts);
//   ui: the same layout with the origin at its centre and y up (what
//     canvases and rect transforms use).
#include "platform/core/Math.h"

namespace platform {

class Screen {
public:
    static constexpr int LAYOUT_WIDTH = 1920;
    static constexpr int LAYOUT_HEIGHT = 1080;

    // Drawable size in pixels; 1920 x 1080 headless. Set by the backend.
    static int width() { return width_; }
    static int height() { return height_; }
    static void SetSize(int w, int h);

    struct Fit {
        float scale = 1;   // screen pixels per layout unit
        float offsetX = 0; // screen pixels left of the layout
        float offsetY = 0; // screen pixels above the layout
    };
    static Fit LayoutFit();

    static Vec2 LayoutToScreen(Vec2 layout);
    static Vec2 ScreenToLayout(Vec2 screen);
    static Vec2 ScreenToUi(Vec2 screen);
    static Vec2 UiToScreen(Vec2 ui);

private:
    static inline int width_ = LAYOUT_WIDTH;
    static inline int height_ = LAYOUT_HEIGHT;
};

} // namespace platform
