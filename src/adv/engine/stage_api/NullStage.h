#pragma once
// A stage that shows nothing and is never busy: what the engine talks to
// before a stage is wired in, so no instruction has to check for one.
#include "adv/engine/stage_api/StageApi.h"

namespace Adv {

class NullStage : public StageApi {
public:
    bool IsMessageForward() override { return false; }
    bool IsAutoPlayKey() override { return false; }
    bool IsSkipPlayKey() override { return false; }
    bool IsNoUIKey() override { return false; }
    bool IsSysMenuKey() override { return false; }
    bool IsTextLogKey(bool) override { return false; }
    bool IsTabakoKey() override { return false; }
    bool IsCtrlEnabled() override { return false; }
    bool IsBGBusy() override { return false; }
    bool IsCHBusy(int) override { return false; }
    bool IsAnimBusy(int) override { return false; }
    bool IsMessageBusy() override { return false; }
    bool IsFadeBusy() override { return false; }
    bool IsMessageWindowBusy() override { return false; }
    bool IsGaugeBusy() override { return false; }
    void BGExec() override {}
    void AnimExec(int) override {}
    void MenuExec() override {}
    void TextLogExec() override {}
    void MessageExec() override {}
    void SelectExec() override {}
    void MemoExec() override {}
    void FadeExec() override {}
    void NoUIExec() override {}
    void MessageRegist(const std::vector<uint8_t>&) override {}
    void MessageClear() override {}
    void MessageCancel() override {}
    int GetMessageLines() override { return 0; }
    void StartPrompt() override {}
    void EndPrompt() override {}
    bool IsPromptVisible() override { return false; }
    void RecoverMessageWindow(bool) override {}
    void DispMessageWindow(bool, bool, bool) override {}
    void SetMessageWindowVisible(bool, bool) override {}
    void TextFullScreen(bool) override {}
    void SetNamePlate(const std::string&) override {}
    void SetKaoWindow(int) override {}
    std::string OpenColorTag(int) override { return {}; }
    std::string CloseColorTag() override { return {}; }
    void DrawBG(int, int) override {}
    void EraseBG(int) override {}
    void DrawCH(int, int, int) override {}
    void EraseCH(int, int) override {}
    void DrawCHSub(int, int, int) override {}
    void EraseCHSub(int, int) override {}
    void SetEXP(int, int) override {}
    void Anim(int, int, int) override {}
    void DrawFade(int, int, int, float, float, float, float) override {}
    void EraseFade(int, int) override {}
    void Flash(int, int, int, int, int) override {}
    void StartAction(MoveAction, int, int, int, int, int, int) override {}
    void SetAction(int, int, float, float, float) override {}
    void ShowTPSGauge(int, int, int, int) override {}
    void ChangeTPSGauge(int, int, int, int) override {}
    void EndTPSGauge() override {}
    void ShowTurnGauge(int, int) override {}
    void ChangeTurnGauge(int, int) override {}
    void EndTurnGauge() override {}
    void CreateSelect(int, int, const std::string&, Action) override {}
    void SetSelectItem(int, const std::string&, int, int, int, int, int) override {}
    void StartSelect(int, SelectResult) override {}
    void ClearSelect() override {}
    void StartMemo(Action) override {}
    void EndMemo(Action) override {}
    void StartSysMenu(IntAction, int) override {}
    void StartTextLog(Action) override {}
    void SetNoUIOn() override {}
};

} // namespace Adv
