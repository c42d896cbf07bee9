/*
 * Checks that audio lengths are read correctly from file headers, and that clips choose streaming
 * and file format by the right rules. The tests write real WAV and Ogg Vorbis files into a
 * temporary directory, and some then damage the bytes in memory before parsing them. The last test
 * loads through Resources, which needs the assets directory set and the loader registered first,
 * and puts the shared directory and cache back at the end.
 */
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioFileInfo.h"
#include "platform/core/Paths.h"
#include "platform/resources/Resources.h"
#include "support/MediaFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

using namespace platform;
using testsupport::TempDir;

namespace {

std::vector<std::uint8_t> Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An empty result means the data was refused; the reason is dropped, as the tests only ask whether
// it parsed.
std::optional<AudioFileInfo> Parse(const std::vector<std::uint8_t>& b) {
    std::string why;
    return AudioFileInfo::Parse(b.data(), b.size(), &why);
}

TEST(AudioFileInfoTest, LengthsOfRealFilesFromTheirHeaders) {
    TempDir dir;
    struct Case {
        const char* name;
        double seconds;
        int rate, channels;
        bool ogg;
    } cases[] = {
        {"a.wav", 0.5, 22050, 1, false},
        {"b.wav", 1.25, 44100, 2, false},
        {"c.ogg", 0.5, 22050, 1, true},
        {"d.ogg", 2.0, 44100, 2, true},
        {"e.ogg", 0.01, 8000, 1, true}, // a single short page
    };
    for (const auto& c : cases) {
        std::string path = dir / c.name;
        ASSERT_TRUE(c.ogg ? testsupport::WriteOggVorbis(path, c.seconds, c.rate, c.channels)
                          : testsupport::WriteWav(path, c.seconds, c.rate, c.channels))
            << c.name;
        auto info = Parse(Read(path));
        ASSERT_TRUE(info) << c.name;
        EXPECT_EQ(info->format, c.ogg ? AudioFileInfo::Format::OggVorbis : AudioFileInfo::Format::Wav);
        EXPECT_EQ(info->sampleRate, c.rate) << c.name;
        EXPECT_EQ(info->channels, c.channels) << c.name;
        // The length may be off by one sample at most.
        EXPECT_NEAR(info->seconds, c.seconds, 1.0 / c.rate) << c.name;
    }
}

TEST(AudioFileInfoTest, DamagedFilesAreRefusedOrKeepWhatTheyHold) {
    TempDir dir;
    ASSERT_TRUE(testsupport::WriteWav(dir / "a.wav", 1.0, 8000, 1));
    ASSERT_TRUE(testsupport::WriteOggVorbis(dir / "a.ogg", 1.0, 8000, 1));
    auto wav = Read(dir / "a.wav");
    auto ogg = Read(dir / "a.ogg");

    auto half = wav;
    // The header takes 44 bytes. At 8000 Hz, mono, 16 bits, a second is 16000 bytes, so the 8000
    // left are half a second although the header still claims a whole one.
    half.resize(44 + 8000); // a truncated data chunk: the bytes there are
    ASSERT_TRUE(Parse(half));
    EXPECT_NEAR(Parse(half)->seconds, 0.5, 1e-6);

    auto noData = wav;
    // Also cuts off the 8-byte header of the data chunk, leaving only the RIFF header and the
    // format chunk.
    noData.resize(44 - 8);
    EXPECT_FALSE(Parse(noData));
    auto badFormat = wav;
    badFormat[22] = 0; // no channels
    EXPECT_FALSE(Parse(badFormat));
    auto hugeChunk = wav;
    // Bytes 16 to 19 are the format chunk's size. At 0xFFFFFFFF, adding it to an offset in 32 bits
    // would wrap round and seem to fit.
    hugeChunk[16] = 0xFF, hugeChunk[17] = 0xFF, hugeChunk[18] = 0xFF, hugeChunk[19] = 0xFF;
    EXPECT_FALSE(Parse(hugeChunk)); // the format chunk claims the whole file and more

    auto notVorbis = ogg;
    // An Ogg page header is 27 bytes, followed by as many segment sizes as byte 26 says. The
    // packet starts after those with its type byte, so this overwrites the "v" of "vorbis".
    notVorbis[28 + ogg[26]] = 'x';
    EXPECT_FALSE(Parse(notVorbis));
    auto onlyHeaders = ogg;
    onlyHeaders.resize(60); // the first page only, whose position is 0
    // Both outcomes are accepted, a refusal or a length of zero, but not a made-up length.
    auto shortOgg = Parse(onlyHeaders);
    EXPECT_TRUE(!shortOgg || shortOgg->seconds == 0);
    auto cut = ogg;
    // The length comes from the position stored in the last complete page, so losing the final one
    // gives a shorter clip, not a failure.
    cut.resize(ogg.size() - 10); // the last page is incomplete: an earlier one counts
    auto cutInfo = Parse(cut);
    ASSERT_TRUE(cutInfo);
    EXPECT_LT(cutInfo->seconds, 1.0);
    EXPECT_FALSE(Parse({}));
    EXPECT_FALSE(Parse({'O', 'g', 'g', 'S'}));
    EXPECT_FALSE(Parse(std::vector<std::uint8_t>(100, 'x')));
}

TEST(AudioClipTest, StreamsOnlyMusicLengthClips) {
    TempDir dir;
    ASSERT_TRUE(testsupport::WriteWav(dir / "short.wav", 0.2, 8000, 1));
    // One second over the limit; the low rate and single channel keep the file small.
    ASSERT_TRUE(testsupport::WriteOggVorbis(dir / "long.ogg", AudioClip::STREAM_SECONDS + 1, 8000, 1));
    auto s = AudioClip::FromFile(dir / "short.wav");
    auto l = AudioClip::FromFile(dir / "long.ogg");
    ASSERT_TRUE(s && l);
    EXPECT_FALSE(s->streamed());
    EXPECT_TRUE(l->streamed());
    EXPECT_FALSE(AudioClip::FromFile(dir / "missing.wav"));
}

TEST(AudioClipTest, LoadsThroughTheResourcesOggFirst) {
    TempDir dir;
    // The assets directory is process-wide, so the old one is kept to be put back below.
    const std::string old = Paths::AssetsDir();
    Paths::SetAssetsDir(dir.path());
    std::filesystem::create_directories(dir / "Resources/Sound/SE");
    ASSERT_TRUE(testsupport::WriteWav(dir / "Resources/Sound/SE/SE01.wav", 0.3, 8000, 1));
    // SE02 exists in both formats with different content, so the format of the loaded clip tells
    // which file was chosen.
    ASSERT_TRUE(testsupport::WriteOggVorbis(dir / "Resources/Sound/SE/SE02.ogg", 0.2, 8000, 1));
    ASSERT_TRUE(testsupport::WriteWav(dir / "Resources/Sound/SE/SE02.wav", 0.9, 8000, 1));
    AudioClip::RegisterLoader();
    // Clips cached under the same names from another directory would otherwise be returned instead
    // of these files.
    Resources::ClearCache();
    auto a = Resources::Load<AudioClip>("Sound/SE/SE01");
    auto b = Resources::Load<AudioClip>("Sound/SE/SE02");
    ASSERT_TRUE(a && b);
    EXPECT_NEAR(a->length(), 0.3, 1e-3);
    EXPECT_EQ(b->info().format, AudioFileInfo::Format::OggVorbis);
    EXPECT_FALSE(Resources::Load<AudioClip>("Sound/SE/SE03"));
    // Cleared again so that later tests don't get clips from the temporary directory.
    Resources::ClearCache();
    Paths::SetAssetsDir(old);
}

} // namespace
