#pragma once
// The picture and effect side of the stage: backgrounds and their
// transitions, characters and expressions, the fade layer, flashes, shake,
// zoom, character moves, gauges and cut-ins. AdvGraphics owns one and passes
// the engine's calls on to it; until one is installed those calls change
// nothing on screen and report nothing busy (logged once per operation).
#include "adv/engine/stage_api/StageApi.h"

namespace Adv {

class AdvGraphics;

class AdvGraphicsPictures {
public:
    using Action = StageApi::Action;
    using MoveAction = StageApi::MoveAction;

    virtual ~AdvGraphicsPictures() = default;

    // Busy predicates of the engine's idle wait.
    virtual bool IsBGBusy() = 0;
    virtual bool IsCHBusy(int pos) = 0;
    virtual bool IsAnimBusy(int pos) = 0;
    virtual bool IsFadeBusy() = 0;
    virtual bool IsGaugeBusy() = 0;

    // Per-frame steps.
    virtual void BGExec() = 0;
    virtual void AnimExec(int pos) = 0;
    virtual void FadeExec() = 0;

    virtual void DrawBG(int num, int type) = 0;
    virtual void EraseBG(int type) = 0;
    virtual void DrawCH(int num, int pos, int type) = 0;
    virtual void EraseCH(int pos, int type) = 0;
    virtual void DrawCHSub(int num, int pos, int type) = 0;
    virtual void EraseCHSub(int pos, int type) = 0;
    virtual void SetEXP(int pos, int num) = 0;
    virtual void Anim(int mode, int num, int pos) = 0;
    // Character operations no caller uses: a per-slot step and a per-slot
    // shake that do nothing, the slot's home position and moves of one axis
    // relative to it.
    virtual void CHExec(int pos) = 0;
    virtual void ShakeCH(int pos, int width, int time) = 0;
    virtual float GetCHOffsetX(int pos) = 0;
    virtual float GetCHOffsetY(int pos) = 0;
    virtual void SetCHOffsetX(int pos, float offsetX) = 0;
    virtual void SetCHOffsetY(int pos, float offsetY) = 0;
    virtual void DrawFade(int num, int type, int time, float r, float g, float b, float a) = 0;
    virtual void EraseFade(int type, int time) = 0;
    virtual void Flash(int time, int count, int r, int g, int b) = 0;
    virtual void StartAction(MoveAction a, int target, int type, int x, int y, int z, int tm) = 0;
    virtual void SetAction(int target, int type, float x, float y, float z) = 0;
    virtual void ShowTPSGauge(int c, int m, int c2, int m2) = 0;
    virtual void ChangeTPSGauge(int c, int m, int c2, int m2) = 0;
    virtual void EndTPSGauge() = 0;
    virtual void ShowTurnGauge(int c, int m) = 0;
    virtual void ChangeTurnGauge(int c, int m) = 0;
    virtual void EndTurnGauge() = 0;

    // Item mode holds the gauges and the cut-in still while the normal
    // interface is faded out, and lets them go on afterwards.
    virtual void SuspendForItemMode() = 0;
    virtual void ResumeAfterItemMode() = 0;
};

} // namespace Adv
