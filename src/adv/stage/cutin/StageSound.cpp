/*
 * Sends a sound number to a replaceable function when one is set, and otherwise to the shared
 * sound manager, choosing anew at each call.
 */
#include "adv/stage/cutin/StageSound.h"

#include "common/sound/SoundSystemManager.h"

namespace Adv {
namespace {

std::function<void(int)>& Player() {
    static std::function<void(int)> player;
    return player;
}

} // namespace

void StageSound::PlaySE(int seNo) {
    if (Player())
        Player()(seNo);
    else
        Common::SoundSystemManager::instance().PlaySE(seNo);
}

void StageSound::SetPlayerForTests(std::function<void(int)> player) { Player() = std::move(player); }

} // namespace Adv
