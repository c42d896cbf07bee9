// The engine's calls that belong to the stage's parts, passed on to them.
// A call that arrives before its part is installed changes nothing and
// reports nothing busy; it is logged once.
#include "adv/stage/AdvGraphics.h"
#include "adv/stage/AdvGraphicsMessage.h"
#include "adv/stage/AdvGraphicsPictures.h"
#include "adv/stage/AdvGraphicsSelection.h"
#include "adv/stage/MsgCtrl.h"

namespace Adv {

// --- message ---

bool AdvGraphics::IsMessageBusy() {
    // With the part installed its answer is returned unchanged. Otherwise control falls through to
    // Unwired, which is given the part's name and the operation's name, and then to a neutral
    // value. False lets a caller that polls for the end of the text go on instead of waiting for a
    // part that cannot finish.
    if (messagePart) return messagePart->IsMessageBusy();
    Unwired("message", "IsMessageBusy");
    return false;
}

bool AdvGraphics::IsMessageWindowBusy() {
    if (messagePart) return messagePart->IsMessageWindowBusy();
    Unwired("message", "IsMessageWindowBusy");
    return false;
}

void AdvGraphics::MessageExec() {
    // Returning a void call is legal in a void method, and it is what ends the method here:
    // without the return, each forwarded call would run on into Unwired as well.
    if (messagePart) return messagePart->MessageExec();
    Unwired("message", "MessageExec");
}

void AdvGraphics::MessageRegist(const std::vector<uint8_t>& bytes) {
    // The bytes go on by reference and are not examined here, so an empty vector is forwarded like
    // a full one.
    if (messagePart) return messagePart->MessageRegist(bytes);
    Unwired("message", "MessageRegist");
}

void AdvGraphics::MessageClear() {
    if (messagePart) return messagePart->MessageClear();
    Unwired("message", "MessageClear");
}

void AdvGraphics::MessageCancel() {
    if (messagePart) return messagePart->MessageCancel();
    Unwired("message", "MessageCancel");
}

int AdvGraphics::GetMessageLines() {
    if (messagePart) return messagePart->GetMessageLines();
    Unwired("message", "GetMessageLines");
    // With no message part there is no text to count, hence zero lines.
    return 0;
}

void AdvGraphics::StartPrompt() {
    if (messagePart) return messagePart->StartPrompt();
    Unwired("message", "StartPrompt");
}

void AdvGraphics::EndPrompt() {
    if (messagePart) return messagePart->EndPrompt();
    Unwired("message", "EndPrompt");
}

bool AdvGraphics::IsPromptVisible() {
    if (messagePart) return messagePart->IsPromptVisible();
    Unwired("message", "IsPromptVisible");
    // Calls made without a part are not queued: a StartPrompt that came earlier leaves no trace,
    // so the answer is still false.
    return false;
}

void AdvGraphics::RecoverMessageWindow(bool isTabako) {
    if (messagePart) return messagePart->RecoverMessageWindow(isTabako);
    Unwired("message", "RecoverMessageWindow");
}

void AdvGraphics::DispMessageWindow(bool shown, bool isCommand, bool isSkip) {
    // The three flags keep their order on the way to the part. As they are all bool, swapping two
    // of them would still compile.
    if (messagePart) return messagePart->DispMessageWindow(shown, isCommand, isSkip);
    Unwired("message", "DispMessageWindow");
}

void AdvGraphics::SetMessageWindowVisible(bool shown, bool isCommand) {
    if (messagePart) return messagePart->SetMessageWindowVisible(shown, isCommand);
    Unwired("message", "SetMessageWindowVisible");
}

void AdvGraphics::SetMessageWindowConfig() {
    if (messagePart) return messagePart->SetMessageWindowConfig();
    Unwired("message", "SetMessageWindowConfig");
}

void AdvGraphics::TextFullScreen(bool on) {
    if (messagePart) return messagePart->TextFullScreen(on);
    Unwired("message", "TextFullScreen");
}

bool AdvGraphics::IsTextFullScreen() {
    if (messagePart) return messagePart->IsTextFullScreen();
    Unwired("message", "IsTextFullScreen");
    // TextFullScreen(true) without a part is not remembered, so a query right after it gives
    // false.
    return false;
}

void AdvGraphics::SetNamePlate(const std::string& name) {
    if (messagePart) return messagePart->SetNamePlate(name);
    Unwired("message", "SetNamePlate");
}

void AdvGraphics::SetKaoWindow(int num) {
    if (messagePart) return messagePart->SetKaoWindow(num);
    Unwired("message", "SetKaoWindow");
}

void AdvGraphics::UpdateMessageOutline() {
    if (messagePart) return messagePart->UpdateMessageOutline();
    Unwired("message", "UpdateMessageOutline");
}

void AdvGraphics::SetupGuide() {
    if (messagePart) return messagePart->SetupGuide();
    Unwired("message", "SetupGuide");
}

// The colour tags come from static functions of MsgCtrl and need no message part, so they give the
// same result before and after one is installed.
std::string AdvGraphics::OpenColorTag(int k) { return MsgCtrl::OpenColorTag(k); }
std::string AdvGraphics::CloseColorTag() { return MsgCtrl::CloseColorTag(); }

// --- picture ---

bool AdvGraphics::IsBGBusy() {
    // The picture calls follow the same pattern with their own part, so pictures can be forwarded
    // while the message part is still absent, and the other way round.
    if (picturePart) return picturePart->IsBGBusy();
    Unwired("picture", "IsBGBusy");
    return false;
}

bool AdvGraphics::IsCHBusy(int pos) {
    // The position is passed on unchecked, so its range is for the part to judge; without a part
    // any position gives false.
    if (picturePart) return picturePart->IsCHBusy(pos);
    Unwired("picture", "IsCHBusy");
    return false;
}

bool AdvGraphics::IsAnimBusy(int pos) {
    if (picturePart) return picturePart->IsAnimBusy(pos);
    Unwired("picture", "IsAnimBusy");
    return false;
}

bool AdvGraphics::IsFadeBusy() {
    if (picturePart) return picturePart->IsFadeBusy();
    Unwired("picture", "IsFadeBusy");
    return false;
}

bool AdvGraphics::IsGaugeBusy() {
    // The answer is the part's own; the stage's isGaugeBusy field is not read here.
    if (picturePart) return picturePart->IsGaugeBusy();
    Unwired("picture", "IsGaugeBusy");
    return false;
}

void AdvGraphics::BGExec() {
    if (picturePart) return picturePart->BGExec();
    Unwired("picture", "BGExec");
}

void AdvGraphics::AnimExec(int pos) {
    if (picturePart) return picturePart->AnimExec(pos);
    Unwired("picture", "AnimExec");
}

void AdvGraphics::FadeExec() {
    if (picturePart) return picturePart->FadeExec();
    Unwired("picture", "FadeExec");
}

void AdvGraphics::DrawBG(int num, int type) {
    if (picturePart) return picturePart->DrawBG(num, type);
    Unwired("picture", "DrawBG");
}

void AdvGraphics::EraseBG(int type) {
    if (picturePart) return picturePart->EraseBG(type);
    Unwired("picture", "EraseBG");
}

void AdvGraphics::DrawCH(int num, int pos, int type) {
    // The picture number comes before the position here, while SetEXP takes the position first and
    // Anim puts it last. All are ints, so a mixed-up order compiles without complaint.
    if (picturePart) return picturePart->DrawCH(num, pos, type);
    Unwired("picture", "DrawCH");
}

void AdvGraphics::EraseCH(int pos, int type) {
    if (picturePart) return picturePart->EraseCH(pos, type);
    Unwired("picture", "EraseCH");
}

void AdvGraphics::DrawCHSub(int num, int pos, int type) {
    if (picturePart) return picturePart->DrawCHSub(num, pos, type);
    Unwired("picture", "DrawCHSub");
}

void AdvGraphics::EraseCHSub(int pos, int type) {
    if (picturePart) return picturePart->EraseCHSub(pos, type);
    Unwired("picture", "EraseCHSub");
}

void AdvGraphics::SetEXP(int pos, int num) {
    if (picturePart) return picturePart->SetEXP(pos, num);
    Unwired("picture", "SetEXP");
}

void AdvGraphics::Anim(int mode, int num, int pos) {
    if (picturePart) return picturePart->Anim(mode, num, pos);
    Unwired("picture", "Anim");
}

void AdvGraphics::CHExec(int pos) {
    if (picturePart) return picturePart->CHExec(pos);
    Unwired("picture", "CHExec");
}

void AdvGraphics::ShakeCH(int pos, int width, int time) {
    if (picturePart) return picturePart->ShakeCH(pos, width, time);
    Unwired("picture", "ShakeCH");
}

float AdvGraphics::GetCHOffsetX(int pos) {
    if (picturePart) return picturePart->GetCHOffsetX(pos);
    Unwired("picture", "GetCHOffsetX");
    // Zero is the neutral offset: added to a position it moves nothing. It is also what comes back
    // after SetCHOffsetX(1, 40) without a part, since that value is stored nowhere.
    return 0;
}

float AdvGraphics::GetCHOffsetY(int pos) {
    if (picturePart) return picturePart->GetCHOffsetY(pos);
    Unwired("picture", "GetCHOffsetY");
    return 0;
}

void AdvGraphics::SetCHOffsetX(int pos, float offsetX) {
    if (picturePart) return picturePart->SetCHOffsetX(pos, offsetX);
    Unwired("picture", "SetCHOffsetX");
}

void AdvGraphics::SetCHOffsetY(int pos, float offsetY) {
    if (picturePart) return picturePart->SetCHOffsetY(pos, offsetY);
    Unwired("picture", "SetCHOffsetY");
}

void AdvGraphics::DrawFade(int num, int type, int time, float r, float g, float b, float a) {
    // The colour travels as floats here but as ints in Flash. Neither is scaled on the way, so
    // callers must already use the units the part expects.
    if (picturePart) return picturePart->DrawFade(num, type, time, r, g, b, a);
    Unwired("picture", "DrawFade");
}

void AdvGraphics::EraseFade(int type, int time) {
    if (picturePart) return picturePart->EraseFade(type, time);
    Unwired("picture", "EraseFade");
}

void AdvGraphics::Flash(int time, int count, int r, int g, int b) {
    if (picturePart) return picturePart->Flash(time, count, r, g, b);
    Unwired("picture", "Flash");
}

void AdvGraphics::SetAction(int target, int type, float x, float y, float z) {
    if (picturePart) return picturePart->SetAction(target, type, x, y, z);
    Unwired("picture", "SetAction");
}

void AdvGraphics::ShowTPSGauge(int c, int m, int c2, int m2) {
    // Four ints in two pairs, handed over in the same order and without any range check;
    // ChangeTPSGauge takes them in the same layout.
    if (picturePart) return picturePart->ShowTPSGauge(c, m, c2, m2);
    Unwired("picture", "ShowTPSGauge");
}

void AdvGraphics::ChangeTPSGauge(int c, int m, int c2, int m2) {
    if (picturePart) return picturePart->ChangeTPSGauge(c, m, c2, m2);
    Unwired("picture", "ChangeTPSGauge");
}

void AdvGraphics::EndTPSGauge() {
    if (picturePart) return picturePart->EndTPSGauge();
    Unwired("picture", "EndTPSGauge");
}

void AdvGraphics::ShowTurnGauge(int c, int m) {
    if (picturePart) return picturePart->ShowTurnGauge(c, m);
    Unwired("picture", "ShowTurnGauge");
}

void AdvGraphics::ChangeTurnGauge(int c, int m) {
    if (picturePart) return picturePart->ChangeTurnGauge(c, m);
    Unwired("picture", "ChangeTurnGauge");
}

void AdvGraphics::EndTurnGauge() {
    if (picturePart) return picturePart->EndTurnGauge();
    Unwired("picture", "EndTurnGauge");
}

void AdvGraphics::StartAction(MoveAction a, int target, int type, int x, int y, int z, int tm) {
    // The callback is moved into the part, and the return keeps the lines below from calling it
    // after the move. From then on the part decides when it is called.
    if (picturePart) return picturePart->StartAction(std::move(a), target, type, x, y, z, tm);
    // For example, StartAction with x 100, y 0 and z 0 calls back with 100, 0, 0 before it
    // returns; target, type and tm play no role on this path.
    Unwired("picture", "StartAction");
    // Nothing moves, so the move is over at once at its destination; the
    // engine waits for this report.
    if (a) a(x, y, z);
}

// --- selection ---

void AdvGraphics::SelectExec() {
    // The selection calls depend on a third part, tested on its own in each of them, so they work
    // whether or not the other two are there.
    if (selectionPart) return selectionPart->SelectExec();
    Unwired("selection", "SelectExec");
}

void AdvGraphics::SetSelectItem(int n, const std::string& name, int addr, int no, int key, int w, int h) {
    // Nothing is kept on the stage: each item goes straight to the part, so items set before the
    // part exists are not there for a later CreateSelect.
    if (selectionPart) return selectionPart->SetSelectItem(n, name, addr, no, key, w, h);
    Unwired("selection", "SetSelectItem");
}

void AdvGraphics::ClearSelect() {
    if (selectionPart) return selectionPart->ClearSelect();
    Unwired("selection", "ClearSelect");
}

void AdvGraphics::CreateSelect(int k, int n, const std::string& caption, Action loadCallback) {
    // The callback arrives by value, so it can be moved on to the part without another copy.
    if (selectionPart) return selectionPart->CreateSelect(k, n, caption, std::move(loadCallback));
    Unwired("selection", "CreateSelect");
}

void AdvGraphics::StartSelect(int n, SelectResult cb) {
    // The result callback is handed over for good, as in CreateSelect; the stage keeps no copy
    // through which it could report a choice itself.
    if (selectionPart) return selectionPart->StartSelect(n, std::move(cb));
    Unwired("selection", "StartSelect");
}

} // namespace Adv
