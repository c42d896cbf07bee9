/*
 * Translates between key names and key codes in both directions. Letters and digits are worked out
 * from their own character code, while the other named keys come from one constant table that both
 * functions scan from the start. An entry added there therefore works both ways, provided the
 * array's size is raised with it.
 */
#include "platform/input/KeyCode.h"

#include <array>
#include <cctype>
#include <string>

namespace platform {
namespace {

struct Named {
    std::string_view name;
    KeyCode code;
};

// Keys whose name is not their own character.
constexpr std::array<Named, 42> kNames{{
    {"Backspace", KeyCode::Backspace}, {"Tab", KeyCode::Tab},
    {"Return", KeyCode::Return},       {"Pause", KeyCode::Pause},
    {"Escape", KeyCode::Escape},       {"Space", KeyCode::Space},
    {"Comma", KeyCode::Comma},         {"Minus", KeyCode::Minus},
    {"Period", KeyCode::Period},       {"Slash", KeyCode::Slash},
    {"Delete", KeyCode::Delete},       {"KeypadEnter", KeyCode::KeypadEnter},
    {"UpArrow", KeyCode::UpArrow},     {"DownArrow", KeyCode::DownArrow},
    {"RightArrow", KeyCode::RightArrow}, {"LeftArrow", KeyCode::LeftArrow},
    {"Insert", KeyCode::Insert},       {"Home", KeyCode::Home},
    {"End", KeyCode::End},             {"PageUp", KeyCode::PageUp},
    {"PageDown", KeyCode::PageDown},   {"F1", KeyCode::F1},
    {"F2", KeyCode::F2},               {"F3", KeyCode::F3},
    {"F4", KeyCode::F4},               {"F5", KeyCode::F5},
    {"F6", KeyCode::F6},               {"F7", KeyCode::F7},
    {"F8", KeyCode::F8},               {"F9", KeyCode::F9},
    {"F10", KeyCode::F10},             {"F11", KeyCode::F11},
    {"F12", KeyCode::F12},             {"RightShift", KeyCode::RightShift},
    {"LeftShift", KeyCode::LeftShift}, {"RightControl", KeyCode::RightControl},
    {"LeftControl", KeyCode::LeftControl}, {"RightAlt", KeyCode::RightAlt},
    {"LeftAlt", KeyCode::LeftAlt},     {"Mouse0", KeyCode::Mouse0},
    {"Mouse1", KeyCode::Mouse1},       {"Mouse2", KeyCode::Mouse2},
}};

// Lengths are compared first, so a prefix such as "F1" does not match "F10".
bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter because std::tolower is undefined for negative char values, which bytes
    // above 127 can be.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

// "A" is lowered to 'a' (97) and becomes KeyCode::A. A lone "," fails the range test and matches
// no table name, so it gives None; that key is spelled "Comma".
KeyCode KeyCodeFromName(std::string_view name) {
    if (name.size() == 1) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return static_cast<KeyCode>(c);
    }
    for (const Named& n : kNames)
        if (EqualNoCase(n.name, name)) return n.code;
    return KeyCode::None;
}

std::string_view KeyCodeName(KeyCode code) {
    int k = static_cast<int>(code);
    // Static because the returned view points into this string and must outlive the call.
    static const std::string chars = "0123456789abcdefghijklmnopqrstuvwxyz";
    // Code 99 is 'c', found at index 12, giving the one-character view "c".
    if ((k >= '0' && k <= '9') || (k >= 'a' && k <= 'z')) return std::string_view(chars).substr(chars.find(static_cast<char>(k)), 1);
    for (const Named& n : kNames)
        if (n.code == code) return n.name;
    // Reached for None and for codes without an entry, such as Keypad0 or Mouse3.
    return {};
}

} // namespace platform
