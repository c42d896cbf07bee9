#pragma once
// Plays all music, sound effects and voices by number on five channels kept
// across scenes: music, game and system effects, game and system voices.
// Each number maps to a fixed resource path loaded through ManagedResources
// when the sound is played, so downloaded content can replace any sound.
//
//   auto& s = Common::SoundSystemManager::instance();
//   s.SetSoundObject(bgm, se, seSystem, voice, voiceSystem); // once, at start-up
//   s.PlayBGM(3);
//   s.PlaySE(Common::Definition::DECIDE_SE_NO);
//   s.Update(); // once per frame, by the scenes that fade music
//
// Music fade-outs and the end callbacks of effects and voices advance only
// in Update, one step per call.
//
// Starting the music that is fading out (PlayBGM with the current number)
// cancels the fade and keeps the music playing at its full volume, instead
// of letting the fade stop the music that was just asked for.
//
// Numbers outside the tables (music 0 to 30, effects 0 to 50, voices 0 to
// 140) are logged and ignored; entry 0 has no path and plays silence.
// Main thread only.
#include "common/sound/SoundData.h"
#include "platform/scene/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class AudioClip;
class AudioSource;
} // namespace platform

namespace Common {

class SoundSystemManager {
public:
    enum class CallbackStatus { IDLE = 0, STANDBY = 1, PLAYING = 2 };
    using SEDelegate = std::function<void()>;
    using VoiceDelegate = std::function<void()>;

    static constexpr int BGM_MAX = 30;
    static constexpr int SE_MAX = 50;
    static constexpr int VOICE_MAX = 140;

    static SoundSystemManager& instance();

    void SetSoundObject(platform::AudioSource* bgm, platform::AudioSource* se, platform::AudioSource* seSystem,
                        platform::AudioSource* voice, platform::AudioSource* voiceSystem);
    void InitializeVolume();
    // Rebuilds the three tables; the title is not used.
    void SetSoundFile(int titleId);

    // Volumes on the 0 to 10 scale of the settings; stored as 0 to 1.
    float VolumeBGM() const { return _volumeBGM * 10; }
    void SetVolumeBGM(float value);
    float VolumeSE() const { return _volumeSE * 10; }
    void SetVolumeSE(float value);
    float VolumeSystemSE() const { return _volumeSystemSE * 10; }
    void SetVolumeSystemSE(float value);
    float VolumeVoice() const { return _volumeVoice * 10; }
    void SetVolumeVoice(float value);
    float VolumeSystemVoice() const { return _volumeSystemVoice * 10; }
    void SetVolumeSystemVoice(float value);

    int PlayingBgmNo() const { return _playingBgmNo; }

    void PlayBGM(int bgmNo);
    void StopBGM();
    void FadeOutBGM(float frame);
    void PauseBGM();
    void ResumeBGM();

    void PlaySE(int seNo);
    void StopSE();
    bool IsSEPlaying() const;
    void PlayVoice(int voiceNo);
    void StopVoice();
    bool IsVoicePlaying() const;

    bool SoundSwitch() const { return _soundSwitch; }
    void SetSoundSwitch(bool on);
    bool SoundSwitchBGM() const { return _soundSwitchBGM; }
    void SetSoundSwitchBGM(bool on);
    bool SoundSwitchSE() const { return _soundSwitchSE; }
    void SetSoundSwitchSE(bool on);
    bool SoundSwitchVoice() const { return _soundSwitchVOICE; }
    void SetSoundSwitchVoice(bool on);

    const SEDelegate& seDelegate() const { return _seDelegate; }
    void SetSeDelegate(SEDelegate callback);
    const VoiceDelegate& voiceDelegate() const { return _voiceDelegate; }
    void SetVoiceDelegate(VoiceDelegate callback);
    CallbackStatus seStatus() const { return _seStatus; }
    CallbackStatus voiceStatus() const { return _voiceStatus; }

    // The per-frame step: music fade-out, then the end callbacks.
    void Update();

    bool IsFadingOut() const { return _fadeOutFlag; }
    const std::vector<SoundData>& BgmList() const { return _bgmList; }
    const std::vector<SoundData>& SeList() const { return _seList; }
    const std::vector<SoundData>& VoiceList() const { return _voiceList; }

    // Back to the initial values, without channels; for tests.
    void ResetForTests();

    SoundSystemManager(const SoundSystemManager&) = delete;
    SoundSystemManager& operator=(const SoundSystemManager&) = delete;

private:
    SoundSystemManager() = default;

    static std::shared_ptr<platform::AudioClip> LoadClip(const SoundData& entry);
    static void SetVolume(const platform::WeakPtr<platform::AudioSource>& channel, float volume);
    static void StopChannel(const platform::WeakPtr<platform::AudioSource>& channel);
    static bool ChannelPlaying(const platform::WeakPtr<platform::AudioSource>& channel);
    static void PlayOn(const platform::WeakPtr<platform::AudioSource>& channel, const SoundData& entry, float volume);
    void RestartBGM();
    void PlayEffect(const std::vector<SoundData>& table, int no, const char* what, float gameVolume,
                    float systemVolume, CallbackStatus& status, const platform::WeakPtr<platform::AudioSource>& game,
                    const platform::WeakPtr<platform::AudioSource>& system);

    platform::WeakPtr<platform::AudioSource> _bgmObj;
    platform::WeakPtr<platform::AudioSource> _seObj;
    platform::WeakPtr<platform::AudioSource> _seSystemObj;
    platform::WeakPtr<platform::AudioSource> _voiceObj;
    platform::WeakPtr<platform::AudioSource> _voiceSystemObj;
    std::int32_t _playingBgmNo = -1;
    bool _soundSwitch = true;
    bool _soundSwitchBGM = true;
    bool _soundSwitchSE = true;
    bool _soundSwitchVOICE = true;
    bool _fadeOutFlag = false;
    float _fadeOutTotalFrame = 0;
    float _fadeOutFrameCount = 0;
    float _volumeBGM = 1;
    float _volumeSE = 1;
    float _volumeSystemSE = 1;
    float _volumeVoice = 1;
    float _volumeSystemVoice = 1;
    CallbackStatus _seStatus = CallbackStatus::IDLE;
    CallbackStatus _voiceStatus = CallbackStatus::IDLE;
    SEDelegate _seDelegate;
    VoiceDelegate _voiceDelegate;
    std::vector<SoundData> _bgmList;
    std::vector<SoundData> _seList;
    std::vector<SoundData> _voiceList;
};

} // namespace Common
