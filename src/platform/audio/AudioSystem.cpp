#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioSource.h"

#include <chrono>
#include <future>

namespace platform {

namespace {
struct DeviceSlot {
    std::unique_ptr<AudioDevice> device;
    std::future<std::unique_ptr<AudioDevice>> opening;
};

DeviceSlot& Slot() {
    static DeviceSlot slot;
    return slot;
}

// No voice was made while the device was opening, so there are none for
// the new device to forget.
void TakeOpened(bool wait) {
    DeviceSlot& s = Slot();
    if (!s.opening.valid()) return;
    if (!wait && s.opening.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    s.device = s.opening.get();
}
} // namespace

bool AudioSystem::OpenDevice() {
    TakeOpened(true);
    if (Slot().device) return true;
    SetDevice(CreateSdlAudioDevice());
    return Slot().device != nullptr;
}

void AudioSystem::OpenDeviceInBackground() {
    DeviceSlot& s = Slot();
    if (s.device || s.opening.valid()) return;
    s.opening = std::async(std::launch::async, [] { return CreateSdlAudioDevice(); });
}

void AudioSystem::CloseDevice() { SetDevice(nullptr); }

AudioDevice* AudioSystem::device() {
    TakeOpened(false);
    return Slot().device.get();
}

AudioDevice* AudioSystem::WaitForDevice() {
    TakeOpened(true);
    return Slot().device.get();
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    TakeOpened(true);
    // Voices of the old device mean nothing to the new one.
    AudioSource::ForgetVoices();
    Slot().device = std::move(device);
}

} // namespace platform
