/*
 * Turns sound numbers into playback. SetSoundObject must come first: it stores the channels, reads
 * the volumes from the preferences and fills the tables, which are empty until then. A play call
 * checks the switches and the number, takes the table entry and hands it to PlayOn, which loads
 * the clip and starts the channel. Volumes are kept as 0 to 1 and are sent to a channel both when
 * they change and at each start. The channels are weak references, so a call on a destroyed one
 * does nothing.
 */
#include "common/sound/SoundSystemManager.h"

#include "common/prefs/PlayerPrefsWrapper.h"
#include "common/prefs/PrefKey.h"
#include "common/prefs/PrefValueDefault.h"
#include "common/resources/ManagedResources.h"
#include "common/resources/PlatformResourceBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Common {

using platform::AudioClip;
using platform::AudioSource;
using platform::WeakPtr;

namespace {

// Number 3 with the music format gives "Sound/BGM/BGM03". snprintf cuts a result longer than 63
// characters instead of writing past the buffer.
std::string Numbered(const char* format, int n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, n);
    return buf;
}

// Effects 1 to 3 get type 0 in the table, which sends them to the system channel and its own
// volume.
bool IsSystemSE(int n) { return n >= 1 && n <= 3; }
bool IsSystemVoice(int n) { return n == 36 || n == 75 || n == 113 || (n >= 126 && n <= 140); }

// A volume from the settings or a slider, 0 to 10, as 0 to 1; a stored
// value outside the scale is clamped rather than passed to the channels.
float Scaled(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 10.0f) / 10; }

// Sound clips load from the built-in files and from content-file bytes.
void RegisterClipKinds() {
    AudioClip::RegisterLoader();
    PlatformResourceBackend::RegisterDecoder(typeid(AudioClip), [](const std::vector<std::uint8_t>& bytes, const std::string& label) {
        // The bytes arrive by reference, so they are copied into a shared vector that can outlive
        // this call.
        return std::static_pointer_cast<platform::Asset>(
            AudioClip::FromBytes(std::make_shared<const std::vector<std::uint8_t>>(bytes), label));
    });
}

} // namespace

SoundSystemManager& SoundSystemManager::instance() {
    static SoundSystemManager s;
    return s;
}

void SoundSystemManager::ResetForTests() {
    // Assignment of a fresh object would need the constructor twice; the
    // fields are set back one by one.
    _bgmObj = _seObj = _seSystemObj = _voiceObj = _voiceSystemObj = nullptr;
    _playingBgmNo = -1;
    _soundSwitch = _soundSwitchBGM = _soundSwitchSE = _soundSwitchVOICE = true;
    _fadeOutFlag = false;
    _fadeOutTotalFrame = _fadeOutFrameCount = 0;
    _volumeBGM = _volumeSE = _volumeSystemSE = _volumeVoice = _volumeSystemVoice = 1;
    _seStatus = _voiceStatus = CallbackStatus::IDLE;
    _seDelegate = nullptr;
    _voiceDelegate = nullptr;
    // With empty tables every number is out of range, so nothing plays until SetSoundObject or
    // SetSoundFile has run again.
    _bgmList.clear();
    _seList.clear();
    _voiceList.clear();
}

void SoundSystemManager::SetSoundObject(AudioSource* bgm, AudioSource* se, AudioSource* seSystem, AudioSource* voice,
                                        AudioSource* voiceSystem) {
    RegisterClipKinds();
    _bgmObj = bgm;
    _seObj = se;
    _seSystemObj = seSystem;
    _voiceObj = voice;
    _voiceSystemObj = voiceSystem;
    // Runs after the channels are stored, because each volume setter also passes its value on to
    // the channel.
    InitializeVolume();
    SetSoundFile(0);
}

void SoundSystemManager::InitializeVolume() {
    SetVolumeBGM(static_cast<float>(PlayerPrefsWrapper::GetInt(PrefKey::BGM, PrefValueDefault::BGM)));
    SetVolumeSE(static_cast<float>(PlayerPrefsWrapper::GetInt(PrefKey::SE, PrefValueDefault::SE)));
    SetVolumeSystemSE(static_cast<float>(PlayerPrefsWrapper::GetInt(PrefKey::SYSTEM_SE, PrefValueDefault::SYSTEM_SE)));
    SetVolumeVoice(static_cast<float>(PlayerPrefsWrapper::GetInt(PrefKey::VOICE, PrefValueDefault::VOICE)));
    SetVolumeSystemVoice(
        static_cast<float>(PlayerPrefsWrapper::GetInt(PrefKey::SYSTEM_VOICE, PrefValueDefault::SYSTEM_VOICE)));
}

void SoundSystemManager::SetSoundFile(int /*titleId*/) {
    // Entry 0 is a blank placeholder that makes the sound number equal to the index. The assign
    // also drops the entries of an earlier call, so the tables do not grow when rebuilt.
    _bgmList.assign(1, SoundData{});
    for (int n = 1; n <= BGM_MAX; ++n) _bgmList.push_back({Numbered("Sound/BGM/BGM%02d", n), true, 1});
    _seList.assign(1, SoundData{});
    for (int n = 1; n <= SE_MAX; ++n) _seList.push_back({Numbered("Sound/SE/SE%02d", n), false, IsSystemSE(n) ? 0 : 1});
    _voiceList.assign(1, SoundData{});
    for (int n = 1; n <= VOICE_MAX; ++n)
        _voiceList.push_back({Numbered("Sound/VOICE/VOICE%03d", n), false, IsSystemVoice(n) ? 0 : 1});
}

void SoundSystemManager::SetVolumeBGM(float value) {
    // A value of 7 is kept as 0.7, 12 as 1 and NaN as 0. The channel follows at once; during a
    // fade-out the next Update scales the new value down again.
    _volumeBGM = Scaled(value);
    SetVolume(_bgmObj, _volumeBGM);
}
void SoundSystemManager::SetVolumeSE(float value) {
    _volumeSE = Scaled(value);
    SetVolume(_seObj, _volumeSE);
}
void SoundSystemManager::SetVolumeSystemSE(float value) {
    _volumeSystemSE = Scaled(value);
    SetVolume(_seSystemObj, _volumeSystemSE);
}
void SoundSystemManager::SetVolumeVoice(float value) {
    _volumeVoice = Scaled(value);
    SetVolume(_voiceObj, _volumeVoice);
}
void SoundSystemManager::SetVolumeSystemVoice(float value) {
    _volumeSystemVoice = Scaled(value);
    SetVolume(_voiceSystemObj, _volumeSystemVoice);
}

std::shared_ptr<AudioClip> SoundSystemManager::LoadClip(const SoundData& entry) {
    // No clip found: the channel gets none and stays silent.
    if (entry.fileName.empty()) return nullptr;
    return ManagedResources::Load<AudioClip>(entry.fileName);
}

void SoundSystemManager::SetVolume(const WeakPtr<AudioSource>& channel, float volume) {
    if (AudioSource* c = channel.Get()) c->SetVolume(volume);
}

void SoundSystemManager::StopChannel(const WeakPtr<AudioSource>& channel) {
    if (AudioSource* c = channel.Get()) c->Stop();
}

bool SoundSystemManager::ChannelPlaying(const WeakPtr<AudioSource>& channel) {
    AudioSource* c = channel.Get();
    // A missing channel counts as not playing, so an end callback in Update does not wait for a
    // channel that is gone.
    return c && c->isPlaying();
}

// A channel holds one sound at a time, so a new one cuts off the old. Clip, loop and volume are
// set before Play so that the sound starts with its own settings and not those of the one before.
void SoundSystemManager::PlayOn(const WeakPtr<AudioSource>& channel, const SoundData& entry, float volume) {
    AudioSource* c = channel.Get();
    if (!c) return;
    c->Stop();
    c->SetClip(LoadClip(entry));
    c->SetLoop(entry.isLoop);
    c->SetVolume(volume);
    c->Play();
}

void SoundSystemManager::PlayBGM(int bgmNo) {
    if (bgmNo < 0 || bgmNo >= static_cast<int>(_bgmList.size())) {
        ADV_LOG(Debug) << "sound: no music " << bgmNo;
        return;
    }
    // Only the number is compared, not whether the channel is sounding. Paused music therefore
    // stays paused here and needs ResumeBGM.
    if (bgmNo == _playingBgmNo) {
        // The music asked for goes on; a fade that would stop it is called off.
        if (_fadeOutFlag) {
            _fadeOutFlag = false;
            SetVolume(_bgmObj, _volumeBGM);
        }
        return;
    }
    // Stored before the switches are checked, so music requested while muted is remembered: after
    // PlayBGM(3) with the music switch off, turning it on starts number 3.
    _playingBgmNo = bgmNo;
    if (!_soundSwitch || !_soundSwitchBGM) return;
    _fadeOutFlag = false;
    PlayOn(_bgmObj, _bgmList[static_cast<size_t>(bgmNo)], _volumeBGM);
    _playingBgmNo = bgmNo;
}

void SoundSystemManager::RestartBGM() {
    // Both -1, no music, and 0, the silent entry, leave nothing to restart. Other numbers go
    // through PlayOn, so the clip is started anew and not resumed.
    if (_playingBgmNo <= 0 || _playingBgmNo >= static_cast<int>(_bgmList.size())) return;
    PlayOn(_bgmObj, _bgmList[static_cast<size_t>(_playingBgmNo)], _volumeBGM);
}

void SoundSystemManager::StopBGM() {
    StopChannel(_bgmObj);
    // Without this, PlayBGM with the same number would take the music as still running and return,
    // and a switch turned back on would revive it.
    _playingBgmNo = -1;
}

void SoundSystemManager::FadeOutBGM(float frame) {
    // Written as a negation so that NaN is refused as well. It also keeps the divisor in Update at
    // 1 or more. A call during a running fade starts the count again from 0.
    if (!(frame >= 1)) return;
    _fadeOutTotalFrame = frame;
    _fadeOutFrameCount = 0;
    _fadeOutFlag = true;
}

void SoundSystemManager::PauseBGM() {
    if (AudioSource* c = _bgmObj.Get()) c->Pause();
}

void SoundSystemManager::ResumeBGM() {
    if (AudioSource* c = _bgmObj.Get()) c->Play();
}

// Shared by effects and voices. The type of the entry picks the channel and the volume, and status
// belongs to the caller's end callback.
void SoundSystemManager::PlayEffect(const std::vector<SoundData>& table, int no, const char* what, float gameVolume,
                                    float systemVolume, CallbackStatus& status, const WeakPtr<AudioSource>& game,
                                    const WeakPtr<AudioSource>& system) {
    if (no < 0 || no >= static_cast<int>(table.size())) {
        ADV_LOG(Debug) << "sound: no " << what << " " << no;
        return;
    }
    const SoundData& entry = table[static_cast<size_t>(no)];
    if (entry.type == 1) {
        // At volume 0 nothing starts and the status stays as it is, so a callback in STANDBY goes
        // on waiting for a later audible sound.
        if (gameVolume == 0) return;
        // Only a sound on the game channel arms the end callback; one on the system channel leaves
        // it in STANDBY.
        if (status == CallbackStatus::STANDBY) status = CallbackStatus::PLAYING;
        PlayOn(game, entry, gameVolume);
    } else {
        if (systemVolume == 0) return;
        PlayOn(system, entry, systemVolume);
    }
}

void SoundSystemManager::PlaySE(int seNo) {
    if (!_soundSwitch || !_soundSwitchSE) return;
    PlayEffect(_seList, seNo, "effect", _volumeSE, _volumeSystemSE, _seStatus, _seObj, _seSystemObj);
}

// The callback status is left alone, so a callback already in PLAYING fires at the next Update if
// both effect channels are quiet by then, as after a natural end.
void SoundSystemManager::StopSE() {
    StopChannel(_seObj);
    StopChannel(_seSystemObj);
}

bool SoundSystemManager::IsSEPlaying() const { return ChannelPlaying(_seObj) || ChannelPlaying(_seSystemObj); }

void SoundSystemManager::PlayVoice(int voiceNo) {
    if (!_soundSwitch || !_soundSwitchVOICE) return;
    PlayEffect(_voiceList, voiceNo, "voice", _volumeVoice, _volumeSystemVoice, _voiceStatus, _voiceObj,
               _voiceSystemObj);
}

void SoundSystemManager::StopVoice() {
    StopChannel(_voiceObj);
    StopChannel(_voiceSystemObj);
}

bool SoundSystemManager::IsVoicePlaying() const {
    return ChannelPlaying(_voiceObj) || ChannelPlaying(_voiceSystemObj);
}

void SoundSystemManager::SetSoundSwitch(bool on) {
    // Setting the same value again must not reach RestartBGM, which would start running music
    // over.
    if (on == _soundSwitch) return;
    _soundSwitch = on;
    if (!on) {
        // The channel is stopped directly and not through StopBGM, which would forget the number
        // that RestartBGM needs. The two system channels are left to finish, though new sounds are
        // refused while the switch is off.
        StopChannel(_bgmObj);
        StopChannel(_seObj);
        StopChannel(_voiceObj);
    } else if (_soundSwitchBGM) {
        RestartBGM();
    }
}

void SoundSystemManager::SetSoundSwitchBGM(bool on) {
    if (on == _soundSwitchBGM) return;
    _soundSwitchBGM = on;
    // Music returns only when the main switch is on too; otherwise SetSoundSwitch restarts it
    // later.
    if (!on) StopChannel(_bgmObj);
    else if (_soundSwitch) RestartBGM();
}

void SoundSystemManager::SetSoundSwitchSE(bool on) {
    _soundSwitchSE = on;
    if (!on) StopSE();
}

void SoundSystemManager::SetSoundSwitchVoice(bool on) {
    _soundSwitchVOICE = on;
    if (!on) StopVoice();
}

void SoundSystemManager::SetSeDelegate(SEDelegate callback) {
    _seDelegate = std::move(callback);
    // The callback waits for the next game-channel effect; one that is already sounding does not
    // count. A callback set earlier that has not fired is replaced without being called.
    _seStatus = CallbackStatus::STANDBY;
}

void SoundSystemManager::SetVoiceDelegate(VoiceDelegate callback) {
    _voiceDelegate = std::move(callback);
    _voiceStatus = CallbackStatus::STANDBY;
}

void SoundSystemManager::Update() {
    if (_fadeOutFlag) {
        // With a total of 4, the first four calls give 0.75, 0.5, 0.25 and 0 of the set volume,
        // and the fifth stops the music.
        _fadeOutFrameCount += 1;
        SetVolume(_bgmObj, _volumeBGM * (1 - _fadeOutFrameCount / _fadeOutTotalFrame));
        if (_fadeOutFrameCount > _fadeOutTotalFrame) {
            _fadeOutFlag = false;
            StopBGM();
            // The fade lowers the channel alone and leaves _volumeBGM untouched, so the set volume
            // can be put back for whatever plays next.
            SetVolume(_bgmObj, _volumeBGM);
        }
    }
    // Both effect channels must be quiet, so a system effect still sounding holds back the
    // callback of a game effect.
    if (_seDelegate && _seStatus == CallbackStatus::PLAYING && !IsSEPlaying()) {
        // Cleared before the call, so the callback may set a new one.
        auto cb = std::move(_seDelegate);
        // A moved-from std::function has no guaranteed state, so it is emptied explicitly.
        _seDelegate = nullptr;
        _seStatus = CallbackStatus::IDLE;
        cb();
    }
    // Checked after the effect callback has run, so a voice started in that callback already
    // counts as playing.
    if (_voiceDelegate && _voiceStatus == CallbackStatus::PLAYING && !IsVoicePlaying()) {
        auto cb = std::move(_voiceDelegate);
        _voiceDelegate = nullptr;
        _voiceStatus = CallbackStatus::IDLE;
        cb();
    }
}

} // namespace Common
