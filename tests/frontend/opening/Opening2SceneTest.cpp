// The opening-movie scene with the built-in movie: its sound at the music
// setting, presses during the fade-in, the movie played to its end, the
// skip that fades before it stops the player, and a movie that is missing.
#include "common/prefs/PlayerPrefsWrapper.h"
#include "frontend/GameSetup.h"
#include "frontend/opening/Opening2Scene.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/video/MoviePlayer.h"
#include "support/ScreenSoundTest.h"

#include <gtest/gtest.h>

using platform::KeyCode;
using platform::SceneManager;

namespace {

// Plays the opening-movie scene frame by frame and follows its status: INIT during the fade-in,
// IDLE while the movie runs, then FIN at its natural end or BUSY and BUSY2 after a skip. Every
// path must finish in "Top", which is registered here as an empty scene. Each test calls Load()
// first, because that fills the scene pointer the checks use.
class Opening2SceneTest : public testsupport::ScreenSoundTest {
protected:
    void SetUp() override {
        ScreenSoundTest::SetUp();
        GameSetup::RegisterGameScenes();
        SceneManager::Instance().Register("Top", [](platform::Scene&) {});
    }
    // May be called again within a test: it loads a fresh scene and points scene at the new
    // object, which can be found only after one frame.
    void Load() {
        ASSERT_TRUE(SceneManager::Instance().LoadScene("Opening2"));
        Frame();
        scene = SceneManager::Instance().FindObjectOfType<Opening2Scene>(true);
        ASSERT_TRUE(scene.Get());
    }
    std::string SceneName() {
        auto* s = SceneManager::Instance().activeScene();
        return s ? s->name() : "";
    }
    // A weak pointer, because the scene manager owns the object and this must not keep it alive.
    platform::WeakPtr<Opening2Scene> scene;
};

TEST_F(Opening2SceneTest, TheSoundFollowsTheMusicSettingAtTheStart) {
    Load();
    EXPECT_FLOAT_EQ(scene->videoPlayer2->GetDirectAudioVolume(0), 0.5f) << "no setting: 5 of 10";
    // The setting is stored before the second load because the volume is taken as the scene
    // starts: 8 of 10 gives 0.8.
    Common::PlayerPrefsWrapper::SetInt("bgm", 8);
    Load();
    EXPECT_FLOAT_EQ(scene->videoPlayer2->GetDirectAudioVolume(0), 0.8f);
}

TEST_F(Opening2SceneTest, PlaysAfterTheFadeInToItsEndAndThenLoadsTheTitle) {
    Load();
    Key(KeyCode::Return); // during the fade-in: nothing
    EXPECT_EQ(scene->status, Opening2Scene::INIT);
    ASSERT_TRUE(Until([this] { return scene->status == Opening2Scene::IDLE; }, 40));
    EXPECT_TRUE(scene->videoPlayer2->isPlaying());
    Frames(30);
    Shot("opening_movie");
    ASSERT_TRUE(Until([this] { return scene->status == Opening2Scene::FIN; }, 240));
    EXPECT_FALSE(scene->videoPlayer2->isPlaying());
    int n = 0;
    while (SceneName() != "Top" && n < 60) {
        Frame();
        ++n;
    }
    // About 0.4 seconds, or 24 frames, between the movie's end and the title.
    EXPECT_GE(n, 23);
    EXPECT_LE(n, 27);
}

TEST_F(Opening2SceneTest, ASkipFadesToBlackBeforeTheMovieStopsAndTheTitleFollowsTheStop) {
    Load();
    ASSERT_TRUE(Until([this] { return scene->status == Opening2Scene::IDLE; }, 40));
    Frames(10);
    Key(KeyCode::Return);
    EXPECT_EQ(scene->status, Opening2Scene::BUSY);
    Frames(20);
    EXPECT_TRUE(scene->videoPlayer2->isPlaying()) << "still playing while the screen darkens";
    // BUSY2 can pass quickly, so having reached the title already counts as well.
    ASSERT_TRUE(Until([this] { return scene->status == Opening2Scene::BUSY2 || SceneName() == "Top"; }, 10));
    ASSERT_TRUE(Until([this] { return SceneName() == "Top"; }, 5));
}

TEST_F(Opening2SceneTest, AMissingMovieGoesStraightOnToTheTitle) {
    Load();
    // The clip is swapped during the fade-in, before the movie would start playing.
    scene->videoPlayer2->SetClip("Movies/none");
    ASSERT_TRUE(Until([this] { return SceneName() == "Top"; }, 90));
    EXPECT_TRUE(Logged("does not play"));
}

} // namespace
