/*
 * Answers and records the stage interface for tests with as little behaviour as possible. Each
 * predicate defined inline returns a public field as the test left it, so a fresh stage reports no
 * key pressed, nothing busy and zero message lines. The per-frame calls defined inline go through
 * Step, which drops them unless recordFrameSteps is set and otherwise passes them to Record, the
 * one place in this header that appends to calls. The callback fields hold what a test may invoke
 * later, at a moment it chooses.
 */
#pragma once
// A stage for engine tests: records every operation as a line such as
// "DrawBG(3,1)", answers the busy and key predicates from public fields, and
// keeps the callbacks it is handed so a test can fire them. It is every part
// of the stage at once; what it leaves alone (cut-ins, the end roll) is the
// inert stage's.
#include "adv/engine/stage_api/NullStage.h"

#include <string>
#include <vector>

namespace Adv {

// A stage method without an override here runs NullStage's version, so it leaves no line in calls.
class RecordingStage : public NullStage {
public:
    // Calls recorded so far; the per-frame steps are left out unless
    // recordFrameSteps is set, so tests read only what the script did.
    std::vector<std::string> calls;
    // Step reads this at each call, so a test can switch it on part way through. Steps that ran
    // while it was false are gone and do not appear later.
    bool recordFrameSteps = false;
    std::string Joined() const;
    // Empties the record only. The answer fields, the stored callbacks and recordFrameSteps keep
    // their values, so a test can clear between two phases without setting the stage up again.
    void ClearCalls() { calls.clear(); }

    // Answers.
    bool forward = false, autoKey = false, skipKey = false, noUIKey = false, sysMenuKey = false,
         textLogKey = false, tabakoKey = false, ctrlEnabled = false;
    bool bgBusy = false, chBusy = false, messageBusy = false, fadeBusy = false, windowBusy = false,
         gaugeBusy = false, promptVisible = false;
    // The test chooses this number. GetMessageLines hands it back as it is.
    int messageLines = 0;

    // Callbacks handed over.
    IntAction sysMenuCallback;
    Action textLogCallback, memoCallback, selectReady;
    SelectResult selectResult;
    MoveAction moveCallback;

    // Reading a key predicate does not clear its field. A key set to true counts as pressed on
    // each call until the test sets it back to false, so a one-frame press needs both assignments.
    bool IsMessageForward() override { return forward; }
    bool IsAutoPlayKey() override { return autoKey; }
    bool IsSkipPlayKey() override { return skipKey; }
    bool IsNoUIKey() override { return noUIKey; }
    bool IsSysMenuKey() override { return sysMenuKey; }
    bool IsTextLogKey(bool disableUp) override;
    bool IsTabakoKey() override { return tabakoKey; }

    // A busy flag does not run out by itself: code that waits for the background goes on waiting
    // until the test clears bgBusy.
    bool IsBGBusy() const override { return bgBusy; }
    void DrawBG(int num, int type) override;
    void PrepareBG(int num) override;
    void EraseBG(int type) override;

    // The position is ignored, so chBusy answers for all character positions at once.
    bool IsCHBusy(int) const override { return chBusy; }
    // The text is built before Step looks at recordFrameSteps. With the flag on, position 2 gives
    // "AnimExec(2)".
    void AnimExec(int pos) override { Step("AnimExec(" + std::to_string(pos) + ")"); }
    void DrawCH(int num, int pos, int type) override;
    void EraseCH(int pos, int type) override;
    void DrawCHSub(int num, int pos, int type) override;
    void EraseCHSub(int pos, int type) override;
    void SetEXP(int pos, int num) override;
    void Anim(int mode, int num, int pos) override;

    bool IsFadeBusy() const override { return fadeBusy; }
    void FadeExec() override { Step("FadeExec"); }
    void DrawFade(int num, int type, int time, float r, float g, float b, float a) override;
    void EraseFade(int type, int time) override;
    void Flash(int time, int count, int r, int g, int b) override;

    void BGExec() override { Step("BGExec"); }
    void StartAction(MoveAction a, int target, int type, int x, int y, int z, int tm) override;
    void SetAction(int target, int type, float x, float y, float z) override;

    bool IsGaugeBusy() const override { return gaugeBusy; }
    void ShowTPSGauge(int c, int m, int c2, int m2) override;
    void ChangeTPSGauge(int c, int m, int c2, int m2) override;
    void EndTPSGauge() override;
    void ShowTurnGauge(int c, int m) override;
    void ChangeTurnGauge(int c, int m) override;
    void EndTurnGauge() override;

    bool IsMessageBusy() const override { return messageBusy; }
    bool IsMessageWindowBusy() const override { return windowBusy; }
    void MessageExec() override { Step("MessageExec"); }
    void MessageRegist(const std::vector<uint8_t>& bytes) override;
    void MessageClear() override;
    void MessageCancel() override;
    int GetMessageLines() const override { return messageLines; }
    void StartPrompt() override;
    void EndPrompt() override;
    bool IsPromptVisible() const override { return promptVisible; }
    void RecoverMessageWindow(bool isTabako) override;
    void DispMessageWindow(bool shown, bool isCommand, bool isSkip) override;
    void SetMessageWindowVisible(bool shown, bool isCommand) override;
    void TextFullScreen(bool on) override;
    void SetNamePlate(const std::string& name) override;
    void SetKaoWindow(int num) override;
    // Colour tags are answered with plain markers and not recorded. For k = 3 the opening marker
    // is "<c3>", while the closing one is the same for each colour, so a test can find both in the
    // resulting text.
    std::string OpenColorTag(int k) override { return "<c" + std::to_string(k) + ">"; }
    std::string CloseColorTag() override { return "</c>"; }

    bool IsCtrlEnabled() override { return ctrlEnabled; }
    void SelectExec() override { Step("SelectExec"); }
    void CreateSelect(int k, int n, const std::string& caption, Action loadCallback) override;
    void SetSelectItem(int n, const std::string& name, int addr, int no, int key, int w, int h) override;
    void StartSelect(int n, SelectResult cb) override;
    void ClearSelect() override;

    void MenuExec() override { Step("MenuExec"); }
    void TextLogExec() override { Step("TextLogExec"); }
    void MemoExec() override { Step("MemoExec"); }
    void NoUIExec() override { Step("NoUIExec"); }
    void StartMemo(Action action) override;
    void EndMemo(Action action) override;
    void StartSysMenu(IntAction callback, int md) override;
    void StartTextLog(Action action) override;
    void SetNoUIOn() override;

private:
    // Takes the line by value and moves it into calls. There is no filter here, so the order of
    // the lines is the order of the calls.
    void Record(std::string line) { calls.push_back(std::move(line)); }
    // The gate for calls made once per frame, which would otherwise bury the script's own
    // operations. A new per-frame override should come through here rather than call Record
    // directly.
    void Step(const std::string& name) {
        if (recordFrameSteps) Record(name);
    }
};

} // namespace Adv
