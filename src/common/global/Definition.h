#pragma once
// Constants shared across the game: title and chapter limits, the special
// title numbers, save slot numbers and the standard sound effects.
#include <array>
#include <cstdint>

namespace Common {

class Definition {
public:
    static constexpr int32_t VERSION = 1;
    static constexpr int32_t DECIDE_SE_NO = 1;
    static constexpr int32_t CANCEL_SE_NO = 2;
    static constexpr int32_t CURSOR_SE_NO = 3;
    static constexpr int32_t MAX_TITLE_NO = 5;
    static constexpr int32_t MAX_CHAPTER_NO = 7;
    // Last chapter of each title, indexed by title number; 0 is no title.
    static constexpr std::array<int32_t, 6> maxChapterNoByTitle{0, 7, 7, 7, 7, 7};
    static constexpr int32_t AUTO_SAVE_DATA_NO = 1;
    static constexpr int32_t EXT_SAVE_DATA_NO = 99;
    static constexpr int32_t NEW_ZEPA_TITLE_NO = 25;
    static constexpr int32_t NEW_TOWA_TITLE_NO = 26;
    static constexpr int32_t NEW_OSK_TITLE_NO = 27;
    // The companion title the title screen hands over to instead of a chapter.
    static constexpr int32_t QUB_TITLE_NO = 28;
    static constexpr int32_t PELU_TITLE_NO = 29;
    // Bonus title n is title PASS_START_TITLE_NO + n; every title above it
    // is a bonus title.
    static constexpr int32_t PASS_START_TITLE_NO = 30;
};

} // namespace Common
