#pragma once
// A sound asset: the encoded bytes of a WAV or Ogg Vorbis file and what its
// headers say (channels, rate, length). Loaded through the resources by
// path without extension (".ogg" first, then ".wav"):
//
//   platform::AudioClip::RegisterLoader();   // once, at start-up
//   auto clip = platform::Resources::Load<platform::AudioClip>("Sound/SE/SE01");
//
// A clip longer than STREAM_SECONDS is music: the device decodes it while
// it plays instead of decoding it whole up front, and only one such clip
// sounds at a time (a second one takes over). Shorter clips are decoded
// whole on their first play and kept with the clip.
#include "platform/audio/AudioFileInfo.h"
#include "platform/resources/Resources.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AudioClip : public Asset {
public:
    static constexpr double STREAM_SECONDS = 20.0;

    // Null (logged, with label) when the bytes are no WAV or Ogg Vorbis file.
    static std::shared_ptr<AudioClip> FromBytes(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                                const std::string& label);
    static std::shared_ptr<AudioClip> FromFile(const std::string& path);
    // Registers the loader for ".ogg" and ".wav" with the resources; safe
    // to call more than once.
    static void RegisterLoader();

    const AudioFileInfo& info() const { return info_; }
    double length() const { return info_.seconds; }
    bool streamed() const { return info_.seconds > STREAM_SECONDS; }
    const std::shared_ptr<const std::vector<std::uint8_t>>& bytes() const { return bytes_; }
    const std::string& label() const { return label_; }

    // The device's decoded form, made on the first play; opaque here.
    std::shared_ptr<void> deviceData;

private:
    AudioFileInfo info_;
    std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
    std::string label_;
};

} // namespace platform
