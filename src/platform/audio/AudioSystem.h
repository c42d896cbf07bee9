#pragma once
// Owns the audio device. Headless runs never open one; the window build
// opens it in the background once the first frame is shown and calls
// CloseDevice before SDL quits. Without a device every source still keeps
// its full state (playing, paused, position on the frame clock), so
// headless tests see what plays.
#include "platform/audio/AudioDevice.h"

namespace platform {

class AudioSystem {
public:
    // Opens the SDL mixer output (44.1 kHz stereo); false, logged, when
    // there is no usable device; the game then runs silent.
    static bool OpenDevice();
    // Opens it on a worker instead: opening takes tens of milliseconds, and
    // failing to as long again while SDL stops its device watch, which the
    // frames need not wait for. device() stays null until it is open; a
    // sound started meanwhile waits for it (WaitForDevice). Main thread.
    static void OpenDeviceInBackground();
    static void CloseDevice();
    // Null without a device, and while one is still being opened.
    static AudioDevice* device();
    // The device once any opening in the background has ended: for starting
    // a sound, which would otherwise stay silent for its whole length.
    static AudioDevice* WaitForDevice();
    // For tests: a device of their own (null: none).
    static void SetDevice(std::unique_ptr<AudioDevice> device);
};

// Made by the SDL backend; null (logged) when the mixer cannot open.
std::unique_ptr<AudioDevice> CreateSdlAudioDevice();

} // namespace platform
