/*
 * Takes the scale from CameraCanvasScaleAdjust::ScaleFor whenever the base watcher calls Apply, at
 * start and after a size change.
 */
#include "common/screen/CanvasScaleAdjust.h"

#include "common/screen/CameraCanvasScaleAdjust.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"

void CanvasScaleAdjust::Apply(int width, int height) {
    if (!gameObject()->GetComponent<platform::Canvas>()) return;
    const float s = CameraCanvasScaleAdjust::ScaleFor(width, height);
    gameObject()->SetLocalScale({s, s, 1});
}
