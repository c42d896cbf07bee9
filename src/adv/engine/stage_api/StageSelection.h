#pragma once
// The stage's selection hosting as the engine's choice instructions use it:
// a selection screen made for a kind at a nest level, given its items,
// started with the result callback and cleared.
#include "adv/engine/stage_api/StageCallbacks.h"

#include <string>

namespace Adv {

class StageSelection : public StageCallbacks {
public:
    virtual ~StageSelection() = default;

    // A selection screen or the notebook accepts input.
    virtual bool IsCtrlEnabled() = 0;
    // The per-frame step.
    virtual void SelectExec() = 0;

    virtual void CreateSelect(int k, int n, const std::string& caption, Action loadCallback) = 0;
    virtual void SetSelectItem(int n, const std::string& name, int addr, int no, int key, int w, int h) = 0;
    virtual void StartSelect(int n, SelectResult cb) = 0;
    virtual void ClearSelect() = 0;
};

} // namespace Adv
