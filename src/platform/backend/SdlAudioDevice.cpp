// The SDL mixer output: short clips decoded whole into chunks, one mixer
// channel per playing sound; streamed clips through the mixer's single
// music stream, decoded as they play.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/PcmStream.h"
#include "platform/core/Log.h"
#include "platform/core/SharedLibrary.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <string>
#include <vector>

namespace platform {

namespace {

// The low 16 bits of a voice hold its channel's number, or this value for the music stream, so
// channel numbers have to stay below it.
constexpr std::uint64_t kMusicSlot = 0xFFFF;

// The mixer is opened with the device, on the thread that opens it.
#define ADV_MIXER_FUNCTIONS(X)                                                                              \
    X(Mix_, Init) X(Mix_, Quit) X(Mix_, OpenAudio) X(Mix_, CloseAudio) X(Mix_, QuerySpec) X(Mix_, QuickLoad_RAW) \
    X(Mix_, AllocateChannels) X(Mix_, FreeChunk) X(Mix_, FreeMusic) X(Mix_, HaltChannel) X(Mix_, HaltMusic)    \
    X(Mix_, LoadMUS_RW) X(Mix_, LoadWAV_RW) X(Mix_, Pause) X(Mix_, PauseMusic) X(Mix_, Paused)                 \
    X(Mix_, PausedMusic) X(Mix_, PlayChannelTimed) X(Mix_, PlayMusic) X(Mix_, Playing) X(Mix_, PlayingMusic)   \
    X(Mix_, RegisterEffect) X(Mix_, Resume) X(Mix_, ResumeMusic) X(Mix_, UnregisterAllEffects) X(Mix_, Volume) \
    X(Mix_, VolumeMusic)

ADV_LIBRARY_TABLE(MixerTable, Mixer, ADV_SONAME_SDL2_MIXER, ADV_MIXER_FUNCTIONS)

int MixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

// Plays sounds through the mixer and hands out voices that go stale by themselves. A voice is a
// running count shifted up by 16 bits with the channel in the low bits: the fifth sound, on
// channel 3, is 0x50003. Each slot keeps the voice it last started, and a voice that no longer
// matches its slot is ignored, so an old handle can't stop or change a newer sound on the same
// channel. The count starts at 1, which leaves 0 to mean that nothing plays.
class SdlAudioDevice final : public AudioDevice {
public:
    static std::unique_ptr<AudioDevice> Open() {
        if (!Mixer().error.empty()) {
            ADV_LOG(Warn) << "audio: no sound mixer: " << Mixer().error;
            return nullptr;
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            ADV_LOG(Warn) << "audio: no audio subsystem: " << SDL_GetError();
            return nullptr;
        }
        Mixer().Init(MIX_INIT_OGG);
        if (Mixer().OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            ADV_LOG(Warn) << "audio: cannot open the device: " << SDL_GetError();
            // What was set up so far is undone in reverse, as the destructor, which does it
            // otherwise, has no object to run on yet.
            Mixer().Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        auto d = std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice());
        int freq = 0, channels = 0;
        Uint16 format = 0;
        Mixer().QuerySpec(&freq, &format, &channels);
        // Streams write their samples straight into the mixer's buffer with no conversion, so
        // rate, format and channels all have to match what the device was really opened with.
        d->streamsFit_ = freq == PcmStream::RATE && format == AUDIO_S16SYS && channels == PcmStream::CHANNELS;
        // The chunk points into zeros_ without copying it, so that vector must not be resized
        // while the chunk lives.
        d->silence_ = Mixer().QuickLoad_RAW(d->zeros_.data(), static_cast<Uint32>(d->zeros_.size()));
        d->Grow(16);
        ADV_LOG(Debug) << "audio: device open (" << SDL_GetCurrentAudioDriver() << ")";
        return d;
    }

    ~SdlAudioDevice() override {
        // All channels are halted (-1) before their chunks are let go, because the mixing thread
        // reads from them until then. The mixer is closed only after the music and chunks held
        // here are released.
        Mixer().HaltChannel(-1);
        StopMusic();
        channels_.clear();
        if (silence_) Mixer().FreeChunk(silence_);
        Mixer().CloseAudio();
        Mixer().Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    Voice Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume) override {
        if (!clip || !clip->bytes()) return 0;
        const Voice voice = (++generation_ << 16);
        // Streamed clips all share the one music stream, so starting one ends the one before.
        if (clip->streamed()) return PlayMusic(clip, loop, volume, voice | kMusicSlot);
        auto chunk = ChunkOf(*clip);
        if (!chunk) return 0;
        int ch = FreeChannel();
        Mixer().Volume(ch, MixVolume(volume));
        // A loop count of -1 repeats for ever and 0 plays once; the last -1 sets no time limit.
        if (Mixer().PlayChannelTimed(ch, chunk.get(), loop ? -1 : 0, -1) < 0) {
            ADV_LOG(Warn) << "audio: cannot play " << clip->label() << ": " << SDL_GetError();
            return 0;
        }
        // The slot shares the chunk, so it outlives the clip if the clip is dropped while the
        // sound plays.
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
        // Once registered, the effect owns hook, and StreamDone deletes it when the effect is
        // removed. If registering fails that call never comes, so hook is deleted here.
        if (!Mixer().RegisterEffect(ch, &StreamEffect, &StreamDone, hook)) {
            delete hook;
            ADV_LOG(Warn) << "audio: cannot attach a stream: " << SDL_GetError();
            return 0;
        }
        Mixer().Volume(ch, MixVolume(volume));
        if (Mixer().PlayChannelTimed(ch, silence_, -1, -1) < 0) {
            // Removing the effect runs StreamDone, which frees hook; deleting it here as well
            // would free it twice.
            Mixer().UnregisterAllEffects(ch);
            ADV_LOG(Warn) << "audio: cannot play a stream: " << SDL_GetError();
            return 0;
        }
        channels_[ch] = {voice | static_cast<Voice>(ch), nullptr};
        return channels_[ch].voice;
    }

    void SetVolume(Voice v, float volume) override {
        if (IsMusic(v)) Mixer().VolumeMusic(MixVolume(volume));
        else if (int ch = Channel(v); ch >= 0) Mixer().Volume(ch, MixVolume(volume));
    }
    void Pause(Voice v) override {
        if (IsMusic(v)) Mixer().PauseMusic();
        else if (int ch = Channel(v); ch >= 0) Mixer().Pause(ch);
    }
    void Resume(Voice v) override {
        if (IsMusic(v)) Mixer().ResumeMusic();
        else if (int ch = Channel(v); ch >= 0) Mixer().Resume(ch);
    }
    void Stop(Voice v) override {
        if (IsMusic(v)) {
            StopMusic();
        } else if (int ch = Channel(v); ch >= 0) {
            Mixer().HaltChannel(ch);
            Mixer().UnregisterAllEffects(ch);
            // Emptying the slot makes the voice stale at once and gives up its share of the chunk.
            channels_[ch] = {};
        }
    }
    bool IsActive(Voice v) const override {
        // A paused sound still counts as active; one that ended, or whose voice is stale, does
        // not.
        if (IsMusic(v)) return Mixer().PlayingMusic() || Mixer().PausedMusic();
        int ch = Channel(v);
        return ch >= 0 && (Mixer().Playing(ch) || Mixer().Paused(ch));
    }

private:
    struct ChannelSlot {
        Voice voice = 0;
        std::shared_ptr<Mix_Chunk> chunk;
    };
    // music reads from bytes for as long as it is open, so the two are set and dropped together.
    struct MusicSlot {
        Voice voice = 0;
        Mix_Music* music = nullptr;
        std::shared_ptr<const std::vector<std::uint8_t>> bytes; // the stream reads from them
    };

    // 4096 bytes are 1024 frames of two 16-bit samples, as many frames as the buffer Open asks
    // for.
    SdlAudioDevice() : zeros_(4096, 0) {}

    static void StreamEffect(int, void* buffer, int len, void* udata) {
        auto& stream = *static_cast<std::shared_ptr<PcmStream>*>(udata);
        // len counts bytes and Pull is given single samples, both channels counted: 4096 bytes are
        // 2048 samples.
        stream->Pull(static_cast<std::int16_t*>(buffer), static_cast<std::size_t>(len) / sizeof(std::int16_t));
    }
    static void StreamDone(int, void* udata) { delete static_cast<std::shared_ptr<PcmStream>*>(udata); }

    bool IsMusic(Voice v) const { return v && (v & 0xFFFF) == kMusicSlot && v == music_.voice; }
    int Channel(Voice v) const {
        if (!v || (v & 0xFFFF) == kMusicSlot) return -1;
        std::size_t ch = v & 0xFFFF;
        // The index is checked before the slot is read, and the whole voice is compared, so a
        // count from an earlier sound gives -1.
        return ch < channels_.size() && channels_[ch].voice == v ? static_cast<int>(ch) : -1;
    }

    // The mixer's channels and the slots are kept equal in number, since one index serves both.
    void Grow(int n) {
        Mixer().AllocateChannels(n);
        channels_.resize(static_cast<std::size_t>(n));
    }

    // Finds a channel neither playing nor paused, doubling their number when there is none.
    // Doubling from 16 stops at 32768, as 65536 would pass kMusicSlot; with all of those busy,
    // channel 0 is given out again.
    int FreeChannel() {
        for (std::size_t i = 0; i < channels_.size(); ++i) {
            int ch = static_cast<int>(i);
            if (!Mixer().Playing(ch) && !Mixer().Paused(ch)) {
                // A sound that ends by itself leaves its slot filled; its chunk is let go here,
                // when the channel is next used.
                channels_[i] = {};
                return ch;
            }
        }
        // The first channel added by growing has the old count as its number: 16 when growing from
        // 16 to 32.
        int ch = static_cast<int>(channels_.size());
        if (channels_.size() * 2 < kMusicSlot) Grow(static_cast<int>(channels_.size() * 2));
        return ch < static_cast<int>(channels_.size()) ? ch : 0;
    }

    std::shared_ptr<Mix_Chunk> ChunkOf(AudioClip& clip) {
        // A clip is decoded on its first play and keeps the chunk, so later plays share it.
        if (clip.deviceData) return std::static_pointer_cast<Mix_Chunk>(clip.deviceData);
        const auto& b = *clip.bytes();
        // The final 1 has the mixer close the reader itself, also when decoding fails.
        Mix_Chunk* raw = Mixer().LoadWAV_RW(SDL_RWFromConstMem(b.data(), static_cast<int>(b.size())), 1);
        if (!raw) {
            ADV_LOG(Warn) << "audio: cannot decode " << clip.label() << ": " << SDL_GetError();
            return nullptr;
        }
        // Freeing after the device closed is safe in the mixer.
        std::shared_ptr<Mix_Chunk> chunk(raw, Mixer().FreeChunk);
        clip.deviceData = chunk;
        return chunk;
    }

    Voice PlayMusic(const std::shared_ptr<AudioClip>& clip, bool loop, float volume, Voice voice) {
        StopMusic();
        const auto& b = *clip->bytes();
        Mix_Music* m = Mixer().LoadMUS_RW(SDL_RWFromConstMem(b.data(), static_cast<int>(b.size())), 1);
        if (!m) {
            ADV_LOG(Warn) << "audio: cannot open the stream of " << clip->label() << ": " << SDL_GetError();
            return 0;
        }
        Mixer().VolumeMusic(MixVolume(volume));
        // Music counts plays, not repeats: 1 plays it once, where a channel takes 0 for that.
        if (Mixer().PlayMusic(m, loop ? -1 : 1) != 0) {
            ADV_LOG(Warn) << "audio: cannot play " << clip->label() << ": " << SDL_GetError();
            Mixer().FreeMusic(m);
            return 0;
        }
        // Taking a share of the bytes keeps them alive under the open stream even if the clip goes
        // away.
        music_ = {voice, m, clip->bytes()};
        return voice;
    }

    void StopMusic() {
        if (!music_.music) return;
        // Halted and freed before music_ is emptied, since that lets go of the bytes the stream
        // reads.
        Mixer().HaltMusic();
        Mixer().FreeMusic(music_.music);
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
