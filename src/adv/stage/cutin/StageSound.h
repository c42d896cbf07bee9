#pragma once
// The sound effects the gauges and cut-ins play, through the sound player.
// Tests may listen in place of the player.
#include <functional>

namespace Adv {

class StageSound {
public:
    static void PlaySE(int seNo);
    // Replaces the player (an empty function restores it).
    static void SetPlayerForTests(std::function<void(int)> player);
};

} // namespace Adv
