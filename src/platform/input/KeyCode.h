#pragma once
// Key codes of the engine layer. The values are the platform key codes the
// game's input tables are written in: ASCII for the printable keys (letters
// lower case), 256 and up for the keypad, arrows, function keys and
// modifiers, 323 and up for the mouse buttons.
#include <string_view>

namespace platform {

enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Pause = 19,
    Escape = 27,
    Space = 32,
    Comma = 44,
    Minus = 45,
    Period = 46,
    Slash = 47,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    Keypad0 = 256, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadEnter = 271,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    Insert = 277,
    Home = 278,
    End = 279,
    PageUp = 280,
    PageDown = 281,
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
    RightAlt = 307,
    LeftAlt = 308,
    Mouse0 = 323, // primary (left) button
    Mouse1 = 324, // secondary (right) button
    Mouse2 = 325, // middle button
    Mouse3 = 326,
    Mouse4 = 327,
};

// One past the highest key code.
constexpr int KEY_CODE_LIMIT = 330;

// Names as the input scripts write them: "Return", "Space", "Escape",
// "LeftArrow", "F1", "a" … "z", "0" … "9", "Mouse0" …; case-insensitive.
// Unknown names give KeyCode::None.
KeyCode KeyCodeFromName(std::string_view name);
// The canonical name of a key code, or "" for one without a name.
std::string_view KeyCodeName(KeyCode code);

} // namespace platform
