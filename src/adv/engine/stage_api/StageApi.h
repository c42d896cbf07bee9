#pragma once
// What the scenario engine needs of the stage renderer: its parts, each
// with the operations the engine calls on it (StageKeys, StageBackgrounds,
// StageCharacters, StageFade, StageCamera, StageGauges, StageMessage,
// StageSelection, StageModes, StageCutIns), and the few fields the engine
// writes directly. The stage layer implements it; the engine sees only this.
#include "adv/engine/stage_api/StageBackgrounds.h"
#include "adv/engine/stage_api/StageCallbacks.h"
#include "adv/engine/stage_api/StageCamera.h"
#include "adv/engine/stage_api/StageCharacters.h"
#include "adv/engine/stage_api/StageCutIns.h"
#include "adv/engine/stage_api/StageFade.h"
#include "adv/engine/stage_api/StageGauges.h"
#include "adv/engine/stage_api/StageKeys.h"
#include "adv/engine/stage_api/StageMessage.h"
#include "adv/engine/stage_api/StageModes.h"
#include "adv/engine/stage_api/StageSelection.h"

namespace Adv {

class StageApi : public StageCallbacks {
public:
    virtual ~StageApi() = default;

    // The parts. Each is there for the stage's whole life; a part the stage
    // has not made yet is an inert one that shows nothing and is never busy.
    virtual StageKeys& Keys() = 0;
    virtual StageBackgrounds& Backgrounds() = 0;
    virtual StageCharacters& Characters() = 0;
    virtual StageFade& Fade() = 0;
    virtual StageCamera& Camera() = 0;
    virtual StageGauges& Gauges() = 0;
    virtual StageMessage& Message() = 0;
    virtual StageSelection& Selection() = 0;
    virtual StageModes& Modes() = 0;
    virtual StageCutIns& CutIns() = 0;

    // Fields the engine writes directly.
    float chImageOffsetX1 = 0, chImageOffsetX2 = 0, chImageOffsetX3 = 0;
    int shakeXOfs = 0, shakeYOfs = 0, shakeNum = 0, shakeSpeed = 0;
    bool shakeInfinityF = false;
    float zoomXDst = 0, zoomYDst = 0, zoomZDst = 0;
    int zoomCnt = 0;
    Action zoomEndAction;
    bool selectCentering = false;
    bool textSkipOn = false;
    bool firstNoUI = false;
    Action noUIEndCallback;
};

} // namespace Adv
