#pragma once
// The music room's fixed tables. Data is the one the bonus area shows:
// music 1 to 12, labelled in five characters ("No. 1" … "No.12"); Data2 to
// Data4 are one-row voice tables no screen shows.
#include "frontend/pass/MusicItem.h"

#include <vector>

class MusicItems {
public:
    static const std::vector<MusicItem>& Data();
    static const std::vector<MusicItem>& Data2();
    static const std::vector<MusicItem>& Data3();
    static const std::vector<MusicItem>& Data4();
};
