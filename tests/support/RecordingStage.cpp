/*
 * A stage for script tests that draws nothing: its calls become short texts such as "DrawBG(3,1)"
 * handed to Record, and Joined turns the list in `calls` into one string to compare. Calls that
 * take a callback usually store it in a member and return at once, so the test decides when the
 * player's answer or the end of a movement arrives. A few members also follow simple state, such
 * as the number of message lines and whether the prompt shows.
 */
#include "support/RecordingStage.h"

#include <sstream>

namespace Adv {
namespace {
// Writes the name and the arguments with commas between them and no spaces. Values take the
// stream's default form: true is 1, 1.0f is 1 and 0.5f is 0.5. Strings are not quoted, so a comma
// inside one looks like a separator.
template <class... T>
std::string Call(const char* name, T... args) {
    std::ostringstream out;
    out << name << "(";
    int k = 0;
    ((out << (k++ ? "," : "") << args), ...);
    out << ")";
    return out.str();
}
} // namespace

// Puts one space between entries, so two calls read "StartPrompt() EndPrompt()"; no calls give an
// empty string.
std::string RecordingStage::Joined() const {
    std::string out;
    for (const auto& c : calls) out += (out.empty() ? "" : " ") + c;
    return out;
}

bool RecordingStage::IsTextLogKey(bool disableUp) {
    (void)disableUp;
    // The answer is whatever the test put in the member. The query itself is not recorded, so
    // polling does not fill the log.
    return textLogKey;
}

void RecordingStage::MessageRegist(const std::vector<uint8_t>& bytes) {
    std::string text;
    for (uint8_t b : bytes)
        if (b) text.push_back(static_cast<char>(b));
    Record("MessageRegist(" + text + ")");
    // Counts calls since the last MessageClear, even those with empty text. MessageCancel leaves
    // the count as it is.
    ++messageLines;
}
void RecordingStage::MessageClear() {
    Record("MessageClear()");
    messageLines = 0;
}
void RecordingStage::MessageCancel() { Record("MessageCancel()"); }
void RecordingStage::StartPrompt() {
    Record("StartPrompt()");
    promptVisible = true;
}
void RecordingStage::EndPrompt() {
    Record("EndPrompt()");
    promptVisible = false;
}
void RecordingStage::RecoverMessageWindow(bool isTabako) { Record(Call("RecoverMessageWindow", isTabako)); }
void RecordingStage::DispMessageWindow(bool shown, bool isCommand, bool isSkip) {
    Record(Call("DispMessageWindow", shown, isCommand, isSkip));
}
void RecordingStage::SetMessageWindowVisible(bool shown, bool isCommand) {
    Record(Call("SetMessageWindowVisible", shown, isCommand));
}
void RecordingStage::TextFullScreen(bool on) { Record(Call("TextFullScreen", on)); }
void RecordingStage::SetNamePlate(const std::string& name) { Record("SetNamePlate(" + name + ")"); }
void RecordingStage::SetKaoWindow(int num) { Record(Call("SetKaoWindow", num)); }
void RecordingStage::DrawBG(int num, int type) { Record(Call("DrawBG", num, type)); }
void RecordingStage::PrepareBG(int num) { Record(Call("PrepareBG", num)); }
void RecordingStage::EraseBG(int type) { Record(Call("EraseBG", type)); }
void RecordingStage::DrawCH(int num, int pos, int type) { Record(Call("DrawCH", num, pos, type)); }
void RecordingStage::EraseCH(int pos, int type) { Record(Call("EraseCH", pos, type)); }
void RecordingStage::DrawCHSub(int num, int pos, int type) { Record(Call("DrawCHSub", num, pos, type)); }
void RecordingStage::EraseCHSub(int pos, int type) { Record(Call("EraseCHSub", pos, type)); }
void RecordingStage::SetEXP(int pos, int num) { Record(Call("SetEXP", pos, num)); }
void RecordingStage::Anim(int mode, int num, int pos) { Record(Call("Anim", mode, num, pos)); }
// Whole-number colours are recorded without a decimal point: black at half alpha ends in
// "0,0,0,0.5".
void RecordingStage::DrawFade(int num, int type, int time, float r, float g, float b, float a) {
    Record(Call("DrawFade", num, type, time, r, g, b, a));
}
void RecordingStage::EraseFade(int type, int time) { Record(Call("EraseFade", type, time)); }
void RecordingStage::Flash(int time, int count, int r, int g, int b) { Record(Call("Flash", time, count, r, g, b)); }
void RecordingStage::StartAction(MoveAction a, int target, int type, int x, int y, int z, int tm) {
    // The callback is kept, not run, and does not show in the recorded text. A second StartAction
    // replaces it, so a test that needs the first one must take it before then.
    moveCallback = std::move(a);
    Record(Call("StartAction", target, type, x, y, z, tm));
}
void RecordingStage::SetAction(int target, int type, float x, float y, float z) {
    Record(Call("SetAction", target, type, x, y, z));
}
void RecordingStage::ShowTPSGauge(int c, int m, int c2, int m2) { Record(Call("ShowTPSGauge", c, m, c2, m2)); }
void RecordingStage::ChangeTPSGauge(int c, int m, int c2, int m2) { Record(Call("ChangeTPSGauge", c, m, c2, m2)); }
void RecordingStage::EndTPSGauge() { Record("EndTPSGauge()"); }
void RecordingStage::ShowTurnGauge(int c, int m) { Record(Call("ShowTurnGauge", c, m)); }
void RecordingStage::ChangeTurnGauge(int c, int m) { Record(Call("ChangeTurnGauge", c, m)); }
void RecordingStage::EndTurnGauge() { Record("EndTurnGauge()"); }
void RecordingStage::CreateSelect(int k, int n, const std::string& caption, Action loadCallback) {
    // The load callback waits here until the test calls it, separately from the result callback
    // that StartSelect stores.
    selectReady = std::move(loadCallback);
    Record(Call("CreateSelect", k, n, caption));
}
void RecordingStage::SetSelectItem(int n, const std::string& name, int addr, int no, int key, int w, int h) {
    Record(Call("SetSelectItem", n, name, addr, no, key, w, h));
}
void RecordingStage::StartSelect(int n, SelectResult cb) {
    selectResult = std::move(cb);
    Record(Call("StartSelect", n));
}
// Only recorded: the callbacks stored by CreateSelect and StartSelect stay set.
void RecordingStage::ClearSelect() { Record("ClearSelect()"); }
void RecordingStage::StartMemo(Action action) {
    memoCallback = std::move(action);
    Record("StartMemo()");
}
// The action passed in is neither stored nor called, unlike the one given to StartMemo, which
// remains in memoCallback.
void RecordingStage::EndMemo(Action) { Record("EndMemo()"); }
void RecordingStage::StartSysMenu(IntAction callback, int md) {
    sysMenuCallback = std::move(callback);
    Record(Call("StartSysMenu", md));
}
void RecordingStage::StartTextLog(Action action) {
    textLogCallback = std::move(action);
    Record("StartTextLog()");
}
void RecordingStage::SetNoUIOn() { Record("SetNoUIOn()"); }

} // namespace Adv
