/*
 * Plays a movie by the frame clock. Play opens a decoder and starts the sound; each Update adds
 * the frame's time to clock_ and pulls pictures until one is still in the future, which is kept as
 * pending for a later Update. Only the last picture due is converted and shown. Stop, End and a
 * new Play all go through Close, which drops the decoder and voice but leaves frame_, endCount_
 * and the last picture readable.
 */
#include "platform/video/MoviePlayer.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/PcmStream.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Time.h"
#include "platform/video/MovieDecoder.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// A picture due within this much is shown: frame times are floats, and
// some containers round picture times to milliseconds.
constexpr double kEpsilon = 1e-3;
} // namespace

MoviePlayer::MoviePlayer() : audio_(std::make_shared<PcmStream>()) { std::fill_n(volumes_, MAX_TRACKS, 1.0f); }

MoviePlayer::~MoviePlayer() { Close(); }

void MoviePlayer::OnDestroy() { Stop(); }

void MoviePlayer::SetClip(const std::string& resourcePath) {
    if (resourcePath == clip_) return;
    Stop();
    clip_ = resourcePath;
}

float MoviePlayer::GetDirectAudioVolume(int track) const {
    return track >= 0 && track < MAX_TRACKS ? volumes_[track] : 0.0f;
}

void MoviePlayer::SetDirectAudioVolume(int track, float volume) {
    if (track < 0 || track >= MAX_TRACKS) return;
    // NaN is replaced first because std::clamp would pass it through, its comparisons with NaN
    // being false.
    volumes_[track] = std::clamp(std::isnan(volume) ? 0.0f : volume, 0.0f, 1.0f);
    if (track == 0) audio_->SetVolume(volumes_[0]);
}

std::string MoviePlayer::FindFile(const std::string& resourcePath) {
    auto f = Resources::FindFile(resourcePath, {".mp4", ".webm", ".mkv", ".avi", ".mov", ".ogv", ".mpg"});
    return f ? *f : std::string();
}

// With a container count of 100 and frame_ at 100 this gives 101, so a caller comparing the two
// does not stop early.
long long MoviePlayer::frameCount() const {
    if (endCount_ >= 0) return endCount_;
    return std::max(containerCount_, frame_ + 1);
}

void MoviePlayer::Play() {
    if (playing_) return;
    Close();
    // Reset before the checks below, so a clip that fails to open reports frame -1 rather than the
    // last movie's end.
    endCount_ = -1;
    frame_ = -1;
    if (clip_.empty()) {
        ADV_LOG(Warn) << "movie: no clip to play";
        return;
    }
    const std::string file = FindFile(clip_);
    if (file.empty()) {
        ADV_LOG(Warn) << "movie: no file for \"" << clip_ << "\"";
        return;
    }
    std::string why;
    decoder_ = MovieDecoder::Open(file, &why);
    if (!decoder_) {
        ADV_LOG(Warn) << "movie: " << clip_ << ": " << why;
        return;
    }
    width_ = decoder_->width();
    height_ = decoder_->height();
    fps_ = decoder_->fps();
    containerCount_ = decoder_->containerFrameCount();
    // A texture of the same size is kept, so whoever holds it sees the next playback too. A new
    // one starts as transparent black.
    if (!texture_ || texture_->width() != width_ || texture_->height() != height_)
        texture_ = Texture::FromPixels(width_, height_, std::vector<std::uint8_t>(size_t(width_) * height_ * 4, 0));
    audio_->Clear();
    audio_->SetVolume(volumes_[0]);
    if (decoder_->hasAudio()) {
        decoder_->SetAudioSink(audio_);
        heardVolume_ = AudioListener::volume();
        if (AudioDevice* d = AudioSystem::WaitForDevice()) voice_ = d->PlayStream(audio_, heardVolume_);
    }
    playing_ = true;
    clock_ = 0;
    ADV_LOG(Debug) << "movie: " << clip_ << " " << width_ << "x" << height_ << " at " << fps_ << " fps, "
                   << containerCount_ << " frames";
}

void MoviePlayer::Stop() {
    Close();
    playing_ = false;
}

// Leaves playing_ alone: Play sets it only after a successful open, and Stop clears it.
void MoviePlayer::Close() {
    if (AudioDevice* d = AudioSystem::device(); d && voice_) d->Stop(voice_);
    voice_ = 0;
    decoder_.reset();
    if (audio_) audio_->Clear();
    pending_ = false;
    decoderDone_ = false;
    decoded_ = 0;
}

void MoviePlayer::End() {
    if (decoded_ == 0) ADV_LOG(Warn) << "movie: " << clip_ << ": no picture could be decoded";
    // Both copies are taken before Stop, because Close sets decoded_ back to 0.
    endCount_ = decoded_;
    frame_ = decoded_;
    Stop();
}

void MoviePlayer::Update() {
    if (!playing_ || !decoder_) return;
    if (voice_ && AudioListener::volume() != heardVolume_) {
        heardVolume_ = AudioListener::volume();
        if (AudioDevice* d = AudioSystem::device()) d->SetVolume(voice_, heardVolume_);
    }
    clock_ += Time::deltaTime();
    bool shown = false;
    for (;;) {
        if (!pending_ && !decoderDone_) {
            std::string why;
            if (decoder_->NextFrame(&pendingTime_, &why)) {
                pending_ = true;
                // Pictures never go back in time, whatever their stamps say.
                if (decoded_ > 0) pendingTime_ = std::max(pendingTime_, lastTime_);
                ++decoded_;
            } else {
                decoderDone_ = true;
                if (!why.empty()) ADV_LOG(Warn) << "movie: " << clip_ << ": " << why;
            }
        }
        // A late update goes round several times: with pictures every 0.04 s and clock_ at 0.13,
        // those at 0.08 and 0.12 are presented in turn, frame_ rising for each, and the one at
        // 0.16 waits.
        if (!pending_ || pendingTime_ > clock_ + kEpsilon) break;
        pending_ = false;
        decoder_->Present();
        lastTime_ = pendingTime_;
        ++frame_;
        shown = true;
    }
    if (shown) {
        decoder_->PictureRgba(picture_);
        if (texture_) texture_->SetPixels(picture_);
        SceneManager::Instance().Repaint();
        if (onFrame_) onFrame_(picture_, width_, height_);
    }
    // The last picture keeps the screen for one frame time, then it is over.
    if (decoderDone_ && !pending_ && (decoded_ == 0 || clock_ + kEpsilon >= lastTime_ + 1.0 / fps_)) End();
}

} // namespace platform
