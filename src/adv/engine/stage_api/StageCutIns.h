#pragma once
// Cut-ins: a skeletal animation over the stage, one at a time. The callback
// runs when the animation completes (or at once when there is nothing to
// play), so an engine waiting for it always goes on.
#include "adv/engine/stage_api/StageCallbacks.h"

#include <string>

namespace Adv {

class StageCutIns : public StageCallbacks {
public:
    virtual ~StageCutIns() = default;

    virtual void StartSpineEffect(Action callback, const std::string& path, const std::string& animation, bool loop,
                                  int seNo, bool keep, float timeScale, float seDelay, bool behind) = 0;
    virtual void OffSpineEffect(Action callback, const std::string& animation, int seNo, float timeScale,
                                float seDelay) = 0;
};

} // namespace Adv
