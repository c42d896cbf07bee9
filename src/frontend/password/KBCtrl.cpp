/*
 * Runs an on-screen keyboard on which one index names a key everywhere: in the button list, the
 * letter, key code and field tables, and the four cursor tables. Pad buttons, the cursor and the
 * physical keyboard all end in Decide, which edits currentInputWord or submits it. GoOK closes the
 * keyboard only when the check callback accepts the word, so a refused word stays for editing.
 * StartMenu has to supply both callbacks before OK can do anything.
 */
#include "frontend/password/KBCtrl.h"

#include "common/global/Definition.h"
#include "common/input/Pad.h"
#include "common/screen/ScreenTemplate.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace Password {
namespace {

// The sound of a typed letter.
constexpr int TYPE_SE_NO = 6;

// A target graphic that is missing or is not an image falls back to the image on the button's own
// object.
platform::Image* Picture(platform::Button* b) {
    if (!b) return nullptr;
    if (auto* g = dynamic_cast<platform::Image*>(b->targetGraphic())) return g;
    return b->gameObject()->GetComponent<platform::Image>();
}

} // namespace

using K = platform::KeyCode;

const std::array<const char*, 26> KBCtrl::keyChars = {"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", "A", "S", "D",
                                                      "F", "G", "H", "J", "K", "L", "Z", "X", "C", "V", "B", "N", "M"};
// Must keep the order of keyChars, as Update uses the position found here as the cursor and Decide
// looks up the letter by it.
const std::array<platform::KeyCode, 26> KBCtrl::keyCodes = {K::Q, K::W, K::E, K::R, K::T, K::Y, K::U, K::I, K::O,
                                                            K::P, K::A, K::S, K::D, K::F, K::G, K::H, K::J, K::K,
                                                            K::L, K::Z, K::X, K::C, K::V, K::B, K::N, K::M};
const std::array<const char*, KBCtrl::KEY_COUNT> KBCtrl::keyFields = {
    "keyQ", "keyW", "keyE", "keyR", "keyT", "keyY", "keyU", "keyI", "keyO", "keyP", "keyA", "keyS", "keyD", "keyF",
    "keyG", "keyH", "keyJ", "keyK", "keyL", "keyZ", "keyX", "keyC", "keyV", "keyB", "keyN", "keyM", "keyBS", "keyOK"};

// Rows: 0-9 Q..P, 10-18 A..L, 19-25 Z..M, then backspace under the left
// half and OK under the right half. Left and right wrap within a row.
const std::array<int, KBCtrl::KEY_COUNT> KBCtrl::cursorUpMat = {26, 26, 26, 26, 26, 27, 27, 27, 27, 27,
                                                               0,  1,  2,  3,  5,  6,  7,  8,  9,  //
                                                               11, 12, 13, 14, 15, 16, 17, 21, 23};
// Up and down are not exact opposites, because the rows differ in length. T (4) goes down to F
// (13), but F goes up to R (3). Vertical moves wrap through the bottom row: Q goes up to backspace
// (26), and backspace goes down to R.
const std::array<int, KBCtrl::KEY_COUNT> KBCtrl::cursorDownMat = {10, 11, 12, 13, 13, 14, 15, 16, 17, 18,
                                                                 19, 19, 20, 21, 22, 23, 24, 25, 25, //
                                                                 26, 26, 26, 26, 27, 27, 27, 3,  5};
const std::array<int, KBCtrl::KEY_COUNT> KBCtrl::cursorLeftMat = {9,  0,  1,  2,  3,  4,  5,  6,  7,  8,
                                                                 18, 10, 11, 12, 13, 14, 15, 16, 17, //
                                                                 25, 19, 20, 21, 22, 23, 24, 27, 26};
// The exact inverse of the left table, so a right move undoes a left one: Q (0) goes left to P
// (9), and P goes right to Q. A change to one table needs its counterpart in the other.
const std::array<int, KBCtrl::KEY_COUNT> KBCtrl::cursorRightMat = {1,  2,  3,  4,  5,  6,  7,  8,  9,  0,
                                                                  11, 12, 13, 14, 15, 16, 17, 18, 10, //
                                                                  20, 21, 22, 23, 24, 25, 19, 27, 26};

void KBCtrl::RegisterTemplateType() {
    platform::TemplateRegistry::Register<KBCtrl>("KBCtrl", [](KBCtrl& c, const platform::PropertyReader& p) {
        // The template property is found by position in keyFields, so its order decides which
        // button gets which index.
        for (int i = 0; i < KEY_COUNT; ++i) p.ComponentRef(keyFields[static_cast<size_t>(i)], c.keys[static_cast<size_t>(i)]);
    });
}

KBCtrl* KBCtrl::Create(platform::SceneObject* parent) {
    KBCtrl* kb = Common::ScreenTemplate::Instantiate<KBCtrl>(TEMPLATE_PATH, parent);
    if (!kb) {
        ADV_LOG(Warn) << "password keyboard: template " << TEMPLATE_PATH << " gives no keyboard";
        return nullptr;
    }
    // GoOK does nothing while either callback is empty, so the keyboard cannot submit before
    // StartMenu.
    kb->endCallback = nullptr;
    kb->checkCallback = nullptr;
    kb->Setup();
    return kb;
}

void KBCtrl::Awake() {
    PasswordMenu::Awake();
    Setup();
}

// Also called by StartMenu, so each start begins with an empty word and the cursor on Q.
void KBCtrl::Setup() {
    buttonList.clear();
    for (const auto& k : keys) buttonList.push_back(k);
    SetCursor(0);
    currentInputWord.clear();
}

void KBCtrl::StartMenu(EndCallback callback, CheckCallback check) {
    Setup();
    endCallback = std::move(callback);
    checkCallback = std::move(check);
    StartMenuSeq();
}

// Backspace, OK and a negative index give an empty string, so nothing would be appended for them.
std::string KBCtrl::GetAddChar(int c) { return c >= 0 && c < 26 ? keyChars[static_cast<size_t>(c)] : ""; }

void KBCtrl::ActiveButton(int i) {
    platform::Button* b = ButtonAt(i);
    if (!b) return;
    if (platform::Image* pic = Picture(b)) pic->SetOverrideSprite(b->spriteState().pressedSprite);
    TweenScale(b, activeScale);
    b->SetInteractable(true);
    b->Select();
}

void KBCtrl::InactiveButton(int i) {
    platform::Button* b = ButtonAt(i);
    if (!b) return;
    if (platform::Image* pic = Picture(b)) pic->SetOverrideSprite(b->spriteState().disabledSprite);
    TweenScale(b, inactiveScale);
}

void KBCtrl::Update() {
    if (!isEnabled) return;
    Common::Pad* pad = Common::Pad::Instance();
    // Deciding and deleting answer to the trigger, while cursor moves use the repeat value and so
    // go on while a direction is held.
    const uint32_t trigger = pad->GetPadStatus().trigger;
    const uint32_t repeat = pad->GetPadRepeat().repeat;
    using P = Common::Pad;
    // A negative cursor would index outside the tables, so it counts as the first key.
    const int c = Cursor() < 0 ? 0 : Cursor();
    auto move = [this](int to) {
        SetCursor(to);
        PlaySE(Common::Definition::CURSOR_SE_NO);
    };
    if (trigger & P::BUTTON_B) {
        // B acts as the backspace key, and the cursor visibly goes there. With an empty word it
        // therefore cancels the keyboard.
        SetCursor(KEY_BS);
        Decide();
    } else if (trigger & P::BUTTON_A) {
        Decide();
    } else if (repeat & P::BUTTON_VIRTUAL_UP) {
        move(cursorUpMat[static_cast<size_t>(c)]);
    } else if (repeat & P::BUTTON_VIRTUAL_DOWN) {
        move(cursorDownMat[static_cast<size_t>(c)]);
    } else if (repeat & P::BUTTON_VIRTUAL_LEFT) {
        move(cursorLeftMat[static_cast<size_t>(c)]);
    } else if (repeat & P::BUTTON_VIRTUAL_RIGHT) {
        move(cursorRightMat[static_cast<size_t>(c)]);
    } else {
        // At most one letter a frame, the first in table order.
        for (size_t i = 0; i < keyCodes.size(); ++i)
            if (platform::Input::GetKeyDown(keyCodes[i])) {
                // Moves the cursor to the typed key first, as Decide acts on the cursor. This
                // branch is reached only when no pad button handled above was active in the frame.
                SetCursor(static_cast<int>(i));
                Decide();
                break;
            }
    }
}

void KBCtrl::Decide() {
    const int c = Cursor();
    if (c == KEY_BS) {
        // Nothing is left to delete, so backspace closes the keyboard instead.
        if (currentInputWord.empty()) {
            Cancel();
            return;
        }
        // Removes one byte, which is a whole letter because GetAddChar only supplies single-byte
        // capitals.
        currentInputWord.pop_back();
        PlaySE(Common::Definition::CANCEL_SE_NO);
    } else if (c == KEY_OK) {
        GoOK();
    } else if (c >= 0 && c < 26) {
        // A full word takes no more letters and plays no typing sound. If MaxChars were 4, the
        // fourth letter would be added and send the cursor to OK, and a fifth would be dropped
        // with the cursor sent to OK again.
        if (static_cast<int>(currentInputWord.size()) < MaxChars) {
            currentInputWord += GetAddChar(c);
            PlaySE(TYPE_SE_NO);
        }
        if (static_cast<int>(currentInputWord.size()) >= MaxChars) SetCursor(KEY_OK);
    }
}

void KBCtrl::GoOK() {
    // Evaluated left to right: the check callback is called with the word even when endCallback is
    // empty, and a refusal leaves input on and the word unchanged.
    if (!(checkCallback && checkCallback(currentInputWord) && endCallback)) return;
    SetIsEnabled(false);
    SuspendMenuSeq(1);
}

void KBCtrl::Cancel() {
    // Input goes off before the closing starts, so no further key can change the word or submit
    // it.
    SetIsEnabled(false);
    PlaySE(Common::Definition::CANCEL_SE_NO);
    EndMenuSeq();
}

} // namespace Password
