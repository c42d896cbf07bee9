#pragma once
// A sound player on a scene object: a clip, loop, volume 0..1, play, pause,
// stop and whether it plays.
//
// The state lives here, not in the device: with no device (headless) a
// source plays exactly as long as its clip lasts on the frame clock (a
// looping one until stopped), so tests can check what plays. With a device
// the sound also has to be still audible there. Play on a paused source
// resumes it; otherwise it starts the clip from the beginning.
//
// Only one streamed (music-length) clip sounds at a time: playing one stops
// the source that played the previous one.
#include "platform/audio/AudioDevice.h"
#include "platform/scene/Component.h"

#include <memory>

namespace platform {

class AudioClip;

class AudioSource : public Cloneable<AudioSource> {
public:
    AudioSource() = default;
    // A copy has the same clip and settings and is not playing.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A new clip stops the old one.
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    float volume() const { return volume_; }
    // Clamped to 0..1; applied at once.
    void SetVolume(float volume);

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const;
    bool isPaused() const;
    // Seconds into the clip.
    double time() const;

    const char* TypeName() const override { return "AudioSource"; }

    // Device voices are void after a device change.
    static void ForgetVoices();
    // Re-applies every source's volume (after the listener's changed).
    static void RefreshVolumes();

protected:
    void OnDestroy() override;

private:
    enum class State { Stopped, Playing, Paused };
    double Elapsed() const;
    float EffectiveVolume() const;

    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    State state_ = State::Stopped;
    double startedAt_ = 0; // frame clock, adjusted for pauses
    double pausedAt_ = 0;  // seconds into the clip at the pause
    AudioDevice::Voice voice_ = 0;
};

} // namespace platform
