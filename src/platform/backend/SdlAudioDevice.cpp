// The SDL mixer output: short clips decoded whole into chunks, one mixer
// channel per playing sound; streamed clips through the mixer's single
// music stream, decoded as they play.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/PcmStream.h"
#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

constexpr std::uint64_t kMusicSlot = 0xFFFF;

int MixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

class SdlAudioDevice final : public AudioDevice {
public:
    static std::unique_ptr<AudioDevice> Open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            ADV_LOG(Warn) << "audio: no audio subsystem: " << SDL_GetError();
            return nullptr;
        }
        Mix_Init(MIX_INIT_OGG);
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            ADV_LOG(Warn) << "audio: cannot open the device: " << Mix_GetError();
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        auto d = std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice());
        int freq = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&freq, &format, &channels);
        d->streamsFit_ = freq == PcmStream::RATE && format == AUDIO_S16SYS && channels == PcmStream::CHANNELS;
        d->silence_ = Mix_QuickLoad_RAW(d->zeros_.data(), static_cast<Uint32>(d->zeros_.size()));
        d->Grow(16);
        ADV_LOG(Debug) << "audio: device open (" << SDL_GetCurrentAudioDriver() << ")";
        return d;
    }

    ~SdlAudioDevice() override {
        Mix_HaltChannel(-1);
        StopMusic();
        channels_.clear();
        if (silence_) Mix_FreeChunk(silence_);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    Voice Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) override {
        if (!clip || !clip->bytes()) return 0;
        const Voice voice = (++generation_ << 16);
        if (clip->streamed()) return PlayMusic(clip, loop, volume, voice | kMusicSlot);
        auto chunk = ChunkOf(*clip);
        if (!chunk) return 0;
        int ch = FreeChannel();
        Mix_Volume(ch, MixVolume(volume));
        if (Mix_PlayChannel(ch, chunk.get(), loop ? -1 : 0) < 0) {
            ADV_LOG(Warn) << "audio: cannot play " << clip->label() << ": " << Mix_GetError();
            return 0;
        }
        channels_[ch] = {voice | static_cast<Voice>(ch), chunk};
        return channels_[ch].voice;
    }

    Voice PlayStream(const std::shared_ptr<PcmStream>& stream, float volume) override {
        if (!stream || !silence_) return 0;
        if (!streamsFit_) {
            ADV_LOG(Warn) << "audio: the device format does not fit decoded streams";
            return 0;
        }
        const Voice voice = (++generation_ << 16);
        int ch = FreeChannel();
        // A channel playing silence for ever; its effect replaces the
        // silence with the stream's samples, on the mixing thread.
        auto* hook = new std::shared_ptr<PcmStream>(stream);
        if (!Mix_RegisterEffect(ch, &StreamEffect, &StreamDone, hook)) {
            delete hook;
            ADV_LOG(Warn) << "audio: cannot attach a stream: " << Mix_GetError();
            return 0;
        }
        Mix_Volume(ch, MixVolume(volume));
        if (Mix_PlayChannel(ch, silence_, -1) < 0) {
            Mix_UnregisterAllEffects(ch);
            ADV_LOG(Warn) << "audio: cannot play a stream: " << Mix_GetError();
            return 0;
        }
        channels_[ch] = {voice | static_cast<Voice>(ch), nullptr};
        return channels_[ch].voice;
    }

    void SetVolume(Voice v, float volume) override {
        if (IsMusic(v)) Mix_VolumeMusic(MixVolume(volume));
        else if (int ch = Channel(v); ch >= 0) Mix_Volume(ch, MixVolume(volume));
    }
    void Pause(Voice v) override {
        if (IsMusic(v)) Mix_PauseMusic();
        else if (int ch = Channel(v); ch >= 0) Mix_Pause(ch);
    }
    void Resume(Voice v) override {
        if (IsMusic(v)) Mix_ResumeMusic();
        else if (int ch = Channel(v); ch >= 0) Mix_Resume(ch);
    }
    void Stop(Voice v) override {
        if (IsMusic(v)) {
            StopMusic();
        } else if (int ch = Channel(v); ch >= 0) {
            Mix_HaltChannel(ch);
            Mix_UnregisterAllEffects(ch);
            channels_[ch] = {};
        }
    }
    bool IsActive(Voice v) const override {
        if (IsMusic(v)) return Mix_PlayingMusic() || Mix_PausedMusic();
        int ch = Channel(v);
        return ch >= 0 && (Mix_Playing(ch) || Mix_Paused(ch));
    }

private:
    struct ChannelSlot {
        Voice voice = 0;
        std::shared_ptr<Mix_Chunk> chunk;
    };
    struct MusicSlot {
        Voice voice = 0;
        Mix_Music* music = nullptr;
        std::shared_ptr<const std::vector<std::uint8_t>> bytes; // the stream reads from them
    };

    SdlAudioDevice() : zeros_(4096, 0) {}

    static void StreamEffect(int, void* buffer, int len, void* udata) {
        auto& stream = *static_cast<std::shared_ptr<PcmStream>*>(udata);
        stream->Pull(static_cast<std::int16_t*>(buffer), static_cast<std::size_t>(len) / sizeof(std::int16_t));
    }
    static void StreamDone(int, void* udata) { delete static_cast<std::shared_ptr<PcmStream>*>(udata); }

    bool IsMusic(Voice v) const { return v && (v & 0xFFFF) == kMusicSlot && v == music_.voice; }
    int Channel(Voice v) const {
        if (!v || (v & 0xFFFF) == kMusicSlot) return -1;
        std::size_t ch = v & 0xFFFF;
        return ch < channels_.size() && channels_[ch].voice == v ? static_cast<int>(ch) : -1;
    }

    void Grow(int n) {
        Mix_AllocateChannels(n);
        channels_.resize(static_cast<std::size_t>(n));
    }

    int FreeChannel() {
        for (std::size_t i = 0; i < channels_.size(); ++i) {
            int ch = static_cast<int>(i);
            if (!Mix_Playing(ch) && !Mix_Paused(ch)) {
                channels_[i] = {};
                return ch;
            }
        }
        int ch = static_cast<int>(channels_.size());
        if (channels_.size() * 2 < kMusicSlot) Grow(static_cast<int>(channels_.size() * 2));
        return ch < static_cast<int>(channels_.size()) ? ch : 0;
    }

    std::shared_ptr<Mix_Chunk> ChunkOf(AudioClip& clip) {
        if (clip.deviceData) return std::static_pointer_cast<Mix_Chunk>(clip.deviceData);
        const auto& b = *clip.bytes();
        Mix_Chunk* raw = Mix_LoadWAV_RW(SDL_RWFromConstMem(b.data(), static_cast<int>(b.size())), 1);
        if (!raw) {
            ADV_LOG(Warn) << "audio: cannot decode " << clip.label() << ": " << Mix_GetError();
            return nullptr;
        }
        // Freeing after the device closed is safe in the mixer.
        std::shared_ptr<Mix_Chunk> chunk(raw, Mix_FreeChunk);
        clip.deviceData = chunk;
        return chunk;
    }

    Voice PlayMusic(const std::shared_ptr<AudioClip>& clip, bool loop, float volume, Voice voice) {
        StopMusic();
        const auto& b = *clip->bytes();
        Mix_Music* m = Mix_LoadMUS_RW(SDL_RWFromConstMem(b.data(), static_cast<int>(b.size())), 1);
        if (!m) {
            ADV_LOG(Warn) << "audio: cannot open the stream of " << clip->label() << ": " << Mix_GetError();
            return 0;
        }
        Mix_VolumeMusic(MixVolume(volume));
        if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) {
            ADV_LOG(Warn) << "audio: cannot play " << clip->label() << ": " << Mix_GetError();
            Mix_FreeMusic(m);
            return 0;
        }
        music_ = {voice, m, clip->bytes()};
        return voice;
    }

    void StopMusic() {
        if (!music_.music) return;
        Mix_HaltMusic();
        Mix_FreeMusic(music_.music);
        music_ = {};
    }

    std::vector<ChannelSlot> channels_;
    MusicSlot music_;
    std::uint64_t generation_ = 0;
    std::vector<std::uint8_t> zeros_;
    Mix_Chunk* silence_ = nullptr;
    bool streamsFit_ = false;
};

} // namespace

std::unique_ptr<AudioDevice> CreateSdlAudioDevice() { return SdlAudioDevice::Open(); }

} // namespace platform
