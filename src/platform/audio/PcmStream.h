#pragma once
// Decoded sound pushed by a producer on the main thread (the movie player)
// and pulled by the audio device's mixing thread: 16-bit stereo at
// PcmStream::RATE. Without a device nobody pulls; the stream then keeps at
// most MAX_SECONDS and drops the oldest samples.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>

namespace platform {

class PcmStream {
public:
    static constexpr int RATE = 44100;
    static constexpr int CHANNELS = 2;
    static constexpr double MAX_SECONDS = 2.0;

    // Interleaved samples (frames × CHANNELS values).
    void Push(const std::int16_t* samples, std::size_t count);
    // Fills out with up to count values, the rest with silence; returns how
    // many came from the stream.
    std::size_t Pull(std::int16_t* out, std::size_t count);
    void Clear();
    // Seconds of sound waiting.
    double Buffered() const;
    // Samples (per channel) pushed since the start.
    std::uint64_t PushedFrames() const;

    float volume() const;
    void SetVolume(float volume);

private:
    mutable std::mutex mutex_;
    std::deque<std::int16_t> queue_;
    std::uint64_t pushed_ = 0;
    float volume_ = 1.0f;
};

} // namespace platform
