#pragma once
// The camera shake and zoom (both move the camera root) and the move and
// scale of one character slot, stepped once per frame by BGExec. The shake and
// zoom targets are fields of the stage that the engine writes directly; this
// class reads and advances them there.
#include "adv/engine/stage_api/StageApi.h"
#include "adv/engine/stage_api/StageCamera.h"
#include "adv/stage/effects/PictureHost.h"

namespace Adv {

class CharaSlots;

class CameraEffects : public StageCamera {
public:
    CameraEffects(PictureHost& host, StageApi& fields, CharaSlots& chara);

    // One frame of shake, zoom and character move, in that order.
    void BGExec() override;

    void ShakeBG(int width, int time);
    void ResetShakeOffset();
    void SetShakeOffset(float x, float y);
    void StartZoom(Action a, int cx, int cy, int z, int tm);
    void ResetZoom();
    void SetZoom(float x, float y, float z);
    void StartAction(MoveAction a, int target, int type, int x, int y, int z, int tm) override;
    void SetAction(int target, int type, float x, float y, float z) override;
    void ResetAction(int target, int type);

    int shakeCnt = 0, shakeTask = 0;
    float zoomXSrc = 0, zoomYSrc = 0, zoomZSrc = 0;
    int zoomTime = 0, zoomTask = 0;
    int actionTarget = 0, actionType = 0;
    float actionXDst = 0, actionYDst = 0, actionZDst = 1;
    float actionXSrc = 0, actionYSrc = 0, actionZSrc = 1;
    int actionCnt = 0, actionTime = 0, actionTask = 0;
    MoveAction actionEndAction;

private:
    void ShakeStep();
    void ZoomStep();
    void ActionStep();

    PictureHost& host;
    StageApi& f;
    CharaSlots& chara;
};

} // namespace Adv
