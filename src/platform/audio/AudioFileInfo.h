#pragma once
// What a sound file holds, read from its headers alone (no decoding and no
// audio device), so that a clip's length is known in headless runs too.
// WAV: the RIFF "fmt " and "data" chunks (and "fact" for compressed
// formats). Ogg Vorbis: the sample rate and channels of the identification
// header, and the length from the granule position (the sample count) of
// the stream's last page.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct AudioFileInfo {
    enum class Format { Wav, OggVorbis };
    Format format = Format::Wav;
    int channels = 0;
    int sampleRate = 0;
    std::uint64_t frames = 0; // samples per channel
    double seconds = 0;

    // Null (with the reason in *why) when the bytes are not a well-formed
    // file of that kind.
    static std::optional<AudioFileInfo> ParseWav(const std::uint8_t* data, std::size_t size, std::string* why);
    static std::optional<AudioFileInfo> ParseOggVorbis(const std::uint8_t* data, std::size_t size, std::string* why);
    // By the leading magic bytes.
    static std::optional<AudioFileInfo> Parse(const std::uint8_t* data, std::size_t size, std::string* why);
};

} // namespace platform
