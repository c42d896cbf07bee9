#pragma once
// The stage's camera effects: shake and zoom (set through the stage's
// fields) and the moves of a character or the background.
#include "adv/engine/stage_api/StageCallbacks.h"

namespace Adv {

class StageCamera : public StageCallbacks {
public:
    virtual ~StageCamera() = default;

    // The per-frame step of shake, zoom and moves.
    virtual void BGExec() = 0;
    // A move over tm frames; the callback gets the place it ended at.
    virtual void StartAction(MoveAction a, int target, int type, int x, int y, int z, int tm) = 0;
    // A target put at its place at once (a restored save).
    virtual void SetAction(int target, int type, float x, float y, float z) = 0;
};

} // namespace Adv
