#pragma once
// The services of the running game: the preference store through
// Common::PlayerPrefsWrapper and the progress bits over the engine's user
// flags. The sound player, the achievement reporter and the cross-scene
// state are not part of the program yet: until they are, sound is silent,
// achievements are dropped and every chapter starts fresh.
#include "adv/engine/progress/ProgressBits.h"
#include "adv/engine/services/EngineServices.h"

#include <cstdint>
#include <span>

namespace Adv {

class GameEngineServices : public EngineServices {
public:
    explicit GameEngineServices(std::span<std::int32_t> userFlags) : progress_(userFlags) {}

    void SetSoundFile(int) override {}
    void PlayBGM(int) override {}
    void StopBGM() override {}
    void FadeOutBGM(int) override {}
    void PlaySE(int) override {}
    void StopSE() override {}
    void PlayVoice(int) override {}
    void StopVoice() override {}
    int GetPrefInt(const std::string& key, int fallback) override;
    void SetPrefInt(const std::string& key, int value) override;
    void SavePrefs() override;
    void Achieve(int) override {}
    int CurrentDataNo() override { return 0; }
    bool ToNextChapter() override { return false; }
    void SetToNextChapter(bool) override {}
    std::array<int, 128> GlobalFlag() override { return {}; }
    void SetSectionDone(int s) override { progress_.SetSectionDone(s); }
    // The progress bits read the section from user flag 131, which the
    // engine has just stored when it asks.
    bool IsSectionDone(int) override { return progress_.IsSectionDone(); }
    void SetDiagramFlag(int n) override { progress_.SetDiagramFlag(n); }
    void ClearDiagramFlag(int n) override { progress_.ClearDiagramFlag(n); }
    void SetGalleryFlag(int n) override { progress_.SetGalleryFlag(n); }

private:
    ProgressBits progress_;
};

} // namespace Adv
