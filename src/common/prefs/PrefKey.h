#pragma once
// Every key of the preference store. Numbered keys are the base name followed
// by the number in decimal, zero-padded to two or three digits; a number too
// large for its width keeps all its digits ("title1234").
#include <string>
#include <string_view>

namespace Common {

class PrefKey {
public:
    // Settings (the settings dialog writes them).
    static constexpr const char* AUTO_PLAY = "auto_play";
    static constexpr const char* BGM = "bgm";
    static constexpr const char* SE = "se";
    static constexpr const char* VIBRATION = "vibration";
    static constexpr const char* TEXT_WINDOW = "text_window";
    static constexpr const char* TEXT_SPEED = "text_speed";
    static constexpr const char* AUTO_TEXT_SPEED = "auto_text_speed";
    static constexpr const char* SYSTEM_SE = "system_se";
    static constexpr const char* VOICE = "voice";
    static constexpr const char* SYSTEM_VOICE = "system_voice";
    static constexpr const char* GUIDE = "guide";

    // Save records and progress; bases of numbered keys unless noted.
    static constexpr const char* SAVE_DATA = "save";
    static constexpr const char* PASSWORD = "password";
    static constexpr const char* TITLE = "title";
    static constexpr const char* TITLE_HISTORY = "title_history"; // not numbered
    static constexpr const char* SECTION_HISTORY = "section_history";
    static constexpr const char* SELECT_HISTORY = "select_history";
    static constexpr const char* DIAGRAM1 = "diagram1";
    static constexpr const char* DIAGRAM2 = "diagram2";
    static constexpr const char* DIAGRAM3 = "diagram3";
    static constexpr const char* DIAGRAM4 = "diagram4";
    static constexpr const char* DIAGRAM5 = "diagram5";
    static constexpr const char* DIAGRAMO1 = "diagramo1";
    static constexpr const char* DIAGRAMO2 = "diagramo2";
    static constexpr const char* DIAGRAMO3 = "diagramo3";
    static constexpr const char* DIAGRAMO4 = "diagramo4";
    static constexpr const char* DIAGRAMO5 = "diagramo5";
    static constexpr const char* GALLERY0 = "gallery0";
    static constexpr const char* GALLERY1 = "gallery1";
    static constexpr const char* GALLERY2 = "gallery2";
    static constexpr const char* GALLERYO0 = "galleryo0";
    static constexpr const char* GALLERYO1 = "galleryo1";
    static constexpr const char* GALLERYO2 = "galleryo2";

    // base followed by number, zero-padded to digits ("-" before the padded
    // magnitude of a negative number).
    static std::string Numbered(std::string_view base, int number, int digits);

    static std::string SaveDataKey(int slot) { return Numbered(SAVE_DATA, slot, 2); }          // "save01"
    static std::string PasswordKey(int no) { return Numbered(PASSWORD, no, 2); }               // "password00"
    static std::string TitleKey(int titleNo) { return Numbered(TITLE, titleNo, 3); }           // "title001"
    static std::string SectionHistoryKey(int word) { return Numbered(SECTION_HISTORY, word, 3); }
    static std::string SelectHistoryKey(int selectNo) { return Numbered(SELECT_HISTORY, selectNo, 3); }
    // group 1 to 5 ("diagram1" …), word 0 to 31.
    static std::string DiagramKey(int group, int word);
    // group 0 to 2 ("gallery0" …), word 0 to 31.
    static std::string GalleryKey(int group, int word);
};

} // namespace Common
