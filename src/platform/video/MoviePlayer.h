#pragma once
// A movie player on a scene object: a clip (resource path without
// extension, "Movies/demo01"), play, stop, whether it plays, the current
// frame and the frame count, a volume per audio track, the picture as RGBA.
//
//   auto* p = obj->AddComponent<platform::MoviePlayer>();
//   p->SetClip("Movies/demo01");
//   p->SetDirectAudioVolume(0, 0.5f);
//   p->Play();
//   ... every frame: if (p->frame() >= p->frameCount()) the movie is over
//
// Decoding runs in the component's Update on the frame clock: each frame it
// decodes up to the picture due at the time played so far, converting only
// that one. frame() is the index of the picture shown (-1 before the first);
// once the last decoded picture has been shown for its time the movie ends:
// it stops playing, and frame() and frameCount() both become the number of
// pictures decoded, whatever the container claimed. While it plays,
// frameCount() is the container's count, raised to stay above frame() when
// the container says too few. A clip that cannot be opened or decoded does
// not play; the reason is in the debug log.
//
// The picture also goes into texture(), a texture of the movie's size made
// when playback starts, for a raw image to show; each new picture marks the
// frame as changed for the renderer.
//
// The sound of the first audio track goes through the audio module (heard
// only with a device), at that track's volume times the listener's.
#include "platform/scene/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class MovieDecoder;
class PcmStream;
class Texture;

class MoviePlayer : public Component {
public:
    static constexpr int MAX_TRACKS = 8;

    MoviePlayer();
    ~MoviePlayer() override;

    const std::string& clip() const { return clip_; }
    // A new clip stops the old one.
    void SetClip(const std::string& resourcePath);

    float GetDirectAudioVolume(int track) const;
    // 0..1; tracks outside 0..MAX_TRACKS-1 are ignored.
    void SetDirectAudioVolume(int track, float volume);

    // Opens the clip and starts from its first picture (nothing when it is
    // playing already).
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }

    long long frame() const { return frame_; }
    long long frameCount() const;
    int width() const { return width_; }
    int height() const { return height_; }
    double frameRate() const { return fps_; }

    // The picture shown, straight RGBA, rows top first.
    const std::vector<std::uint8_t>& picture() const { return picture_; }
    // The texture showing the picture; null until the first Play opened a clip.
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // Called with each new picture.
    using FrameCallback = std::function<void(const std::vector<std::uint8_t>& rgba, int width, int height)>;
    void SetFrameCallback(FrameCallback callback) { onFrame_ = std::move(callback); }

    // Seconds of decoded sound waiting for the device (headless: kept up to
    // a limit and dropped).
    const std::shared_ptr<PcmStream>& audioStream() const { return audio_; }

    const char* TypeName() const override { return "MoviePlayer"; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Close();
    void End();
    static std::string FindFile(const std::string& resourcePath);

    std::string clip_;
    float volumes_[MAX_TRACKS];
    std::unique_ptr<MovieDecoder> decoder_;
    std::shared_ptr<PcmStream> audio_;
    std::uint64_t voice_ = 0;
    float heardVolume_ = 1.0f; // the listener's, as last given to the device
    bool playing_ = false;
    double clock_ = 0;
    // The next picture, decoded and not yet due.
    bool pending_ = false;
    double pendingTime_ = 0;
    double lastTime_ = 0;
    bool decoderDone_ = false;
    long long frame_ = -1;
    long long decoded_ = 0;
    long long containerCount_ = 0;
    long long endCount_ = -1; // pictures decoded, once the movie ended
    int width_ = 0, height_ = 0;
    double fps_ = 0;
    std::vector<std::uint8_t> picture_;
    std::shared_ptr<Texture> texture_;
    FrameCallback onFrame_;
};

} // namespace platform
