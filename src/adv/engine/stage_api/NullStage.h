/*
 * Plays all parts of the stage with a single object: each part accessor returns the object itself,
 * and the methods behind it do nothing or give a fixed neutral answer. Busy queries answer false,
 * so a loop that waits on one ends at its first check. Callbacks fall into two groups: moves and
 * cut-ins call theirs before they return, while selections, the memo, the system menu and the text
 * log drop theirs uncalled. The class declares no fields, so no call is remembered for a later
 * one.
 */
#pragma once
// A stage that shows nothing and is never busy: what the engine talks to
// before a stage is wired in, and what a stage hands out for a part it has
// not made yet, so no caller has to check for one. What the engine waits
// for ends at once: a move at its destination, a cut-in played.
#include "adv/engine/stage_api/StageApi.h"

namespace Adv {

// A pure virtual method added to one of these bases needs an override here, or the class turns
// abstract and can no longer be created.
class NullStage : public StageApi,
                  public StageKeys,
                  public StageBackgrounds,
                  public StageCharacters,
                  public StageFade,
                  public StageCamera,
                  public StageGauges,
                  public StageMessage,
                  public StageSelection,
                  public StageModes,
                  public StageCutIns {
public:
    using Action = StageCallbacks::Action;
    using IntAction = StageCallbacks::IntAction;
    using MoveAction = StageCallbacks::MoveAction;
    using SelectResult = StageCallbacks::SelectResult;

    // The references returned by these accessors point to this object, so they are valid only as
    // long as it lives.
    StageKeys& Keys() override { return *this; }
    StageBackgrounds& Backgrounds() override { return *this; }
    StageCharacters& Characters() override { return *this; }
    StageFade& Fade() override { return *this; }
    StageCamera& Camera() override { return *this; }
    StageGauges& Gauges() override { return *this; }
    StageMessage& Message() override { return *this; }
    StageSelection& Selection() override { return *this; }
    StageModes& Modes() override { return *this; }
    StageCutIns& CutIns() override { return *this; }

    bool IsMessageForward() override { return false; }
    bool IsAutoPlayKey() override { return false; }
    bool IsSkipPlayKey() override { return false; }
    bool IsNoUIKey() override { return false; }
    bool IsSysMenuKey() override { return false; }
    bool IsTextLogKey(bool) override { return false; }
    bool IsTabakoKey() override { return false; }

    bool IsBGBusy() const override { return false; }
    void DrawBG(int, int) override {}
    void EraseBG(int) override {}

    bool IsCHBusy(int) const override { return false; }
    bool IsAnimBusy(int) const override { return false; }
    void AnimExec(int) override {}
    void DrawCH(int, int, int) override {}
    void EraseCH(int, int) override {}
    void DrawCHSub(int, int, int) override {}
    void EraseCHSub(int, int) override {}
    void SetEXP(int, int) override {}
    void Anim(int, int, int) override {}

    bool IsFadeBusy() const override { return false; }
    void FadeExec() override {}
    void DrawFade(int, int, int, float, float, float, float) override {}
    void EraseFade(int, int) override {}
    void Flash(int, int, int, int, int) override {}

    void BGExec() override {}
    // The callback runs inside the call, with the destination as its arguments: x = 100, y = 50, z
    // = 0 gives a(100, 50, 0) at once. Whatever it relies on must be set before StartAction is
    // called. An empty callback is skipped.
    void StartAction(MoveAction a, int, int, int x, int y, int z, int) override {
        if (a) a(x, y, z);
    }
    void SetAction(int, int, float, float, float) override {}

    bool IsGaugeBusy() const override { return false; }
    void ShowTPSGauge(int, int, int, int) override {}
    void ChangeTPSGauge(int, int, int, int) override {}
    void EndTPSGauge() override {}
    void ShowTurnGauge(int, int) override {}
    void ChangeTurnGauge(int, int) override {}
    void EndTurnGauge() override {}

    bool IsMessageBusy() const override { return false; }
    bool IsMessageWindowBusy() const override { return false; }
    void MessageExec() override {}
    void MessageRegist(const std::vector<uint8_t>&) override {}
    void MessageClear() override {}
    void MessageCancel() override {}
    // The registered text is not kept, so the count stays 0 after MessageRegist too.
    int GetMessageLines() const override { return 0; }
    void StartPrompt() override {}
    void EndPrompt() override {}
    // Stays false even after StartPrompt, so a caller cannot use it to wait for the prompt to
    // appear.
    bool IsPromptVisible() const override { return false; }
    void RecoverMessageWindow(bool) override {}
    void DispMessageWindow(bool, bool, bool) override {}
    void SetMessageWindowVisible(bool, bool) override {}
    void TextFullScreen(bool) override {}
    void SetNamePlate(const std::string&) override {}
    void SetKaoWindow(int) override {}
    // Text wrapped in the two empty tags comes out unchanged.
    std::string OpenColorTag(int) override { return {}; }
    std::string CloseColorTag() override { return {}; }

    bool IsCtrlEnabled() override { return false; }
    void SelectExec() override {}
    void CreateSelect(int, int, const std::string&, Action) override {}
    void SetSelectItem(int, const std::string&, int, int, int, int, int) override {}
    // No choice is made here, so the result callback is not called.
    void StartSelect(int, SelectResult) override {}
    void ClearSelect() override {}

    void MenuExec() override {}
    void TextLogExec() override {}
    void MemoExec() override {}
    void NoUIExec() override {}
    void StartMemo(Action) override {}
    void EndMemo(Action) override {}
    void StartSysMenu(IntAction, int) override {}
    void StartTextLog(Action) override {}
    void SetNoUIOn() override {}
    std::unique_ptr<EndRoll> CreateStaffRoll() override { return nullptr; }

    // The cut-in counts as played before the call returns, so the callback runs ahead of the
    // caller's next statement; the other arguments are ignored.
    void StartSpineEffect(Action callback, const std::string&, const std::string&, bool, int, bool, float, float,
                          bool) override {
        if (callback) callback();
    }
    // There is nothing to take down, so the callback runs at once, even if no effect was started
    // before.
    void OffSpineEffect(Action callback, const std::string&, int, float, float) override {
        if (callback) callback();
    }
};

} // namespace Adv
