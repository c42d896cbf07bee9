#pragma once
// The stage's picture part: backgrounds, characters, the fade layer and
// flashes, camera shake and zoom and character moves over the layers of the
// stage's template, with the gauges passed on to the gauge part once one is
// installed.
//
// At construction every background, fade and character picture gets a wipe
// material of its own, and on the background layers the old picture is put
// below the new one, so a cross-fade or wipe draws the new picture over it.
#include "adv/stage/AdvGraphicsPictures.h"
#include "adv/stage/effects/PictureHost.h"
#include "adv/stage/effects/StageGauges.h"

#include <memory>

namespace Adv {

class BgLayer;
class CameraEffects;
class CharaSlots;
class FadeLayer;

class StagePictures : public AdvGraphicsPictures, public PictureHost {
public:
    explicit StagePictures(AdvGraphics& stage);
    ~StagePictures() override;

    void SetGauges(std::unique_ptr<StageGauges> g) { gauges = std::move(g); }
    BgLayer& Backgrounds() { return *bg; }
    CharaSlots& Characters() { return *chara; }
    FadeLayer& Fade() { return *fade; }
    CameraEffects& Camera() { return *camera; }

    // AdvGraphicsPictures
    bool IsBGBusy() override;
    bool IsCHBusy(int pos) override;
    bool IsAnimBusy(int) override { return false; }
    bool IsFadeBusy() override;
    bool IsGaugeBusy() override { return gauges && gauges->IsGaugeBusy(); }
    void BGExec() override;
    void AnimExec(int pos) override;
    void FadeExec() override;
    void DrawBG(int num, int type) override;
    void EraseBG(int type) override;
    void DrawCH(int num, int pos, int type) override;
    void EraseCH(int pos, int type) override;
    void DrawCHSub(int num, int pos, int type) override;
    void EraseCHSub(int pos, int type) override;
    void SetEXP(int pos, int num) override;
    void Anim(int mode, int num, int pos) override;
    void CHExec(int) override {}
    void ShakeCH(int, int, int) override {}
    float GetCHOffsetX(int pos) override;
    float GetCHOffsetY(int pos) override;
    void SetCHOffsetX(int pos, float offsetX) override;
    void SetCHOffsetY(int pos, float offsetY) override;
    void DrawFade(int num, int type, int time, float r, float g, float b, float a) override;
    void EraseFade(int type, int time) override;
    void Flash(int time, int count, int r, int g, int b) override;
    void StartAction(MoveAction a, int target, int type, int x, int y, int z, int tm) override;
    void SetAction(int target, int type, float x, float y, float z) override;
    void ShowTPSGauge(int c, int m, int c2, int m2) override;
    void ChangeTPSGauge(int c, int m, int c2, int m2) override;
    void EndTPSGauge() override;
    void ShowTurnGauge(int c, int m) override;
    void ChangeTurnGauge(int c, int m) override;
    void EndTurnGauge() override;
    void SuspendForItemMode() override;
    void ResumeAfterItemMode() override;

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
    std::unique_ptr<StageGauges> gauges;
    // A transparent picture for a built-in one that is missing, so a picture
    // never falls back to a plain rectangle of its colour.
    std::shared_ptr<platform::Sprite> transparent;
};

} // namespace Adv
