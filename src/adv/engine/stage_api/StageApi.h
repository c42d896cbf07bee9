#pragma once
// What the scenario engine needs of the stage renderer: its operations, busy
// predicates and key predicates, and the few fields the engine writes
// directly. The stage layer implements it; the engine sees only this.
#include "adv/engine/stage_api/EndRoll.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Adv {

class StageApi {
public:
    using Action = std::function<void()>;
    using IntAction = std::function<void(int)>;
    using MoveAction = std::function<void(int, int, int)>;
    // (kind, script address, 1 for a choice or 0 for the back item, cursor)
    using SelectResult = std::function<void(int, int, int, int)>;

    virtual ~StageApi() = default;

    // Keys and input, polled every frame.
    virtual bool IsMessageForward() = 0;
    virtual bool IsAutoPlayKey() = 0;
    virtual bool IsSkipPlayKey() = 0;
    virtual bool IsNoUIKey() = 0;
    virtual bool IsSysMenuKey() = 0;
    virtual bool IsTextLogKey(bool disableUp) = 0;
    virtual bool IsTabakoKey() = 0;
    virtual bool IsCtrlEnabled() = 0;

    // Busy predicates of the idle wait.
    virtual bool IsBGBusy() = 0;
    virtual bool IsCHBusy(int pos) = 0;
    virtual bool IsAnimBusy(int pos) = 0;
    virtual bool IsMessageBusy() = 0;
    virtual bool IsFadeBusy() = 0;
    virtual bool IsMessageWindowBusy() = 0;
    virtual bool IsGaugeBusy() = 0;

    // Per-frame steps, in the order the engine calls them.
    virtual void BGExec() = 0;
    virtual void AnimExec(int pos) = 0;
    virtual void MenuExec() = 0;
    virtual void TextLogExec() = 0;
    virtual void MessageExec() = 0;
    virtual void SelectExec() = 0;
    virtual void MemoExec() = 0;
    virtual void FadeExec() = 0;
    virtual void NoUIExec() = 0;

    // Message window, text and page prompt.
    virtual void MessageRegist(const std::vector<uint8_t>& bytes) = 0;
    virtual void MessageClear() = 0;
    virtual void MessageCancel() = 0;
    virtual int GetMessageLines() = 0;
    virtual void StartPrompt() = 0;
    virtual void EndPrompt() = 0;
    virtual bool IsPromptVisible() = 0;
    virtual void RecoverMessageWindow(bool isTabako) = 0;
    virtual void DispMessageWindow(bool shown, bool isCommand, bool isSkip) = 0;
    virtual void SetMessageWindowVisible(bool shown, bool isCommand) = 0;
    virtual void TextFullScreen(bool on) = 0;
    virtual void SetNamePlate(const std::string& name) = 0;
    virtual void SetKaoWindow(int num) = 0;
    // Colour markup of the typewriter control's colour table.
    virtual std::string OpenColorTag(int k) = 0;
    virtual std::string CloseColorTag() = 0;

    // Backgrounds, characters and animations.
    virtual void DrawBG(int num, int type) = 0;
    virtual void EraseBG(int type) = 0;
    virtual void DrawCH(int num, int pos, int type) = 0;
    virtual void EraseCH(int pos, int type) = 0;
    virtual void DrawCHSub(int num, int pos, int type) = 0;
    virtual void EraseCHSub(int pos, int type) = 0;
    virtual void SetEXP(int pos, int num) = 0;
    virtual void Anim(int mode, int num, int pos) = 0;

    // Fades, flashes and character moves.
    virtual void DrawFade(int num, int type, int time, float r, float g, float b, float a) = 0;
    virtual void EraseFade(int type, int time) = 0;
    virtual void Flash(int time, int count, int r, int g, int b) = 0;
    virtual void StartAction(MoveAction a, int target, int type, int x, int y, int z, int tm) = 0;
    virtual void SetAction(int target, int type, float x, float y, float z) = 0;

    // Gauges.
    virtual void ShowTPSGauge(int c, int m, int c2, int m2) = 0;
    virtual void ChangeTPSGauge(int c, int m, int c2, int m2) = 0;
    virtual void EndTPSGauge() = 0;
    virtual void ShowTurnGauge(int c, int m) = 0;
    virtual void ChangeTurnGauge(int c, int m) = 0;
    virtual void EndTurnGauge() = 0;

    // Cut-ins: a skeletal animation over the stage, one at a time. The
    // callback runs when the animation completes (or at once when there is
    // nothing to play), so an engine waiting for it always goes on; a stage
    // without cut-ins completes them at once.
    virtual void StartSpineEffect(Action callback, const std::string& path, const std::string& animation, bool loop,
                                  int seNo, bool keep, float timeScale, float seDelay, bool behind) {
        (void)path, (void)animation, (void)loop, (void)seNo, (void)keep, (void)timeScale, (void)seDelay, (void)behind;
        if (callback) callback();
    }
    virtual void OffSpineEffect(Action callback, const std::string& animation, int seNo, float timeScale,
                                float seDelay) {
        (void)animation, (void)seNo, (void)timeScale, (void)seDelay;
        if (callback) callback();
    }

    // The end roll; none (the engine goes straight on) from a stage that
    // cannot show one.
    virtual std::unique_ptr<EndRoll> CreateStaffRoll() { return nullptr; }

    // Selection hosting.
    virtual void CreateSelect(int k, int n, const std::string& caption, Action loadCallback) = 0;
    virtual void SetSelectItem(int n, const std::string& name, int addr, int no, int key, int w, int h) = 0;
    virtual void StartSelect(int n, SelectResult cb) = 0;
    virtual void ClearSelect() = 0;

    // Modes and the windows over the stage.
    virtual void StartMemo(Action action) = 0;
    virtual void EndMemo(Action action) = 0;
    virtual void StartSysMenu(IntAction callback, int md) = 0;
    virtual void StartTextLog(Action action) = 0;
    virtual void SetNoUIOn() = 0;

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
