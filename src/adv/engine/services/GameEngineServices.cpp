/*
 * Forwards the engine's service calls to objects shared by the whole process. They are looked up
 * again on each call, and no pointer to them is kept. The achievement reporter and the pad may be
 * absent, and then the call does nothing; the sound player and the global data are used without
 * such a test. The progress bits are handled inline in the class, through progress_.
 */
#include "adv/engine/services/GameEngineServices.h"

#include "common/global/AchievementManager.h"
#include "common/global/GlobalData.h"
#include "common/input/Pad.h"
#include "common/prefs/PlayerPrefsWrapper.h"
#include "common/sound/SoundSystemManager.h"
#include "platform/app/Device.h"

#include <algorithm>

namespace Adv {
namespace {
Common::SoundSystemManager& Sound() { return Common::SoundSystemManager::instance(); }
} // namespace

void GameEngineServices::SetSoundFile(int title) { Sound().SetSoundFile(title); }
void GameEngineServices::PlayBGM(int n) { Sound().PlayBGM(n); }
void GameEngineServices::StopBGM() { Sound().StopBGM(); }
// The frame count changes only its type; it is not converted to seconds.
void GameEngineServices::FadeOutBGM(int frames) { Sound().FadeOutBGM(static_cast<float>(frames)); }
void GameEngineServices::PlaySE(int n) { Sound().PlaySE(n); }
void GameEngineServices::StopSE() { Sound().StopSE(); }
void GameEngineServices::PlayVoice(int n) { Sound().PlayVoice(n); }
void GameEngineServices::StopVoice() { Sound().StopVoice(); }

int GameEngineServices::GetPrefInt(const std::string& key, int fallback) {
    return Common::PlayerPrefsWrapper::GetInt(key, fallback);
}

void GameEngineServices::SetPrefInt(const std::string& key, int value) {
    Common::PlayerPrefsWrapper::SetInt(key, value);
}

std::string GameEngineServices::GetPrefString(const std::string& key, const std::string& fallback) {
    return Common::PlayerPrefsWrapper::GetString(key, fallback);
}

void GameEngineServices::SetPrefString(const std::string& key, const std::string& value) {
    Common::PlayerPrefsWrapper::SetString(key, value);
}

// The setters above do not call Save, so a caller can store several values and ask for it once.
void GameEngineServices::SavePrefs() { Common::PlayerPrefsWrapper::Save(); }

void GameEngineServices::Achieve(int id) {
    if (Common::AchievementManager* reporter = Common::AchievementManager::Instance()) reporter->Achieve(id);
}

void GameEngineServices::OpenURL(const std::string& url) { platform::Device::OpenURL(url); }

void GameEngineServices::SetVibratePattern(int pattern) {
    if (Common::Pad* pad = Common::Pad::Instance()) pad->SetVibratePattern(pattern);
}

int GameEngineServices::CurrentDataNo() { return Common::GlobalData::Instance().CurrentDataNo(); }
bool GameEngineServices::ToNextChapter() { return Common::GlobalData::Instance().ToNextChapter(); }
void GameEngineServices::SetToNextChapter(bool on) { Common::GlobalData::Instance().SetToNextChapter(on); }

std::array<int, 128> GameEngineServices::GlobalFlag() {
    std::array<int, 128> out{};
    const auto& flags = Common::GlobalData::Instance().GlobalFlag;
    // The smaller of the two sizes is copied, so neither array is overrun: with 100 source flags,
    // entries 100 to 127 would stay 0. The result is a copy, so later changes to the global flags
    // do not show in it.
    std::copy_n(flags.begin(), std::min(out.size(), flags.size()), out.begin());
    return out;
}

} // namespace Adv
