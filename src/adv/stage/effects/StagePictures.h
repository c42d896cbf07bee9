#pragma once
// The stage's picture part: the owner of the backgrounds, the characters,
// the fade layer and the camera effects over the layers of the stage's
// template, and the host they all draw through. The stage hands each of
// them out to the engine as its own interface.
//
// At construction every background, fade and character picture gets a wipe
// material of its own, and on the background layers the old picture is put
// below the new one, so a cross-fade or wipe draws the new picture over it.
#include "adv/stage/effects/PictureHost.h"

#include <memory>

namespace Adv {

class AdvGraphics;
class BgLayer;
class CameraEffects;
class CharaSlots;
class FadeLayer;

class StagePictures : public PictureHost {
public:
    explicit StagePictures(AdvGraphics& stage);
    ~StagePictures() override;

    BgLayer& Backgrounds() { return *bg; }
    CharaSlots& Characters() { return *chara; }
    FadeLayer& Fade() { return *fade; }
    CameraEffects& Camera() { return *camera; }

    // PictureHost
    platform::Image* Picture(Layer layer, int layerNo, int which) override;
    std::shared_ptr<platform::Sprite> FixedSprite(Fixed which) override;
    platform::Component* RoutineOwner() override;
    platform::SceneObject* CameraRoot() override;
    int TransitionSpeed() override;
    int ScrollSpeed() override;
    float TimeScale() override;
    bool SkipPlay() override;
    void HideGuide() override;
    void SetupGuide() override;
    void PlayBGM(int music) override;
    platform::Vec2 SlotPosition(int pos) override;
    platform::Image* CurItem() override;
    float CurItemPosY() override;
    std::shared_ptr<platform::Sprite> BlankCHSubSprite() override;

private:
    void PreparePictures();

    AdvGraphics& stage;
    std::unique_ptr<BgLayer> bg;
    std::unique_ptr<CharaSlots> chara;
    std::unique_ptr<FadeLayer> fade;
    std::unique_ptr<CameraEffects> camera;
    // A transparent picture for a built-in one that is missing, so a picture
    // never falls back to a plain rectangle of its colour.
    std::shared_ptr<platform::Sprite> transparent;
};

} // namespace Adv
