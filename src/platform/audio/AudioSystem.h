#pragma once
// Owns the audio device. Headless runs never open one; the window build
// calls OpenDevice once after SDL has started and CloseDevice before SDL
// quits. Without a device every source still keeps its full state (playing,
// paused, position on the frame clock), so headless tests see what plays.
#include "platform/audio/AudioDevice.h"

namespace platform {

class AudioSystem {
public:
    // Opens the SDL mixer output (44.1 kHz stereo); false, logged, when
    // there is no usable device; the game then runs silent.
    static bool OpenDevice();
    static void CloseDevice();
    // Null without a device.
    static AudioDevice* device();
    // For tests: a device of their own (null: none).
    static void SetDevice(std::unique_ptr<AudioDevice> device);
};

// Made by the SDL backend; null (logged) when the mixer cannot open.
std::unique_ptr<AudioDevice> CreateSdlAudioDevice();

} // namespace platform
