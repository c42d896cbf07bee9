#pragma once
// The value every reader of a preference key passes as its default; the
// settings dialog's reset-to-defaults uses the same values.
namespace Common {

class PrefValueDefault {
public:
    static constexpr int AUTO_PLAY = 0;
    static constexpr int BGM = 5;
    static constexpr int SE = 5;
    static constexpr int VIBRATION = 0;
    static constexpr int TEXT_WINDOW = 10;
    static constexpr int TEXT_SPEED = 5;
    static constexpr int AUTO_TEXT_SPEED = 5;
    static constexpr int SYSTEM_SE = 5;
    static constexpr int VOICE = 5;
    static constexpr int SYSTEM_VOICE = 5;
    static constexpr int GUIDE = 0;
    static constexpr const char* SAVE_DATA = "";
    static constexpr int PASSWORD = 0;
    static constexpr int TITLE = 0;
    static constexpr int TITLE_HISTORY = 0;
    static constexpr int SECTION_HISTORY = 0;
    static constexpr int SELECT_HISTORY = 0;
    static constexpr int DIAGRAM1 = 0;
    static constexpr int DIAGRAM2 = 0;
    static constexpr int DIAGRAM3 = 0;
    static constexpr int DIAGRAM4 = 0;
    static constexpr int DIAGRAM5 = 0;
    static constexpr int GALLERY0 = 0;
    static constexpr int GALLERY1 = 0;
    static constexpr int GALLERY2 = 0;
};

} // namespace Common
