/*
 * Plays small generated movies through MoviePlayer and checks pictures, timing, sound and
 * behaviour on damaged files. The fixture points the assets path at a temporary directory, tests
 * write movies there, and stepping the scene by 1/60 s drives the player. The standard movie has
 * 30 pictures at 30 per second, so one picture lasts two steps and a full run takes 60. Warnings
 * from the log are collected in the fixture, so a test can require them or rule them out.
 */
#include "platform/audio/AudioSystem.h"
#include "platform/audio/PcmStream.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneManager.h"
#include "platform/video/MoviePlayer.h"
#include "support/MediaFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

using namespace platform;
using testsupport::MovieParams;
using testsupport::TempDir;

namespace {

// Reads raw bytes without skipping white space. A file that cannot be opened gives an empty
// vector.
std::vector<std::uint8_t> Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void Write(const std::string& path, const std::vector<std::uint8_t>& b) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a player opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<long>(b.size()));
}
// Writes the low byte first, the order AVI headers use: 90 becomes 5A 00 00 00. The caller must
// make sure that four bytes exist from that offset on.
void Put32(std::vector<std::uint8_t>& b, size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

class MoviePlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Instance().Reset();
        // Kept because the path is global and has to be put back for later tests.
        oldAssets_ = Paths::AssetsDir();
        Paths::SetAssetsDir(dir.path());
        std::filesystem::create_directories(dir / "Resources/Movies");
        // The sink holds a pointer to this fixture, so TearDown must remove it before the fixture
        // is gone. The line is copied into a string, as the view may not outlive the call.
        Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level >= LogLevel::Warn) warnings.emplace_back(line);
        });
    }
    void TearDown() override {
        Log::SetSink(nullptr);
        SceneManager::Instance().Reset();
        Paths::SetAssetsDir(oldAssets_);
    }
    std::string Movie(const std::string& name) const { return dir / ("Resources/Movies/" + name); }
    // The clip name is a path below Resources without its extension. The scene holds the new
    // object, so callers do not delete the player.
    MoviePlayer* NewPlayer(const std::string& clip) {
        auto* p = SceneObject::Create("player")->AddComponent<MoviePlayer>();
        p->SetClip(clip);
        return p;
    }
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) SceneManager::Instance().Frame(1.0f / 60);
    }
    // Frames until the player stops, at most limit.
    static int RunToEnd(MoviePlayer* p, int limit = 600) {
        for (int f = 1; f <= limit; ++f) {
            Step();
            if (!p->isPlaying()) return f;
        }
        return -1;
    }
    // The red byte of the upper-left pixel stands for the whole picture, as the test movies use
    // flat greys; -1 means there is no picture yet.
    static int Grey(const MoviePlayer* p) { return p->picture().empty() ? -1 : p->picture()[0]; }

    TempDir dir;
    std::vector<std::string> warnings;

private:
    std::string oldAssets_;
};

TEST_F(MoviePlayerTest, PlaysFrameByFrameOnTheFrameClockAndEndsAtItsLastPicture) {
    ASSERT_TRUE(testsupport::WriteMovie(Movie("clip.avi"), MovieParams{}));
    MoviePlayer* p = NewPlayer("Movies/clip");
    std::vector<int> greys;
    p->SetFrameCallback([&](const std::vector<std::uint8_t>& rgba, int w, int h) {
        ASSERT_EQ(rgba.size(), static_cast<size_t>(w * h * 4));
        // Takes the centre pixel: for 64 x 36 that is row 18, column 32, at four bytes a pixel.
        greys.push_back(rgba[(h / 2 * w + w / 2) * 4]);
    });
    p->SetDirectAudioVolume(0, 0.25f);
    p->Play();
    ASSERT_TRUE(p->isPlaying());
    EXPECT_EQ(p->frameCount(), 30);
    // Playing has begun but no picture has been shown, which is what -1 means.
    EXPECT_EQ(p->frame(), -1);
    EXPECT_EQ(p->width(), 64);
    EXPECT_EQ(p->height(), 36);
    Step();
    EXPECT_EQ(p->frame(), 0);
    Step(9); // 10/60 s: the picture of 5/30 s
    EXPECT_EQ(p->frame(), 5);
    EXPECT_NEAR(Grey(p), testsupport::FrameGrey(5), 6);
    ASSERT_TRUE(p->texture());
    EXPECT_EQ(p->texture()->width(), 64);
    EXPECT_EQ(p->texture()->pixels(), p->picture());
    // The count is taken before the steps, since a new picture has to register as a scene change.
    const auto changes = SceneManager::Instance().changeCount();
    Step(2); // a new picture every other frame marks the frame as changed
    EXPECT_GT(SceneManager::Instance().changeCount(), changes);
    // 1 + 9 + 2 steps came before, so 48 more make 60.
    EXPECT_EQ(RunToEnd(p), 48); // 60 frames in all: the last picture shown for 1/30 s
    // At the end the frame number equals the count, one past the last picture's index of 29.
    EXPECT_EQ(p->frame(), 30);
    EXPECT_EQ(p->frameCount(), 30);
    // Each picture reached the callback once, in order, with none skipped.
    ASSERT_EQ(greys.size(), 30u);
    for (int i = 0; i < 30; ++i) EXPECT_NEAR(greys[i], testsupport::FrameGrey(i), 6) << "picture " << i;
    // The sound went to the audio stream, about one second of it.
    EXPECT_NEAR(static_cast<double>(p->audioStream()->PushedFrames()), 44100, 2000);
    EXPECT_FLOAT_EQ(p->audioStream()->volume(), 0.25f);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(MoviePlayerTest, StopAndPlayAgainStartsOver) {
    ASSERT_TRUE(testsupport::WriteMovie(Movie("clip.mkv"), MovieParams{.container = "matroska"}));
    MoviePlayer* p = NewPlayer("Movies/clip");
    p->Play();
    EXPECT_EQ(p->frameCount(), 30); // estimated from the duration
    Step(20);
    p->Stop();
    EXPECT_FALSE(p->isPlaying());
    // Time that passes while stopped must not move the next run forward.
    Step(5);
    p->Play();
    Step(1);
    EXPECT_EQ(p->frame(), 0);
    EXPECT_NEAR(Grey(p), testsupport::FrameGrey(0), 6);
    // One step was taken after Play, so 59 more complete the 60.
    EXPECT_EQ(RunToEnd(p), 59); // 60 in all, as in the AVI
    EXPECT_EQ(p->frame(), p->frameCount());

    p->SetDirectAudioVolume(0, 3);
    // The volume is limited to 1.
    EXPECT_EQ(p->GetDirectAudioVolume(0), 1.0f);
    p->SetDirectAudioVolume(MoviePlayer::MAX_TRACKS, 0.5f); // no such track
    // Track numbers end below MAX_TRACKS. Setting one beyond that has no effect and reading it
    // gives 0, while a track nobody has touched reads 1.
    EXPECT_EQ(p->GetDirectAudioVolume(MoviePlayer::MAX_TRACKS), 0.0f);
    EXPECT_EQ(p->GetDirectAudioVolume(1), 1.0f);
}

TEST_F(MoviePlayerTest, TheEndIsTheLastDecodedPictureWhateverTheContainerSays) {
    ASSERT_TRUE(testsupport::WriteMovie(Movie("base.avi"), MovieParams{.withAudio = false}));
    const auto base = Read(Movie("base.avi"));
    // The frame totals of the main header (dwTotalFrames) and of the video
    // stream header (dwLength).
    auto findStrh = [&] {
        // A stream header chunk starts with its tag and a four-byte size, so its data begins 8
        // bytes in with the stream type, and the length field lies 32 bytes into that data. The
        // bound keeps both comparisons inside the buffer. A result of 0 can stand for not found,
        // because a real one is at least 40.
        for (size_t i = 0; i + 40 < base.size(); ++i)
            if (std::memcmp(&base[i], "strh", 4) == 0 && std::memcmp(&base[i + 8], "vids", 4) == 0) return i + 8 + 32;
        return size_t{0};
    };
    const size_t strhLength = findStrh();
    ASSERT_NE(strhLength, 0u);
    // One claim is too high and one too low for the 30 pictures really in the file.
    for (std::uint32_t claimed : {90u, 10u}) {
        auto b = base;
        // Offset 48 follows from the AVI layout: 12 bytes of RIFF header, 12 of list header, 8 of
        // chunk header, then 16 into the main header.
        Put32(b, 48, claimed);
        Put32(b, strhLength, claimed);
        const std::string name = "claims" + std::to_string(claimed) + ".avi";
        Write(Movie(name), b);
        MoviePlayer* p = NewPlayer("Movies/claims" + std::to_string(claimed));
        p->Play();
        ASSERT_TRUE(p->isPlaying());
        EXPECT_EQ(p->frameCount(), claimed);
        bool reachedEarly = false;
        for (int f = 0; f < 59 && p->isPlaying(); ++f) {
            Step();
            // While playing, the frame must stay below the count, since equality marks the end.
            // With a claim of 10 the count therefore has to grow once picture 10 is shown.
            if (p->isPlaying() && p->frame() >= p->frameCount()) reachedEarly = true;
        }
        EXPECT_FALSE(reachedEarly) << claimed;
        EXPECT_EQ(RunToEnd(p), 1) << claimed;
        // The claimed total is replaced by the number of pictures decoded.
        EXPECT_EQ(p->frameCount(), 30) << claimed;
        EXPECT_EQ(p->frame(), 30) << claimed;
    }
}

TEST_F(MoviePlayerTest, ClipsThatCannotBeOpenedOrDecodedDoNotPlayAndSayWhy) {
    ASSERT_TRUE(testsupport::WriteMovie(Movie("good.avi"), MovieParams{}));
    const auto good = Read(Movie("good.avi"));
    Write(Movie("noise.avi"), std::vector<std::uint8_t>(5000, 0x5A));
    Write(Movie("empty.mkv"), {});
    struct Case {
        // A missing file, bytes without a movie header, a file of zero length, an empty name and a
        // path that climbs out of the movie folder.
        const char* clip;
    } cases[] = {{"Movies/none"}, {"Movies/noise"}, {"Movies/empty"}, {""}, {"../outside"}};
    for (const auto& c : cases) {
        // Cleared for each case, so a warning from an earlier clip cannot satisfy the check.
        warnings.clear();
        MoviePlayer* p = NewPlayer(c.clip);
        p->Play();
        Step(3);
        EXPECT_FALSE(p->isPlaying()) << c.clip;
        EXPECT_FALSE(warnings.empty()) << c.clip;
        EXPECT_LE(p->frame(), 0) << c.clip;
    }

    // Cut in half: the pictures that are there play, then it ends.
    auto half = good;
    // The headers survive and still promise 30 pictures, but the data runs out sooner. The count
    // must come down to what was decoded.
    half.resize(good.size() / 2);
    Write(Movie("half.avi"), half);
    MoviePlayer* h = NewPlayer("Movies/half");
    h->Play();
    ASSERT_TRUE(h->isPlaying());
    EXPECT_GT(RunToEnd(h), 0);
    EXPECT_GT(h->frameCount(), 0);
    EXPECT_LT(h->frameCount(), 30);
    EXPECT_EQ(h->frame(), h->frameCount());

    // Scrambled data after the headers: no crash, and it ends.
    auto scrambled = good;
    // A fixed seed gives the same damage on each run with the same C library.
    std::srand(7);
    for (size_t i = 2048; i < scrambled.size(); i += 3) scrambled[i] = static_cast<std::uint8_t>(std::rand());
    Write(Movie("scrambled.avi"), scrambled);
    MoviePlayer* s = NewPlayer("Movies/scrambled");
    s->Play();
    // Both outcomes are accepted: the player may refuse the clip at once or play what it can. It
    // must not go on for ever.
    if (s->isPlaying()) {
        EXPECT_GT(RunToEnd(s), 0);
    }
    EXPECT_FALSE(s->isPlaying());
    // Holds only if at least one picture was shown; otherwise the frame is still negative.
    if (s->frame() >= 0) {
        EXPECT_EQ(s->frame(), s->frameCount());
    }
}

TEST_F(MoviePlayerTest, DestroyedWhilePlaying) {
    ASSERT_TRUE(testsupport::WriteMovie(Movie("clip.avi"), MovieParams{}));
    MoviePlayer* p = NewPlayer("Movies/clip");
    p->Play();
    Step(10);
    SceneObject::Destroy(p->gameObject());
    // The frames after the destruction give any work left over from the player a chance to run.
    // The pointer must not be used from here on.
    Step(5);
    EXPECT_EQ(SceneManager::Instance().FindObjectOfType<MoviePlayer>(true), nullptr);
}

// With SDL's dummy audio driver the mixing thread pulls the movie's sound.
TEST_F(MoviePlayerTest, SoundReachesTheDevice) {
    // Has to come before the device is opened, because SDL reads the variable when it starts
    // audio.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // A machine without usable audio skips the test instead of failing it.
    if (!AudioSystem::OpenDevice()) GTEST_SKIP() << "no SDL audio";
    ASSERT_TRUE(testsupport::WriteMovie(Movie("clip.avi"), MovieParams{}));
    MoviePlayer* p = NewPlayer("Movies/clip");
    p->Play();
    Step(30);
    const double buffered = p->audioStream()->Buffered();
    EXPECT_GT(buffered, 0.2);
    // The loop does not step the scene, so the buffer should shrink as the mixing thread takes
    // sound from it. The deadline of five seconds keeps a stalled device from hanging the run; the
    // check after the loop then fails.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (p->audioStream()->Buffered() > buffered - 0.1 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_LE(p->audioStream()->Buffered(), buffered - 0.1);
    p->Stop();
    AudioSystem::CloseDevice();
}

} // namespace
