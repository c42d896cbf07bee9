#pragma once
// The stage's modes and the windows over it, as the engine enters them: the
// notebook, the system menu, the text log, the hide-interface mode and the
// end roll, with the per-frame step of each.
#include "adv/engine/stage_api/EndRoll.h"
#include "adv/engine/stage_api/StageCallbacks.h"

#include <memory>

namespace Adv {

class StageModes : public StageCallbacks {
public:
    virtual ~StageModes() = default;

    // Per-frame steps.
    virtual void MenuExec() = 0;
    virtual void TextLogExec() = 0;
    virtual void MemoExec() = 0;
    virtual void NoUIExec() = 0;

    virtual void StartMemo(Action action) = 0;
    virtual void EndMemo(Action action) = 0;
    virtual void StartSysMenu(IntAction callback, int md) = 0;
    virtual void StartTextLog(Action action) = 0;
    virtual void SetNoUIOn() = 0;

    // The end roll; none (the engine goes straight on) from a stage that
    // cannot show one.
    virtual std::unique_ptr<EndRoll> CreateStaffRoll() = 0;
};

} // namespace Adv
