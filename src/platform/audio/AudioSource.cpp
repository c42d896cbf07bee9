/*
 * Keeps the play state of a source on the frame clock and mirrors it to a device voice if there is
 * one. The position is the clock minus startedAt_; pausing saves it and resuming moves startedAt_
 * to match. A voice_ of 0 means that nothing plays on the device, and then the clock alone
 * decides. Sources with streamed clips also share StreamOwner, through which a new one stops the
 * one before.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Time.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// The source whose streamed clip plays now.
WeakPtr<AudioSource>& StreamOwner() {
    static WeakPtr<AudioSource> owner;
    return owner;
}
} // namespace

// State, times and voice keep their defaults, so two sources never control the same voice.
AudioSource::AudioSource(const AudioSource& other)
    : Cloneable<AudioSource>(other), clip_(other.clip_), loop_(other.loop_), volume_(other.volume_) {}

// After Stop voice_ is 0, so this acts only on a voice still held.
AudioSource::~AudioSource() {
    if (AudioDevice* d = AudioSystem::device(); d && voice_) d->Stop(voice_);
}

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again does not interrupt it.
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
    // A looping sound that is switched off ends where it is in this pass.
    if (loop_ && !loop && state_ == State::Playing && clip_ && clip_->length() > 0) {
        double e = Elapsed();
        // Drops the finished passes: 7.5 s into a 3 s loop becomes 1.5 s. Otherwise Elapsed would
        // already exceed the length and isPlaying would turn false at once.
        startedAt_ = Time::timeAsDouble() - std::fmod(e, clip_->length());
    }
    loop_ = loop;
}

void AudioSource::SetVolume(float volume) {
    // NaN is replaced first because std::clamp would let it through.
    volume_ = std::clamp(std::isnan(volume) ? 0.0f : volume, 0.0f, 1.0f);
    if (AudioDevice* d = AudioSystem::device(); d && voice_) d->SetVolume(voice_, EffectiveVolume());
}

float AudioSource::EffectiveVolume() const { return volume_ * AudioListener::volume(); }

void AudioSource::Play() {
    if (state_ == State::Paused) {
        UnPause();
        return;
    }
    Stop();
    if (!clip_) return;
    if (clip_->streamed()) {
        AudioSource* previous = StreamOwner().Get();
        // Stopping the previous source also clears StreamOwner, so this one may claim it only
        // afterwards.
        if (previous && previous != this) previous->Stop();
        StreamOwner() = this;
    }
    state_ = State::Playing;
    startedAt_ = Time::timeAsDouble();
    // voice_ stays 0 without a device or when the device cannot play the clip.
    if (AudioDevice* d = AudioSystem::WaitForDevice()) voice_ = d->Play(clip_, loop_, EffectiveVolume());
}

void AudioSource::Pause() {
    if (!isPlaying()) return;
    // For a loop this counts all passes so far; time() reduces it to one.
    pausedAt_ = Elapsed();
    state_ = State::Paused;
    if (AudioDevice* d = AudioSystem::device(); d && voice_) d->Pause(voice_);
}

void AudioSource::UnPause() {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    // Paused at 4 s and resumed when the clock shows 20, startedAt_ becomes 16 and Elapsed goes on
    // from 4.
    startedAt_ = Time::timeAsDouble() - pausedAt_;
    if (AudioDevice* d = AudioSystem::device(); d && voice_) d->Resume(voice_);
}

void AudioSource::Stop() {
    if (AudioDevice* d = AudioSystem::device(); d && voice_) d->Stop(voice_);
    voice_ = 0;
    state_ = State::Stopped;
    // Only the owner gives up the role, so stopping a short sound leaves the music's claim alone.
    if (StreamOwner().Raw() == this) StreamOwner().Reset();
}

double AudioSource::Elapsed() const { return Time::timeAsDouble() - startedAt_; }

bool AudioSource::isPlaying() const {
    if (state_ != State::Playing || !clip_) return false;
    // The small tolerance absorbs rounding in the clock arithmetic. state_ stays Playing after the
    // clip has run out, so ask this method and not the field.
    if (!loop_ && Elapsed() >= clip_->length() - 1e-9) return false;
    if (AudioDevice* d = AudioSystem::device(); d && voice_ && !d->IsActive(voice_)) return false;
    return true;
}

bool AudioSource::isPaused() const { return state_ == State::Paused; }

double AudioSource::time() const {
    if (!clip_ || state_ == State::Stopped) return 0;
    double e = state_ == State::Paused ? pausedAt_ : Elapsed();
    double len = clip_->length();
    // Also keeps std::fmod from a zero divisor, which would give NaN.
    if (len <= 0) return 0;
    if (loop_) return std::fmod(e, len);
    return std::min(e, len);
}

void AudioSource::ForgetVoices() {
    // Only the handles are dropped; the state stays, so sources play on by the clock.
    for (AudioSource* s : SceneManager::Instance().FindObjectsOfType<AudioSource>(true)) s->voice_ = 0;
}

void AudioSource::RefreshVolumes() {
    AudioDevice* d = AudioSystem::device();
    if (!d) return;
    for (AudioSource* s : SceneManager::Instance().FindObjectsOfType<AudioSource>(true))
        if (s->voice_) d->SetVolume(s->voice_, s->EffectiveVolume());
}

} // namespace platform

