#pragma once
// The selection hosting of the stage: the five-level stack of selection
// screens, their creation, items, start and both reports. AdvGraphics owns
// one and passes the engine's calls on to it; the host keeps the live
// screens in the stage's selectCtrl array, which the stage's parking and
// ordering of screens read.
#include "adv/engine/stage_api/StageApi.h"

#include <string>

namespace Adv {

class AdvGraphicsSelection {
public:
    using Action = StageApi::Action;
    using SelectResult = StageApi::SelectResult;

    virtual ~AdvGraphicsSelection() = default;

    // A selection screen or the notebook accepts input.
    virtual bool IsCtrlEnabled() = 0;
    virtual void SelectExec() = 0;
    virtual void CreateSelect(int k, int n, const std::string& caption, Action loadCallback) = 0;
    virtual void SetSelectItem(int n, const std::string& name, int addr, int no, int key, int w, int h) = 0;
    virtual void StartSelect(int n, SelectResult cb) = 0;
    virtual void ClearSelect() = 0;
};

} // namespace Adv
