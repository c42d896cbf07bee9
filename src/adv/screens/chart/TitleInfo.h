#pragma once
// One row of the chapter table: the chapter's name and description as the
// section chart and the save banners show them.
#include <string>

namespace Adv {

struct TitleInfo {
    TitleInfo(std::string n, std::string d, int snd) : Name(std::move(n)), Description(std::move(d)), Sound(snd) {}

    std::string Name;
    std::string Description;
    int Sound = 0; // carried with the table; nothing reads it
};

} // namespace Adv
