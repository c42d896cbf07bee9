#pragma once
// The sound output behind the audio sources. There is none in headless
// runs: sources then keep their state on the frame clock alone. The window
// build opens the SDL mixer device (AudioSystem::OpenDevice).
#include <cstdint>
#include <memory>

namespace platform {

class AudioClip;
class PcmStream;

class AudioDevice {
public:
    // A playing sound; 0 is none. A handle outlives its sound harmlessly:
    // operations on a finished voice do nothing.
    using Voice = std::uint64_t;

    virtual ~AudioDevice() = default;
    // Starts the clip from its beginning; 0 (logged) when it cannot.
    virtual Voice Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
    virtual void Pause(Voice voice) = 0;
    virtual void Resume(Voice voice) = 0;
    virtual void Stop(Voice voice) = 0;
    // Sounding or paused.
    virtual bool IsActive(Voice voice) const = 0;
    // Plays what the producer pushes into the stream until stopped; the
    // stream's own volume applies (and the listener's, given here).
    virtual Voice PlayStream(const std::shared_ptr<PcmStream>& stream, float volume) = 0;
};

} // namespace platform
