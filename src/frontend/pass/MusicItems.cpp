/*
 * Builds four constant tables, each on the first call of its function, and returns the same vector
 * by reference from then on.
 */
#include "frontend/pass/MusicItems.h"

#include <cstdio>

const std::vector<MusicItem>& MusicItems::Data() {
    static const std::vector<MusicItem> data = [] {
        std::vector<MusicItem> rows;
        for (int i = 0; i < 12; ++i) {
            char label[8];
            std::snprintf(label, sizeof label, "No.%2d", i + 1);
            // The empty description makes the item's constructor reuse the label, so entry 0 is
            // described as "No. 1" too.
            rows.emplace_back(label, i + 1, false, "");
        }
        return rows;
    }();
    return data;
}

const std::vector<MusicItem>& MusicItems::Data2() {
    static const std::vector<MusicItem> data{MusicItem("さて…", 1, true, "")};
    return data;
}

const std::vector<MusicItem>& MusicItems::Data3() {
    static const std::vector<MusicItem> data{MusicItem("さて…", 84, true, "")};
    return data;
}

const std::vector<MusicItem>& MusicItems::Data4() {
    static const std::vector<MusicItem> data{MusicItem("さてと…", 46, true, "")};
    return data;
}
