/*
 * Passes 16-bit sound between threads through one queue under a mutex: Push appends at the back,
 * Pull takes from the front, scales by the volume and pads with silence.
 */
#include "platform/audio/PcmStream.h"

#include <algorithm>
#include <cmath>

namespace platform {

void PcmStream::Push(const std::int16_t* samples, std::size_t count) {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.insert(queue_.end(), samples, samples + count);
    // Counts what was pushed, not what is kept: neither the trimming below nor Pull or Clear
    // lowers it.
    pushed_ += count / CHANNELS;
    // 2.0 s × 44100 × 2 channels = 176400 values.
    const auto limit = static_cast<std::size_t>(MAX_SECONDS * RATE) * CHANNELS;
    if (queue_.size() > limit) queue_.erase(queue_.begin(), queue_.begin() + static_cast<long>(queue_.size() - limit));
}

std::size_t PcmStream::Pull(std::int16_t* out, std::size_t count) {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::size_t n = std::min(count, queue_.size());
    for (std::size_t i = 0; i < n; ++i)
        out[i] = static_cast<std::int16_t>(std::lround(queue_[i] * volume_));
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<long>(n));
    std::fill(out + n, out + count, std::int16_t{0});
    return n;
}

void PcmStream::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.clear();
}

double PcmStream::Buffered() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<double>(queue_.size() / CHANNELS) / RATE;
}

std::uint64_t PcmStream::PushedFrames() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pushed_;
}

float PcmStream::volume() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return volume_;
}

void PcmStream::SetVolume(float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    // clamp alone would let NaN through. Within 0 .. 1 the scaled samples in Pull cannot leave the
    // 16-bit range.
    volume_ = std::clamp(std::isnan(volume) ? 0.0f : volume, 0.0f, 1.0f);
}

} // namespace platform
