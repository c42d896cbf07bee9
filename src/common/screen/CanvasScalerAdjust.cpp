/*
 * Stores the match for each size the base watcher reports: 1920 x 1080 gives 0, 2160 x 1080 gives
 * 1.
 */
#include "common/screen/CanvasScalerAdjust.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"

void CanvasScalerAdjust::Apply(int width, int height) {
    if (!gameObject()->GetComponent<platform::Canvas>()) return;
    matchWidthOrHeight = MatchFor(width, height);
}
