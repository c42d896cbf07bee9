#pragma once
// The stage's selection stack: five nest levels (0 to 4), each holding at
// most one live selection screen, with per level the cursor reported last
// and the signature of the list it belonged to. It creates each kind's
// screen through the screens layer's factory, wires it into the stage
// (drawing order, notebook tab, message target, caption), picks the hint
// set, and relays both reports of a screen to the engine on the way.
//
// The live screens are kept in the stage's selectCtrl array, which the
// stage's parking of screens (system menu, text log) reads too.
//
// When a choice cannot be shown (a level outside 0..4, a kind whose screen
// this build does not have, or a start on an empty level) the host logs it
// and answers the choice itself with its back item (or, without one, with
// address -1: the engine then goes on after the start instruction), so the
// script never waits for ever.
#include "adv/stage/screens_api/SelectItem.h"
#include "adv/engine/stage_api/StageSelection.h"

#include <array>
#include <string>
#include <vector>

namespace Adv {

class AdvGraphics;
class SelectCtrl;

class SelectHost : public StageSelection {
public:
    static constexpr int LEVELS = 5;

    explicit SelectHost(AdvGraphics& stage) : stage_(stage) {}

    bool IsCtrlEnabled() override;
    void SelectExec() override;
    void CreateSelect(int k, int n, const std::string& caption, Action loadCallback) override;
    void SetSelectItem(int n, const std::string& name, int addr, int no, int key, int w, int h) override;
    void StartSelect(int n, SelectResult cb) override;
    void ClearSelect() override;
    void SetSelectCentering(bool b);

    // The hint set shown for a screen about to start.
    std::string HintMode(const SelectCtrl& screen) const;

private:
    // A choice the host answers itself (see above); index LEVELS is for a
    // level outside 0..4.
    struct Unanswerable {
        bool active = false;
        int kind = 0;
        std::vector<SelectItem> items;
    };

    void DestroyLevel(int n);
    void PrepareStage(int k);
    void CreateScreen(int k, int n, const std::string& caption, Action loadCallback);
    void OnCreated(int k, int n, SelectCtrl* screen, const std::string& caption, const Action& loadCallback);
    void Wire(int k, int n, SelectCtrl& screen, const std::string& caption, bool created);
    void NotebookWiring(SelectCtrl& screen, int tab);
    void CaptionInMessageWindow(const std::string& caption);
    void ToBack(SelectCtrl& screen);
    void ResultRelay(int n, const SelectResult& cb, int k, int ptr, int param, int cur);
    void EndStartRelay(int k, int param);
    void TweenBlur(float from, float to);
    void AnswerUnanswerable(int slot, const SelectResult& cb);
    Unanswerable& Slot(int n) { return unanswerable_[static_cast<size_t>(n >= 0 && n < LEVELS ? n : LEVELS)]; }

    AdvGraphics& stage_;
    std::array<Unanswerable, LEVELS + 1> unanswerable_{};
    // Bumped whenever a level is emptied, so a creation that arrives for a
    // level emptied meanwhile is dropped.
    std::array<unsigned, LEVELS> serial_{};
};

} // namespace Adv
