#pragma once
// The summary of one save slot as the save and load screen shows it, read
// from the slot's record header. A slot without a usable record (nothing
// stored, another version, damaged) counts as empty: title 0, chapter 1,
// no place and the blank date.
#include <string>

namespace Adv {

class SaveLoadItem {
public:
    static constexpr const char* EMPTY_DATE = "----/--/-- --:--";

    SaveLoadItem() = default;
    explicit SaveLoadItem(int n) { SetData(n); }

    // Reads the header of slot n.
    void SetData(int n);
    bool IsEmpty() const { return TitleNo == 0; }

    int DataNo = 1;
    int TitleNo = 0;
    int ChapterNo = 1;
    std::string Place;
    std::string Updated = EMPTY_DATE;
};

} // namespace Adv
