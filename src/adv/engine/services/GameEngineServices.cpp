#include "adv/engine/services/GameEngineServices.h"

#include "common/prefs/PlayerPrefsWrapper.h"

namespace Adv {

int GameEngineServices::GetPrefInt(const std::string& key, int fallback) {
    return Common::PlayerPrefsWrapper::GetInt(key, fallback);
}

void GameEngineServices::SetPrefInt(const std::string& key, int value) {
    Common::PlayerPrefsWrapper::SetInt(key, value);
}

void GameEngineServices::SavePrefs() { Common::PlayerPrefsWrapper::Save(); }

} // namespace Adv
