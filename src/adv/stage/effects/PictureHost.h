#pragma once
// What the background, character and effect parts need of the stage that
// holds them: its pictures by layer, the fixed pictures, the engine's speeds,
// the camera root, the guide and the music. The stage implements it; tests
// implement it over hand-made pictures.
#include "platform/core/Math.h"

#include <memory>

namespace platform {
class Component;
class Image;
class SceneObject;
class Sprite;
} // namespace platform

namespace Adv {

class PictureHost {
public:
    enum class Layer { BG, CH };
    enum class Fixed { BlankBG, BlackBG, WhiteBG, BlankCH };

    virtual ~PictureHost() = default;

    // which 0: the first picture of the layer (the new picture of a
    // background pair, a slot's body, the upper fade picture); 1: the second
    // (the old picture, the expression, the lower fade picture).
    virtual platform::Image* Picture(Layer layer, int layerNo, int which) = 0;
    // Never null for the built-in pictures; loaded once and kept.
    virtual std::shared_ptr<platform::Sprite> FixedSprite(Fixed which) = 0;
    // The component whose routines the transitions run as.
    virtual platform::Component* RoutineOwner() = 0;
    virtual platform::SceneObject* CameraRoot() = 0;

    virtual int TransitionSpeed() = 0;
    virtual int ScrollSpeed() = 0;
    virtual float TimeScale() = 0;
    virtual bool SkipPlay() = 0;

    // A skeletal background hides the guide strip and the hint bar; a plain
    // background brings them back from the "guide" setting.
    virtual void HideGuide() = 0;
    virtual void SetupGuide() = 0;
    virtual void PlayBGM(int music) = 0;

    // A character slot's position: its home position plus the title's x offset.
    virtual platform::Vec2 SlotPosition(int pos) = 0;

    // The open investigation page's item picture, its home y and its own picture.
    virtual platform::Image* CurItem() = 0;
    virtual float CurItemPosY() = 0;
    virtual std::shared_ptr<platform::Sprite> BlankCHSubSprite() = 0;
};

} // namespace Adv
