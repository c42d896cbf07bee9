#pragma once
// Holds the audio listener and the five sound channels that the start-up
// scene creates and keeps across scene changes, for the rest of the run.
// The holders are weak: a destroyed object reads as empty.
#include "platform/scene/Object.h"

namespace platform {
class AudioListener;
class AudioSource;
} // namespace platform

namespace Common {

class DataOnLoad {
public:
    static platform::AudioListener* AudioListener() { return audioListener_.Get(); }
    static void SetAudioListener(platform::AudioListener* v) { audioListener_ = v; }
    static platform::AudioSource* BgmObj() { return bgmObj_.Get(); }
    static void SetBgmObj(platform::AudioSource* v) { bgmObj_ = v; }
    static platform::AudioSource* SeObj() { return seObj_.Get(); }
    static void SetSeObj(platform::AudioSource* v) { seObj_ = v; }
    static platform::AudioSource* SeSystemObj() { return seSystemObj_.Get(); }
    static void SetSeSystemObj(platform::AudioSource* v) { seSystemObj_ = v; }
    static platform::AudioSource* VoiceObj() { return voiceObj_.Get(); }
    static void SetVoiceObj(platform::AudioSource* v) { voiceObj_ = v; }
    static platform::AudioSource* VoiceSystemObj() { return voiceSystemObj_.Get(); }
    static void SetVoiceSystemObj(platform::AudioSource* v) { voiceSystemObj_ = v; }

    // Destroys the scene objects of the listener and of each channel that
    // is present, then empties all six holders.
    static void DestroyAll();

private:
    static inline platform::WeakPtr<platform::AudioListener> audioListener_;
    static inline platform::WeakPtr<platform::AudioSource> bgmObj_;
    static inline platform::WeakPtr<platform::AudioSource> seObj_;
    static inline platform::WeakPtr<platform::AudioSource> seSystemObj_;
    static inline platform::WeakPtr<platform::AudioSource> voiceObj_;
    static inline platform::WeakPtr<platform::AudioSource> voiceSystemObj_;
};

} // namespace Common
