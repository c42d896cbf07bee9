#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/PcmStream.h"
#include "platform/scene/SceneManager.h"
#include "support/MediaFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using namespace platform;
using testsupport::TempDir;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Instance().Reset();
        ASSERT_TRUE(testsupport::WriteWav(dir / "half.wav", 0.5, 8000, 1));
        ASSERT_TRUE(testsupport::WriteOggVorbis(dir / "long.ogg", AudioClip::STREAM_SECONDS + 1, 8000, 1));
        shortClip = AudioClip::FromFile(dir / "half.wav");
        longClip = AudioClip::FromFile(dir / "long.ogg");
        ASSERT_TRUE(shortClip && longClip);
    }
    void TearDown() override { SceneManager::Instance().Reset(); }
    static void Step(int frames) {
        for (int i = 0; i < frames; ++i) SceneManager::Instance().Frame(1.0f / 60);
    }
    AudioSource* NewSource(const char* name = "s") { return SceneObject::Create(name)->AddComponent<AudioSource>(); }

    TempDir dir;
    std::shared_ptr<AudioClip> shortClip, longClip;
};

TEST_F(AudioSourceTest, HeadlessPlayLastsTheClipOnTheFrameClock) {
    ASSERT_EQ(AudioSystem::device(), nullptr);
    AudioSource* s = NewSource();
    s->Play(); // no clip: nothing
    EXPECT_FALSE(s->isPlaying());
    s->SetClip(shortClip);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    Step(29);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 29 / 60.0, 1e-6);
    Step(1);
    EXPECT_FALSE(s->isPlaying());

    s->SetLoop(true);
    s->Play();
    Step(75);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.25, 1e-6);
    s->SetLoop(false); // ends at the end of the current pass
    Step(14);
    EXPECT_TRUE(s->isPlaying());
    Step(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndPlayResumes) {
    AudioSource* s = NewSource();
    s->SetClip(shortClip);
    s->Play();
    Step(12);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    Step(100);
    EXPECT_NEAR(s->time(), 0.2, 1e-6);
    s->Play(); // resumes
    Step(17);
    EXPECT_TRUE(s->isPlaying());
    Step(1);
    EXPECT_FALSE(s->isPlaying());

    s->Play();
    Step(6);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);
    s->UnPause(); // not paused: nothing
    EXPECT_FALSE(s->isPlaying());
    s->Play(); // from the start
    Step(29);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, ClipVolumeAndStreamTakeOver) {
    AudioSource* a = NewSource("a");
    AudioSource* b = NewSource("b");
    a->SetVolume(1.5f);
    EXPECT_EQ(a->volume(), 1.0f);
    a->SetVolume(-1);
    EXPECT_EQ(a->volume(), 0.0f);

    a->SetClip(longClip);
    a->SetLoop(true);
    a->Play();
    b->SetClip(shortClip);
    b->Play(); // a short clip leaves the stream alone
    EXPECT_TRUE(a->isPlaying());
    b->SetClip(longClip); // a new clip stops the old one
    EXPECT_FALSE(b->isPlaying());
    b->Play();
    EXPECT_TRUE(b->isPlaying());
    EXPECT_FALSE(a->isPlaying()); // one stream at a time

    SceneObject::Destroy(b->gameObject());
    Step(1);
    a->Play();
    EXPECT_TRUE(a->isPlaying());
}

// The real mixer on SDL's dummy driver: no sound card, but the mixing
// thread runs and consumes the sounds in real time.
TEST_F(AudioSourceTest, SdlMixerDevicePlaysChunksAndStreams) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!AudioSystem::OpenDevice()) GTEST_SKIP() << "no SDL audio";
    AudioDevice* d = AudioSystem::device();
    ASSERT_TRUE(d);

    ASSERT_TRUE(testsupport::WriteOggVorbis(dir / "short.ogg", 0.1, 22050, 2));
    auto ogg = AudioClip::FromFile(dir / "short.ogg");
    for (auto clip : {shortClip, ogg}) {
        AudioDevice::Voice v = d->Play(clip, false, 0.5f);
        ASSERT_NE(v, 0u) << clip->label();
        EXPECT_TRUE(d->IsActive(v));
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (d->IsActive(v) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_FALSE(d->IsActive(v)) << clip->label();
        d->Stop(v); // a finished voice: harmless
    }

    AudioSource* s = NewSource();
    s->SetClip(longClip);
    s->SetLoop(true);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    s->Pause();
    EXPECT_TRUE(s->isPaused());
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    AudioListener::SetVolume(0.5f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    AudioListener::SetVolume(1);

    // A pushed stream is pulled by the mixing thread.
    auto stream = std::make_shared<PcmStream>();
    std::vector<std::int16_t> samples(PcmStream::RATE / 5 * PcmStream::CHANNELS, 1000);
    stream->Push(samples.data(), samples.size());
    AudioDevice::Voice sv = d->PlayStream(stream, 1);
    ASSERT_NE(sv, 0u);
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (stream->Buffered() > 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(stream->Buffered(), 0);
    EXPECT_TRUE(d->IsActive(sv)); // goes on, silent, until stopped
    d->Stop(sv);
    EXPECT_FALSE(d->IsActive(sv));

    auto garbage = std::make_shared<std::vector<std::uint8_t>>(*shortClip->bytes());
    std::fill(garbage->begin() + 20, garbage->begin() + 36, 0xEE); // a wrecked format chunk
    auto bad = AudioClip::FromBytes(garbage, "bad");
    if (bad) {
        EXPECT_EQ(d->Play(bad, false, 1), 0u);
    }
    AudioSystem::CloseDevice();
    EXPECT_EQ(AudioSystem::device(), nullptr);
}

// Opened in the background (as the window build does after its first
// frame), the device is not waited for until a sound starts: a sound started
// meanwhile waits for it instead of staying silent, and closing while it is
// still opening leaves no device behind.
TEST_F(AudioSourceTest, ASoundStartedWhileTheDeviceOpensWaitsForIt) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioSystem::OpenDeviceInBackground();
    AudioSystem::OpenDeviceInBackground(); // one opening at a time
    AudioSource* s = NewSource();
    s->SetClip(shortClip);
    s->Play();
    AudioDevice* d = AudioSystem::device();
    if (!d) GTEST_SKIP() << "no SDL audio";
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    AudioSystem::CloseDevice();
    EXPECT_EQ(AudioSystem::device(), nullptr);

    AudioSystem::OpenDeviceInBackground();
    AudioSystem::CloseDevice();
    EXPECT_EQ(AudioSystem::device(), nullptr);
    EXPECT_EQ(AudioSystem::WaitForDevice(), nullptr);
}

} // namespace
