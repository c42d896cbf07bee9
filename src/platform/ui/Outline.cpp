/*
 * Setters for the outline's offset, colour and alpha mode; an equal value returns early, so
 * setting the same one every frame does not invalidate the scene again.
 */
#include "platform/ui/Outline.h"

#include "platform/scene/SceneManager.h"

namespace platform {

void Outline::SetEffectDistance(Vec2 d) {
    if (distance_ == d) return;
    distance_ = d;
    SceneManager::Instance().Invalidate();
}

void Outline::SetEffectColor(Color c) {
    if (color_ == c) return;
    color_ = c;
    SceneManager::Instance().Invalidate();
}

void Outline::SetUseGraphicAlpha(bool on) {
    if (useGraphicAlpha_ == on) return;
    useGraphicAlpha_ = on;
    SceneManager::Instance().Invalidate();
}

} // namespace platform
