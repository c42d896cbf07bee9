#pragma once
// Finds what a screen point hits: the graphics that take pointer input
// (raycastTarget on, active, enabled, not inside a canvas group that lets
// input pass, not clipped away by a mask), topmost first by draw order.
// Canvases drawn into render textures are not hit.
#include "platform/core/Math.h"

#include <vector>

namespace platform {

class Canvas;
class Graphic;
class SceneObject;

struct RaycastHit {
    Graphic* graphic = nullptr;
    SceneObject* object = nullptr;
    Vec2 local; // the point in the graphic's own space
};

class UiRaycaster {
public:
    // screen: pixels of a screen of the given size (y down).
    static std::vector<RaycastHit> RaycastAll(Vec2 screen, int screenWidth, int screenHeight);
    // The topmost hit's object, or null.
    static SceneObject* Raycast(Vec2 screen, int screenWidth, int screenHeight);
    // How many walks of the tree RaycastAll has made since the start.
    static unsigned long long raycastCount();

    // A screen point in the space of a UI object (through the canvas that
    // draws it onto the screen); false when no such canvas is on screen.
    static bool ScreenToLocal(const SceneObject* object, Vec2 screen, int screenWidth, int screenHeight, Vec2& out);

    struct CanvasOnScreen {
        Canvas* canvas;
        Affine2D toScreen;
    };
    // Canvases drawn onto the screen, in draw order, with their transforms.
    static std::vector<CanvasOnScreen> CanvasesOnScreen(int screenWidth, int screenHeight);
};

} // namespace platform
