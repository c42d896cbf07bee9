/*
 * Converts points between screen pixels, layout and ui units through LayoutFit, which is worked
 * out anew from the stored size on each call, so SetSize takes effect at once.
 */
#include "platform/app/Screen.h"

#include <algorithm>

namespace platform {

void Screen::SetSize(int w, int h) {
    // A minimised window can report 0; keep the fit finite.
    width_ = std::max(w, 1);
    height_ = std::max(h, 1);
}

Screen::Fit Screen::LayoutFit() {
    Fit f;
    // For 1600 x 1200 the factors are 0.833 and 1.111; the smaller one wins, the layout becomes
    // 1600 x 900 and offsetY is 150.
    f.scale = std::min(static_cast<float>(width_) / LAYOUT_WIDTH, static_cast<float>(height_) / LAYOUT_HEIGHT);
    f.offsetX = (width_ - LAYOUT_WIDTH * f.scale) * 0.5f;
    f.offsetY = (height_ - LAYOUT_HEIGHT * f.scale) * 0.5f;
    return f;
}

Vec2 Screen::LayoutToScreen(Vec2 layout) {
    Fit f = LayoutFit();
    return {f.offsetX + layout.x * f.scale, f.offsetY + layout.y * f.scale};
}

Vec2 Screen::ScreenToLayout(Vec2 screen) {
    Fit f = LayoutFit();
    return {(screen.x - f.offsetX) / f.scale, (screen.y - f.offsetY) / f.scale};
}

Vec2 Screen::ScreenToUi(Vec2 screen) {
    Vec2 l = ScreenToLayout(screen);
    // Layout (0, 0) becomes ui (-960, 540), and (960, 540) becomes the origin.
    return {l.x - LAYOUT_WIDTH * 0.5f, LAYOUT_HEIGHT * 0.5f - l.y};
}

Vec2 Screen::UiToScreen(Vec2 ui) {
    return LayoutToScreen({ui.x + LAYOUT_WIDTH * 0.5f, LAYOUT_HEIGHT * 0.5f - ui.y});
}

} // namespace platform
