#pragma once
// One entry of the sound player's tables.
#include <cstdint>
#include <string>

namespace Common {

struct SoundData {
    std::string fileName;   // resource path; empty: no sound
    bool isLoop = false;
    std::int32_t type = 0;  // 1 the game channel, 0 the system channel
};

} // namespace Common
