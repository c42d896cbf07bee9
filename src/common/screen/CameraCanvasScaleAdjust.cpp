/*
 * Derives one uniform x and y scale from the screen size.
 */
#include "common/screen/CameraCanvasScaleAdjust.h"

#include "platform/scene/SceneObject.h"

float CameraCanvasScaleAdjust::ScaleFor(int width, int height) {
    if (IsWide(width, height) || height <= 0) return 1.0f;
    // For 1440 x 1080, when not wide, this gives 0.75.
    return static_cast<float>(static_cast<double>(width) * 1080.0 / (static_cast<double>(height) * 1920.0));
}

void CameraCanvasScaleAdjust::Apply(int width, int height) {
    const float s = ScaleFor(width, height);
    gameObject()->SetLocalScale({s, s, 1});
}
