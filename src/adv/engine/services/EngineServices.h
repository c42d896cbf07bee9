#pragma once
// What the scenario engine needs from the services around it: the sound
// player, the preference store, the achievement reporter, the cross-scene
// state and the persistent progress bits. The engine reaches them only
// through this interface, so tests can watch the calls and the adventure
// scene can hand in the process-wide objects.
#include <array>
#include <map>
#include <string>
#include <vector>

namespace Adv {

class EngineServices {
public:
    virtual ~EngineServices() = default;

    // Sound player.
    virtual void SetSoundFile(int title) = 0;
    virtual void PlayBGM(int n) = 0;
    virtual void StopBGM() = 0;
    virtual void FadeOutBGM(int frames) = 0;
    virtual void PlaySE(int n) = 0;
    virtual void StopSE() = 0;
    virtual void PlayVoice(int n) = 0;
    virtual void StopVoice() = 0;

    // Preference store.
    virtual int GetPrefInt(const std::string& key, int fallback) = 0;
    virtual void SetPrefInt(const std::string& key, int value) = 0;
    virtual std::string GetPrefString(const std::string& key, const std::string& fallback) = 0;
    virtual void SetPrefString(const std::string& key, const std::string& value) = 0;
    virtual void SavePrefs() = 0;

    // Achievements.
    virtual void Achieve(int id) = 0;

    // The controller's vibration pattern (0 stops it).
    virtual void SetVibratePattern(int pattern) = 0;

    // Hands a web link to the system's browser (headless: logged only).
    virtual void OpenURL(const std::string& url) = 0;

    // Cross-scene state.
    virtual int CurrentDataNo() = 0;
    virtual bool ToNextChapter() = 0;
    virtual void SetToNextChapter(bool on) = 0;
    virtual std::array<int, 128> GlobalFlag() = 0;

    // Persistent progress bits.
    virtual void SetSectionDone(int s) = 0;
    virtual bool IsSectionDone(int s) = 0;
    virtual void SetDiagramFlag(int n) = 0;
    virtual void ClearDiagramFlag(int n) = 0;
    virtual void SetGalleryFlag(int n) = 0;
};

// Stands in until the process-wide services are handed in: silent sound,
// preferences kept in memory, no carried-over state.
class LocalEngineServices : public EngineServices {
public:
    void SetSoundFile(int) override {}
    void PlayBGM(int) override {}
    void StopBGM() override {}
    void FadeOutBGM(int) override {}
    void PlaySE(int) override {}
    void StopSE() override {}
    void PlayVoice(int) override {}
    void StopVoice() override {}
    int GetPrefInt(const std::string& key, int fallback) override;
    void SetPrefInt(const std::string& key, int value) override { prefs[key] = value; }
    std::string GetPrefString(const std::string& key, const std::string& fallback) override {
        auto it = stringPrefs.find(key);
        return it == stringPrefs.end() ? fallback : it->second;
    }
    void SetPrefString(const std::string& key, const std::string& value) override { stringPrefs[key] = value; }
    void SavePrefs() override {}
    void Achieve(int) override {}
    void SetVibratePattern(int pattern) override { vibratePattern = pattern; }
    void OpenURL(const std::string& url) override { openedUrls.push_back(url); }
    int CurrentDataNo() override { return 0; }
    bool ToNextChapter() override { return toNextChapter; }
    void SetToNextChapter(bool on) override { toNextChapter = on; }
    std::array<int, 128> GlobalFlag() override { return globalFlag; }
    void SetSectionDone(int s) override;
    bool IsSectionDone(int s) override;
    void SetDiagramFlag(int) override {}
    void ClearDiagramFlag(int) override {}
    void SetGalleryFlag(int) override {}

    std::map<std::string, int> prefs;
    std::map<std::string, std::string> stringPrefs;
    bool toNextChapter = false;
    int vibratePattern = 0;
    std::vector<std::string> openedUrls;
    std::array<int, 128> globalFlag{};
};

} // namespace Adv
