#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioSource.h"

namespace platform {

namespace {
std::unique_ptr<AudioDevice>& Slot() {
    static std::unique_ptr<AudioDevice> device;
    return device;
}
} // namespace

bool AudioSystem::OpenDevice() {
    if (Slot()) return true;
    SetDevice(CreateSdlAudioDevice());
    return Slot() != nullptr;
}

void AudioSystem::CloseDevice() { SetDevice(nullptr); }

AudioDevice* AudioSystem::device() { return Slot().get(); }

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    // Voices of the old device mean nothing to the new one.
    AudioSource::ForgetVoices();
    Slot() = std::move(device);
}

} // namespace platform
