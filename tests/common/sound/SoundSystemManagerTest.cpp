/*
 * Drives the sound manager singleton with real clips and real audio sources in a scene. The
 * playback tests call StartUp to store volume settings and hand over five channels, play sounds by
 * number, then read the result from the sources, the manager and the list of requested paths.
 * Frames moves time on: a scene frame first, then the manager's Update, which steps fades.
 * Manager, resources, scene and preferences are shared state, so they are reset around each test.
 * The last test leaves playback aside and parks scene objects by name.
 */
#include "common/prefs/PlayerPrefsWrapper.h"
#include "common/resources/ManagedResources.h"
#include "common/sound/DataOnLoad.h"
#include "common/sound/SoundSystemManager.h"
#include "common/sound/TrialDataOnLoad.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneManager.h"
#include "support/MediaFixtures.h"
#include "support/PrefsTestEnv.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace Common;
using platform::AudioClip;
using platform::AudioSource;
using platform::SceneObject;

namespace {

// Built-in resources from a table: every sound path gets the test's clip.
class SoundBackend : public ResourceBackend {
public:
    // The list of loads belongs to the fixture and is only pointed to, so it has to outlive the
    // backend; the clips are shared.
    explicit SoundBackend(std::vector<std::string>* loads, std::map<std::string, std::shared_ptr<AudioClip>> clips)
        : loads_(loads), clips_(std::move(clips)) {}
    // Notes the path before looking it up, so failed loads count too. A key matches only at the
    // start of the path: "Sound/SE/SE03" gets the clip of "Sound/SE/", and a path with no matching
    // key gets null.
    std::shared_ptr<platform::Asset> LoadBuiltIn(const std::string& path, std::type_index) override {
        loads_->push_back(path);
        for (auto& [prefix, clip] : clips_)
            if (path.rfind(prefix, 0) == 0) return clip;
        return nullptr;
    }
    // Background loads and content files yield nothing, which leaves LoadBuiltIn as the only
    // source of clips.
    std::unique_ptr<PendingAsset> LoadBuiltInAsync(const std::string&, std::type_index) override { return nullptr; }
    std::unique_ptr<ContentFile> OpenContentFile(const std::string&) override { return nullptr; }
    std::unique_ptr<PendingContentFile> OpenContentFileAsync(const std::string&) override { return nullptr; }

private:
    std::vector<std::string>* loads_;
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;
};

// The members are public because the tests take pointers to them, as in &SoundTest::se_; C++
// refuses that form for protected members of a base class.
class SoundTest : public ::testing::Test {
public:
    void SetUp() override {
        PlayerPrefsWrapper::ResetForTests();
        platform::SceneManager::Instance().Reset();
        ASSERT_TRUE(testsupport::WriteWav(media / "music.wav", 2.0, 8000, 1));
        ASSERT_TRUE(testsupport::WriteOggVorbis(media / "se.ogg", 0.25, 8000, 1));
        music = AudioClip::FromFile(media / "music.wav");
        effect = AudioClip::FromFile(media / "se.ogg");
        ASSERT_TRUE(music && effect);
        // The reset comes before SetBackend so that it cannot undo the backend just set.
        ManagedResources::ResetForTests();
        ManagedResources::SetBackend(std::make_unique<SoundBackend>(
            &loads, std::map<std::string, std::shared_ptr<AudioClip>>{
                        {"Sound/BGM/", music}, {"Sound/SE/", effect}, {"Sound/VOICE/", effect}}));
        s().ResetForTests();
    }
    // Goes from the user to the used: the manager is reset while its channels still exist, and the
    // scene that holds them goes later.
    void TearDown() override {
        s().ResetForTests();
        ManagedResources::ResetForTests();
        platform::SceneManager::Instance().Reset();
        PlayerPrefsWrapper::ResetForTests();
    }
    static SoundSystemManager& s() { return SoundSystemManager::instance(); }

    // The start-up scene's hand-over, with the volume settings given.
    void StartUp(int bgm = 5, int se = 5, int systemSe = 5, int voice = 5, int systemVoice = 5) {
        // The settings are stored before the hand-over, so the manager finds them when it gets its
        // channels. They run from 0 to 10: 7 becomes a source volume of 0.7.
        PlayerPrefsWrapper::SetInt("bgm", bgm);
        PlayerPrefsWrapper::SetInt("se", se);
        PlayerPrefsWrapper::SetInt("system_se", systemSe);
        PlayerPrefsWrapper::SetInt("voice", voice);
        PlayerPrefsWrapper::SetInt("system_voice", systemVoice);
        auto* root = SceneObject::Create("Sound");
        root->DontDestroyOnLoad();
        for (AudioSource** c : {&bgm_, &se_, &seSystem_, &voice_, &voiceSystem_})
            *c = SceneObject::Create("channel", root)->AddComponent<AudioSource>();
        s().SetSoundObject(bgm_, se_, seSystem_, voice_, voiceSystem_);
        // From here the list holds only what the test itself causes to load.
        loads.clear();
    }
    // The scene frame comes first, so Update already sees a clip that ended in it. With withUpdate
    // false the sources play on while the manager stands still.
    static void Frames(int n, bool withUpdate = true) {
        for (int i = 0; i < n; ++i) {
            platform::SceneManager::Instance().Frame(1.0f / 60);
            if (withUpdate) s().Update();
        }
    }

    testsupport::PrefsTestEnv prefs;
    testsupport::TempDir media;
    std::shared_ptr<AudioClip> music, effect;
    std::vector<std::string> loads;
    // Filled by StartUp and owned by the scene, so they are stale after a scene reset until
    // StartUp runs again.
    AudioSource *bgm_ = nullptr, *se_ = nullptr, *seSystem_ = nullptr, *voice_ = nullptr, *voiceSystem_ = nullptr;
};

TEST_F(SoundTest, TablesAndVolumesFromTheSettings) {
    StartUp(7, 0, 10, 3, 4);
    EXPECT_FLOAT_EQ(s().VolumeBGM(), 7);
    EXPECT_FLOAT_EQ(bgm_->volume(), 0.7f);
    EXPECT_FLOAT_EQ(se_->volume(), 0);
    EXPECT_FLOAT_EQ(seSystem_->volume(), 1);
    EXPECT_FLOAT_EQ(voice_->volume(), 0.3f);
    EXPECT_FLOAT_EQ(voiceSystem_->volume(), 0.4f);
    s().SetVolumeSE(12); // out of the scale: clamped
    EXPECT_FLOAT_EQ(s().VolumeSE(), 10);

    // The type picks the channel for effects and voices: 0 is the system channel, 1 the game
    // channel. The rows sit on both sides of each change, such as effects 3 and 4 or voices 35 and
    // 36.
    struct Row {
        const std::vector<SoundData>& table;
        int no;
        const char* path;
        bool loop;
        int type;
    } rows[] = {
        {s().BgmList(), 0, "", false, 0},          {s().BgmList(), 1, "Sound/BGM/BGM01", true, 1},
        {s().BgmList(), 30, "Sound/BGM/BGM30", true, 1}, {s().SeList(), 0, "", false, 0},
        {s().SeList(), 3, "Sound/SE/SE03", false, 0},  {s().SeList(), 4, "Sound/SE/SE04", false, 1},
        {s().SeList(), 50, "Sound/SE/SE50", false, 1}, {s().VoiceList(), 35, "Sound/VOICE/VOICE035", false, 1},
        {s().VoiceList(), 36, "Sound/VOICE/VOICE036", false, 0}, {s().VoiceList(), 113, "Sound/VOICE/VOICE113", false, 0},
        {s().VoiceList(), 125, "Sound/VOICE/VOICE125", false, 1}, {s().VoiceList(), 126, "Sound/VOICE/VOICE126", false, 0},
        {s().VoiceList(), 140, "Sound/VOICE/VOICE140", false, 0},
    };
    // Sizes include entry 0, so the last valid numbers are 30, 50 and 140.
    EXPECT_EQ(s().BgmList().size(), 31u);
    EXPECT_EQ(s().SeList().size(), 51u);
    EXPECT_EQ(s().VoiceList().size(), 141u);
    for (const auto& r : rows) {
        const SoundData& d = r.table[static_cast<size_t>(r.no)];
        EXPECT_EQ(d.fileName, r.path) << r.no;
        EXPECT_EQ(d.isLoop, r.loop) << r.path;
        EXPECT_EQ(d.type, r.type) << r.path;
    }
}

TEST_F(SoundTest, MusicByNumber) {
    StartUp();
    s().PlayBGM(5);
    EXPECT_EQ(loads, (std::vector<std::string>{"Sound/BGM/BGM05"}));
    EXPECT_TRUE(bgm_->isPlaying());
    EXPECT_TRUE(bgm_->loop());
    Frames(10);
    // A volume the settings would not give: starting the track again would put it back to 0.5.
    bgm_->SetVolume(0.2f);
    s().PlayBGM(5); // goes on: no restart, no volume change
    EXPECT_EQ(loads.size(), 1u);
    EXPECT_NEAR(bgm_->time(), 10 / 60.0, 1e-6);
    EXPECT_FLOAT_EQ(bgm_->volume(), 0.2f);

    s().StopBGM();
    EXPECT_EQ(s().PlayingBgmNo(), -1);
    EXPECT_FALSE(bgm_->isPlaying());
    // StopBGM has set the number to -1, so the same 5 now counts as new music and starts at the
    // volume from the settings.
    s().PlayBGM(5);
    EXPECT_TRUE(bgm_->isPlaying());
    EXPECT_FLOAT_EQ(bgm_->volume(), 0.5f);

    s().SetVolumeBGM(0); // silent music still plays
    s().PlayBGM(6);
    EXPECT_TRUE(bgm_->isPlaying());
    EXPECT_EQ(s().PlayingBgmNo(), 6);

    s().PlayBGM(31); // outside the table: ignored
    s().PlayBGM(-2);
    EXPECT_EQ(s().PlayingBgmNo(), 6);
    // Number 0 is a valid entry with an empty path, so it is recorded as 0, unlike the -1 of
    // stopped music.
    s().PlayBGM(0); // the empty entry: silence
    EXPECT_EQ(s().PlayingBgmNo(), 0);
    EXPECT_FALSE(bgm_->isPlaying());
}

TEST_F(SoundTest, FadeOutCountsUpdateSteps) {
    // After step n the volume is 1 - n / frames, and the music stops on the first step beyond
    // frames. For 2.5 that gives 0.6, 0.2, then the stop on step 3; for 25 the volume is 0 on step
    // 25 and the stop comes on 26. Below 1 no fade starts.
    struct Case {
        float frames;
        int stopsOnStep; // 0: never starts
    } cases[] = {{25, 26}, {1, 2}, {0.5f, 0}, {0, 0}, {-3, 0}, {2.5f, 3}};
    for (const auto& c : cases) {
        s().ResetForTests();
        StartUp(10);
        s().PlayBGM(2);
        s().FadeOutBGM(c.frames);
        EXPECT_EQ(s().IsFadingOut(), c.stopsOnStep != 0) << c.frames;
        if (c.stopsOnStep == 0) continue;
        for (int step = 1; step < c.stopsOnStep; ++step) {
            Frames(1);
            EXPECT_NEAR(bgm_->volume(), std::max(0.0f, 1 - step / c.frames), 1e-5) << c.frames << " step " << step;
            EXPECT_TRUE(bgm_->isPlaying());
        }
        Frames(1);
        EXPECT_FALSE(bgm_->isPlaying()) << c.frames;
        EXPECT_EQ(s().PlayingBgmNo(), -1);
        // The stop also restores the volume, so the next music does not start silent.
        EXPECT_FLOAT_EQ(bgm_->volume(), 1);
        EXPECT_FALSE(s().IsFadingOut());
    }
    // Without the per-frame step nothing fades.
    s().PlayBGM(3);
    s().FadeOutBGM(5);
    Frames(30, false);
    EXPECT_TRUE(bgm_->isPlaying());
    EXPECT_FLOAT_EQ(bgm_->volume(), 1);
}

TEST_F(SoundTest, PlayingMusicDuringAFade) {
    StartUp(8);
    // Another number: the fade is off and the new music plays at full volume.
    s().PlayBGM(1);
    s().FadeOutBGM(25);
    // 16 more steps would end this fade and stop the music, so the 30 frames after PlayBGM would
    // expose one still running.
    Frames(10);
    s().PlayBGM(2);
    Frames(30);
    EXPECT_TRUE(bgm_->isPlaying());
    EXPECT_EQ(s().PlayingBgmNo(), 2);
    EXPECT_FLOAT_EQ(bgm_->volume(), 0.8f);

    // The same number: the music asked for keeps playing, at full volume.
    s().FadeOutBGM(25);
    Frames(10);
    // Music 2 has played 40 frames here, about 0.67 s. Kept going it reaches 70 frames, 1.17 s,
    // short of the loop at 2 s; restarted it would show only 0.5 s.
    const double at = bgm_->time();
    s().PlayBGM(2);
    EXPECT_FALSE(s().IsFadingOut());
    EXPECT_FLOAT_EQ(bgm_->volume(), 0.8f);
    Frames(30);
    EXPECT_TRUE(bgm_->isPlaying());
    EXPECT_EQ(s().PlayingBgmNo(), 2);
    EXPECT_GT(bgm_->time(), at); // not restarted

    // StopBGM leaves a running fade alone; it ends and stops nothing new.
    s().FadeOutBGM(5);
    s().StopBGM();
    EXPECT_TRUE(s().IsFadingOut());
    Frames(6);
    EXPECT_FALSE(s().IsFadingOut());
}

TEST_F(SoundTest, EffectsAndVoicesOnTheirChannels) {
    struct Case {
        bool voice;
        int no;
        int gameVolume, systemVolume;
        // A pointer to member, since StartUp makes new sources for each case and a plain pointer
        // in the table would be stale.
        AudioSource* SoundTest::*channel; // null member: nothing sounds
        float volume;
    } cases[] = {
        {false, 10, 0, 6, nullptr, 0},                   // "se" at 0: not even loaded
        {false, 1, 0, 6, &SoundTest::seSystem_, 0.6f},   // decide on the system channel
        {false, 3, 4, 0, nullptr, 0},                    // "system_se" at 0
        {false, 4, 4, 6, &SoundTest::se_, 0.4f},
        {true, 36, 3, 9, &SoundTest::voiceSystem_, 0.9f},
        {true, 37, 3, 9, &SoundTest::voice_, 0.3f},
        {true, 126, 3, 9, &SoundTest::voiceSystem_, 0.9f},
        {true, 125, 0, 9, nullptr, 0},
        {true, 141, 3, 9, nullptr, 0},                   // outside the table
        {false, -1, 3, 9, nullptr, 0},
    };
    for (const auto& c : cases) {
        s().ResetForTests();
        platform::SceneManager::Instance().Reset();
        if (c.voice) StartUp(5, 5, 5, c.gameVolume, c.systemVolume);
        else StartUp(5, c.gameVolume, c.systemVolume, 5, 5);
        if (c.voice) s().PlayVoice(c.no);
        else s().PlaySE(c.no);
        const std::string what = (c.voice ? "voice " : "se ") + std::to_string(c.no);
        for (AudioSource* SoundTest::*ch : {&SoundTest::se_, &SoundTest::seSystem_, &SoundTest::voice_,
                                            &SoundTest::voiceSystem_}) {
            // Checks all four channels, so a sound on the wrong one fails as well; with a null
            // channel each of them must be quiet.
            EXPECT_EQ((this->*ch)->isPlaying(), ch == c.channel) << what;
            if (ch == c.channel) {
                EXPECT_FLOAT_EQ((this->*ch)->volume(), c.volume) << what;
            }
        }
        EXPECT_EQ(loads.size(), c.channel ? 1u : 0u) << what;
        EXPECT_EQ(c.voice ? s().IsVoicePlaying() : s().IsSEPlaying(), c.channel != nullptr) << what;
    }
    // A new effect cuts off the one on its channel only; StopSE stops both.
    s().ResetForTests();
    platform::SceneManager::Instance().Reset();
    StartUp();
    s().PlaySE(1);
    s().PlaySE(5);
    // 5 frames are 0.083 s of a 0.25 s clip, so both effects still sound when number 6 replaces
    // number 5.
    Frames(5);
    s().PlaySE(6);
    EXPECT_TRUE(seSystem_->isPlaying());
    EXPECT_NEAR(se_->time(), 0, 1e-9);
    s().StopSE();
    EXPECT_FALSE(s().IsSEPlaying());
    s().PlayVoice(36);
    s().PlayVoice(1);
    s().StopVoice();
    EXPECT_FALSE(s().IsVoicePlaying());
}

TEST_F(SoundTest, EndCallbackWaitsForTheNextGameEffect) {
    StartUp();
    int called = 0;
    // Setting the callback puts it on standby, a game effect arms it, and it fires once when both
    // effect channels are quiet. After that it is idle, so the later effect 20 calls nothing.
    s().SetSeDelegate([&] { ++called; });
    EXPECT_EQ(s().seStatus(), SoundSystemManager::CallbackStatus::STANDBY);
    s().PlaySE(2); // a system effect does not arm it
    Frames(30);
    EXPECT_EQ(called, 0);
    s().PlaySE(20);
    EXPECT_EQ(s().seStatus(), SoundSystemManager::CallbackStatus::PLAYING);
    s().PlaySE(1); // both channels must be quiet
    // 14 frames are 0.233 s, just short of the clip's 0.25 s.
    Frames(14);
    EXPECT_EQ(called, 0);
    Frames(1); // 0.25 s: both ended in this frame
    EXPECT_EQ(called, 1);
    EXPECT_EQ(s().seStatus(), SoundSystemManager::CallbackStatus::IDLE);
    s().PlaySE(20);
    Frames(30);
    EXPECT_EQ(called, 1);

    int voices = 0;
    s().SetVoiceDelegate([&] { ++voices; });
    s().PlayVoice(40);
    Frames(15);
    EXPECT_EQ(voices, 1);
}

TEST_F(SoundTest, Switches) {
    StartUp();
    s().PlayBGM(4);
    s().PlaySE(9);
    s().PlaySE(1);
    s().PlayVoice(50);
    s().PlayVoice(36);
    // 0.1 s into clips of 0.25 s, so a channel found silent below was stopped by the switch and
    // did not run out. The master switch spares the system channels.
    Frames(6);
    s().SetSoundSwitch(false);
    EXPECT_FALSE(bgm_->isPlaying());
    EXPECT_FALSE(se_->isPlaying());
    EXPECT_FALSE(voice_->isPlaying());
    EXPECT_TRUE(seSystem_->isPlaying());
    EXPECT_TRUE(voiceSystem_->isPlaying());
    s().PlayBGM(7); // recorded, silent
    EXPECT_EQ(s().PlayingBgmNo(), 7);
    EXPECT_FALSE(bgm_->isPlaying());
    s().PlaySE(1);
    // Cleared so that the list shows what switching on loads: the music recorded while silent,
    // played from its start.
    loads.clear();
    s().SetSoundSwitch(false); // same value: nothing
    s().SetSoundSwitch(true);
    EXPECT_EQ(loads, (std::vector<std::string>{"Sound/BGM/BGM07"}));
    EXPECT_TRUE(bgm_->isPlaying());
    EXPECT_NEAR(bgm_->time(), 0, 1e-9);

    s().SetSoundSwitchBGM(false);
    EXPECT_FALSE(bgm_->isPlaying());
    s().SetSoundSwitchBGM(true);
    EXPECT_TRUE(bgm_->isPlaying());
    s().SetSoundSwitch(false);
    s().SetSoundSwitchBGM(false);
    s().SetSoundSwitchBGM(true); // master off: stays silent
    EXPECT_FALSE(bgm_->isPlaying());
    s().SetSoundSwitch(true);

    s().PlaySE(1);
    // Unlike the master switch, this one also silences the system channel, where effect 1 plays.
    // The voice switch does the same to voice 36.
    s().SetSoundSwitchSE(false);
    EXPECT_FALSE(s().IsSEPlaying());
    s().PlaySE(1);
    EXPECT_FALSE(s().IsSEPlaying());
    s().PlayVoice(36);
    s().SetSoundSwitchVoice(false);
    EXPECT_FALSE(s().IsVoicePlaying());
}

TEST_F(SoundTest, MissingClipLeavesTheChannelSilentAndGoneChannelsAreSafe) {
    // With an empty table each load returns null, yet the music number is still recorded.
    ManagedResources::SetBackend(std::make_unique<SoundBackend>(&loads, std::map<std::string, std::shared_ptr<AudioClip>>{}));
    StartUp();
    s().PlayBGM(3);
    EXPECT_EQ(s().PlayingBgmNo(), 3);
    EXPECT_FALSE(bgm_->isPlaying());
    EXPECT_EQ(bgm_->clip(), nullptr);

    // The channels' objects destroyed: every operation is a no-op.
    DataOnLoad::SetBgmObj(bgm_);
    DataOnLoad::SetSeObj(se_);
    DataOnLoad::SetAudioListener(SceneObject::Create("ear")->AddComponent<platform::AudioListener>());
    DataOnLoad::DestroyAll();
    // bgm_ and se_ point to destroyed objects from here on, so the checks ask DataOnLoad and the
    // manager instead.
    EXPECT_EQ(DataOnLoad::BgmObj(), nullptr);
    EXPECT_EQ(DataOnLoad::AudioListener(), nullptr);
    Frames(1);
    s().PlayBGM(4);
    s().PlaySE(10);
    s().FadeOutBGM(2);
    Frames(4);
    EXPECT_FALSE(s().IsSEPlaying());
}

TEST_F(SoundTest, CompanionTitleObjectsParkAndRevive) {
    auto* a = SceneObject::Create("MainThreadDispatcher");
    auto* parent = SceneObject::Create("holder");
    auto* b = SceneObject::Create("FrontFadeUI(Clone)", parent);
    SceneObject::Create("AssetBundleManager")->SetActive(false); // inactive: not found
    TrialDataOnLoad::RestartAll(); // nothing remembered yet
    TrialDataOnLoad::StopAll();
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(TrialDataOnLoad::objects.size(), 2u);
    // One of the two remembered objects is gone when RestartAll runs; it has to pass over that one
    // and still revive the other.
    SceneObject::Destroy(a);
    Frames(1, false);
    TrialDataOnLoad::RestartAll();
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(TrialDataOnLoad::objNames[0], "SingletonClassesQUB");
    // The list is static and TearDown does not empty it, so entries would carry over into later
    // tests.
    TrialDataOnLoad::objects.clear();
}

} // namespace
