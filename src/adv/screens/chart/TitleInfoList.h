#pragma once
// The fixed chapter table: entry (title - 1) * 7 + chapter for titles 1 to
// 5 and chapters 1 to 7, entry 0 standing for no chapter. Built once, on
// first use, from texts compiled in; never changed afterwards.
#include "adv/screens/chart/TitleInfo.h"

#include <vector>

namespace Adv {

class TitleInfoList {
public:
    static constexpr int CHAPTERS_PER_TITLE = 7;
    static constexpr int ENTRY_COUNT = 36;

    static const TitleInfoList& Instance();

    const std::vector<TitleInfo>& Data() const { return data; }
    // The entry of title t, chapter c; entry 0 when (t, c) is outside the
    // table, so a caller holding numbers from a save record cannot read past
    // it.
    const TitleInfo& Entry(int title, int chapter) const;
    // Entry i, or entry 0 outside 0 to 35.
    const TitleInfo& At(int i) const;

    TitleInfoList(const TitleInfoList&) = delete;
    TitleInfoList& operator=(const TitleInfoList&) = delete;

private:
    TitleInfoList();
    std::vector<TitleInfo> data;
};

} // namespace Adv
