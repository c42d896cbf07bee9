#pragma once
// The services of the running game: the process-wide sound player,
// preference store, achievement reporter and cross-scene state, and the
// progress bits over the engine's user flags.
#include "adv/engine/progress/ProgressBits.h"
#include "adv/engine/services/EngineServices.h"

#include <cstdint>
#include <span>

namespace Adv {

class GameEngineServices : public EngineServices {
public:
    explicit GameEngineServices(std::span<std::int32_t> userFlags) : progress_(userFlags) {}

    void SetSoundFile(int title) override;
    void PlayBGM(int n) override;
    void StopBGM() override;
    void FadeOutBGM(int frames) override;
    void PlaySE(int n) override;
    void StopSE() override;
    void PlayVoice(int n) override;
    void StopVoice() override;
    int GetPrefInt(const std::string& key, int fallback) override;
    void SetPrefInt(const std::string& key, int value) override;
    std::string GetPrefString(const std::string& key, const std::string& fallback) override;
    void SetPrefString(const std::string& key, const std::string& value) override;
    void SavePrefs() override;
    void Achieve(int id) override;
    void SetVibratePattern(int pattern) override;
    void OpenURL(const std::string& url) override;
    int CurrentDataNo() override;
    bool ToNextChapter() override;
    void SetToNextChapter(bool on) override;
    std::array<int, 128> GlobalFlag() override;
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
