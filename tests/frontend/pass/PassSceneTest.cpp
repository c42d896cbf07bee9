// The scene "Pass" as the title screen enters it: the content check, the
// fade-in before the menu, the lists made once and resumed, and the way
// back to "Top" with or without the title music.
#include "PassFixture.h"

#include "common/dialog/LoadingWindow.h"
#include "common/download/AssetBundleListLoader.h"
#include "common/prefs/PrefKey.h"
#include "common/screen/FadeScriptOverlay.h"
#include "frontend/pass/GalleryImageCtrl.h"
#include "frontend/pass/GalleryListCtrl.h"
#include "frontend/pass/MusicListCtrl.h"
#include "frontend/pass/PassMenuCtrl.h"
#include "frontend/TopScene.h"
#include "frontend/pass/PassScene.h"
#include "frontend/title/TopMenuCtrl.h"
#include "platform/net/Http.h"
#include "support/ContentServerEnv.h"

#include <unistd.h>

namespace passtest {
namespace {

using platform::KeyCode;
using platform::SceneManager;

// Drives the Pass scene through the scene manager one frame at a time, with injected keys, and
// reads back its status, the alpha of its screens, their cursors and the music number. Most tests
// come in through EnterToMenu, which builds on Enter and hands back the scene once its menu takes
// input; tests that look at the time before that call Enter themselves. The stored progress has to
// be written before the scene is entered, as the content check depends on it. Scene manager,
// preferences, content list loader and sound player are shared singletons, so tests and loop
// passes that change them reset what the next pass would trip over.
class PassSceneTest : public PassTest {
protected:
    void SetUp() override {
        PassTest::SetUp();
        // "Top" is only watched for here.
        SceneManager::Instance().Register("Top", [](platform::Scene&) {});
    }
    // Gives an empty string when no scene is active, so a wait on the name can go on polling
    // through a scene change.
    std::string SceneName() {
        auto* s = SceneManager::Instance().activeScene();
        return s ? s->name() : "";
    }
    // Looks the scene up only after one frame has run, and gives null if it is not there. Callers
    // that count frames must include this first one.
    PassScene* Enter() {
        SceneManager::Instance().LoadScene("Pass");
        Frame();
        return SceneManager::Instance().FindObjectOfType<PassScene>(true);
    }
    // Enters and waits until the menu takes input; the frames it took.
    int EnterToMenu(PassScene*& scene) {
        // The caller's pointer is set even when the wait fails. A missing scene or menu and a menu
        // that is still closed after 240 frames both end in -1, so ASSERT_GT(..., 0) catches
        // either.
        scene = Enter();
        if (!scene || !scene->menuCtrl) return -1;
        // Starts at 1 because Enter has already run a frame.
        int n = 1;
        while (n < 240 && !scene->menuCtrl->IsEnabled()) Frame(), ++n;
        return scene->menuCtrl->IsEnabled() ? n : -1;
    }
    // Searches the log, so a line left by an earlier entry would count as well; a test that enters
    // repeatedly has to clear the log before each entry.
    bool ContentChecked() const { return Logged("content check of a.json"); }
};

// The boundary lies between 0 and 1: a missing key, 0 and -3 all skip the check, while 1 and 7 run
// it. The scene has to reach its idle state either way.
TEST_F(PassSceneTest, TheContentCheckRunsOnlyOnceTitleOneHasProgress) {
    struct Case {
        const char* what;
        bool store;
        int value;
        bool checks;
    } cases[] = {
        {"no progress stored", false, 0, false},
        {"progress 0", true, 0, false},
        {"a negative stored value", true, -3, false},
        {"one chapter cleared", true, 1, true},
        {"title cleared", true, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Wiping the store makes the first case a truly missing key and not a stored 0, and keeps
        // one case's value out of the next.
        Common::PlayerPrefsWrapper::DeleteAll();
        if (c.store) Common::PlayerPrefsWrapper::SetInt(Common::PrefKey::TitleKey(1), c.value);
        prefs->ClearLog();
        PassScene* scene = nullptr;
        ASSERT_GT(EnterToMenu(scene), 0);
        EXPECT_EQ(ContentChecked(), c.checks);
        EXPECT_EQ(scene->status, PassScene::IDLE);
    }
}

// With a content address the download dialog brings the device up to date
// first; the menu opens only after it has gone.
TEST_F(PassSceneTest, TheMenuWaitsForTheDownloadDialog) {
    testsupport::ContentServerEnv server;
    ASSERT_TRUE(server.Running());
    // The loader keeps its state beyond a single scene, so it is reset before this test and again
    // at the end; otherwise a list fetched elsewhere could decide the outcome here, or this one
    // could affect later tests.
    Common::AssetBundleListLoader::ResetForTests();
    server.Serve("bg/bg101.bundle", "a content file");
    server.ServeList("{\"files\":[{\"name\":\"bg/bg101.bundle\",\"version\":2,\"type\":1,\"size\":0}]}");
    // Polling HTTP ahead of the update in every frame lets the Frame calls in the loop below carry
    // the requests forward.
    SceneManager::Instance().AddFrameHook(platform::FramePhase::BeforeUpdate, [] { platform::Http::Instance().Poll(); });
    // Any progress of at least 1 will do; without it the content check would not run and no dialog
    // could be expected.
    Common::PlayerPrefsWrapper::SetInt(Common::PrefKey::TitleKey(1), 2);
    PassScene* scene = Enter();
    ASSERT_NE(scene, nullptr);
    bool sawDialog = false;
    // The server answers in real time and not in frames, so each turn also sleeps a millisecond.
    // The limit of 5000 turns gives it at least five seconds before the test gives up.
    for (int i = 0; i < 5000 && !scene->menuCtrl->IsEnabled(); ++i) {
        // These checks run only while the dialog exists, which is why sawDialog is asserted
        // afterwards: without that, a dialog that never appeared would pass unnoticed.
        if (SceneManager::Instance().FindObjectOfType<Common::LoadingWindow>(true)) {
            sawDialog = true;
            EXPECT_EQ(scene->status, PassScene::LOAD);
            EXPECT_EQ(Alpha(scene->menuCtrl.Get()), 0.0f);
        }
        Frame();
        usleep(1000);
    }
    EXPECT_TRUE(sawDialog);
    EXPECT_TRUE(scene->menuCtrl->IsEnabled());
    EXPECT_EQ(SceneManager::Instance().FindObjectOfType<Common::LoadingWindow>(true), nullptr);
    Common::AssetBundleListLoader::ResetForTests();
}

TEST_F(PassSceneTest, TheMenuOpensOnlyAfterTheFadeIn) {
    PassScene* scene = Enter();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->menuCtrl.Get(), nullptr) << "the menu comes with the scene's template";
    ASSERT_NE(scene->fade.Get(), nullptr);
    EXPECT_TRUE(scene->ready) << "nothing waits for the list templates";
    EXPECT_NE(scene->gameObject()->scene()->FindRoot("Frame"), nullptr);
    EXPECT_NE(scene->gameObject()->scene()->FindRoot("FrameUD"), nullptr);
    // The frame run by Enter counts as the first, so the bounds below measure from the entry
    // itself.
    int frames = 1;
    while (frames < 120 && scene->status != PassScene::IDLE) {
        EXPECT_EQ(Alpha(scene->menuCtrl.Get()), 0.0f) << "frame " << frames;
        EXPECT_TRUE(scene->fade->raycastTarget());
        Frame(), ++frames;
    }
    // 0.4 s of fade (24 frames) from the second frame on.
    EXPECT_GE(frames, 24);
    // Four frames of slack above the computed 24 cover the frames in which the status changes
    // hands.
    EXPECT_LE(frames, 28);
    // Compared with "at most zero", so a last fade step that lands slightly below zero passes too.
    EXPECT_LE(scene->fade->color().a, 0.0f);
    EXPECT_FALSE(scene->fade->raycastTarget());
    EXPECT_EQ(scene->menuCtrl->Cursor(), 0);
    EXPECT_EQ(Common::SoundSystemManager::instance().PlayingBgmNo(), -1) << "the scene starts no music";
}

TEST_F(PassSceneTest, EachListIsMadeOnceAndResumedLaterWithTheMenuComingBack) {
    Common::PlayerPrefsWrapper::SetInt(Common::PrefKey::TitleKey(5), 7);
    PassScene* scene = nullptr;
    ASSERT_GT(EnterToMenu(scene), 0);
    PassMenuCtrl* menu = scene->menuCtrl.Get();

    Key(KeyCode::Return);
    // The list pointer stays null until the entry is first chosen, so it is tested before
    // IsEnabled is called on it.
    ASSERT_TRUE(Until([&] { return scene->galleryListCtrl && scene->galleryListCtrl->IsEnabled(); }));
    GalleryListCtrl* gallery = scene->galleryListCtrl.Get();
    EXPECT_EQ(SceneManager::Instance().FindObjectOfType<GalleryListCtrl::GalleryListCtrlLoader>(true), nullptr)
        << "the loader object is gone";
    EXPECT_EQ(gallery->gameObject()->parent(), scene->mainCanvas.Get());
    EXPECT_EQ(gallery->gameObject()->GetSiblingIndex(),
              static_cast<int>(scene->mainCanvas->childCount()) - 1) << "drawn above the menu";
    EXPECT_EQ(Alpha(menu), 0.0f);
    // Moves the gallery cursor to 1 before leaving. A gallery made anew would start elsewhere, so
    // the cursor check after the second visit tells resuming from rebuilding.
    Key(KeyCode::RightArrow);
    Key(KeyCode::Escape);
    ASSERT_TRUE(Until([&] { return menu->IsEnabled(); }));
    EXPECT_EQ(Alpha(gallery), 0.0f);
    EXPECT_EQ(menu->Cursor(), 0);

    Key(KeyCode::Return);
    ASSERT_TRUE(Until([&] { return gallery->IsEnabled(); }));
    EXPECT_EQ(scene->galleryListCtrl.Get(), gallery) << "resumed, not made again";
    EXPECT_EQ(gallery->Cursor(), 1) << "the cursor stayed";
    Key(KeyCode::Escape);
    ASSERT_TRUE(Until([&] { return menu->IsEnabled(); }));

    Key(KeyCode::DownArrow);
    Key(KeyCode::Return);
    ASSERT_TRUE(Until([&] { return scene->musicListCtrl && scene->musicListCtrl->IsEnabled(); }));
    MusicListCtrl* music = scene->musicListCtrl.Get();
    EXPECT_EQ(Common::SoundSystemManager::instance().PlayingBgmNo(), 1) << "the room plays its first entry";
    // One press of Down lands on cursor 2, as checked further down, and that entry plays number 3;
    // the first entry played number 1.
    Key(KeyCode::DownArrow);
    Key(KeyCode::Return);
    EXPECT_EQ(Common::SoundSystemManager::instance().PlayingBgmNo(), 3);
    Key(KeyCode::Escape);
    ASSERT_TRUE(Until([&] { return menu->IsEnabled(); }));
    EXPECT_EQ(menu->Cursor(), 1) << "the resumed menu keeps its cursor";
    EXPECT_EQ(Common::SoundSystemManager::instance().PlayingBgmNo(), 3) << "the music goes on in the menu";
    Key(KeyCode::Return);
    ASSERT_TRUE(Until([&] { return music->IsEnabled(); }));
    EXPECT_EQ(scene->musicListCtrl.Get(), music);
    EXPECT_EQ(music->Cursor(), 2);
    // Counts the lists under the canvas as well, since a second copy could sit there while the
    // scene's pointer still named the first.
    std::vector<GalleryListCtrl*> galleries;
    std::vector<MusicListCtrl*> rooms;
    scene->mainCanvas->GetComponentsInChildren(galleries, true);
    scene->mainCanvas->GetComponentsInChildren(rooms, true);
    EXPECT_EQ(galleries.size(), 1u);
    EXPECT_EQ(rooms.size(), 1u);
}

// Back to "Top": the title music goes on without a break, other music
// fades out over 25 frames.
TEST_F(PassSceneTest, CancellingTheMenuLeavesForTopAfterTheFade) {
    // Number 1 is the title music and must carry on; 2 stands for any other piece and must fade.
    for (int music : {1, 2}) {
        SCOPED_TRACE(music);
        PassScene* scene = nullptr;
        ASSERT_GT(EnterToMenu(scene), 0);
        // Started only now because the scene plays nothing by itself, so the test decides what is
        // playing when the menu is cancelled.
        Common::SoundSystemManager::instance().PlayBGM(music);
        Key(KeyCode::Escape);
        ASSERT_TRUE(Until([&] { return scene->status == PassScene::FIN; }));
        EXPECT_TRUE(scene->fade->raycastTarget());
        EXPECT_EQ(Common::SoundSystemManager::instance().IsFadingOut(), music != 1);
        // Counting begins at FIN, which keeps the menu's own closing time out of the 24 to 30
        // frames allowed for the scene's fade.
        int frames = 0;
        while (frames < 120 && SceneName() != "Top") Frame(), ++frames;
        EXPECT_EQ(SceneName(), "Top");
        EXPECT_GE(frames, 24);
        EXPECT_LE(frames, 30);
        // "Top" steps the sound player from here on; 25 steps end the fade.
        for (int i = 0; i < 25; ++i) Common::SoundSystemManager::instance().Update();
        EXPECT_EQ(Common::SoundSystemManager::instance().PlayingBgmNo(), music == 1 ? 1 : -1);
        // Silence again before the next pass, so that music 1 from this one cannot carry over.
        Common::SoundSystemManager::instance().StopBGM();
    }
}

// From the title menu's bonus entry into the area and back to the title,
// the title music playing throughout.
TEST_F(PassSceneTest, TheTitleMenuLeadsHereAndCancellingLeadsBack) {
    // Replaces the empty "Top" from SetUp with the real scene; with the empty one there would be
    // no TopScene to find.
    GameSetup::RegisterGameScenes();
    ASSERT_TRUE(SceneManager::Instance().LoadScene("Top"));
    Frame();
    auto* top = SceneManager::Instance().FindObjectOfType<TopScene>(true);
    ASSERT_NE(top, nullptr);
    ASSERT_TRUE(Until([&] { return top->status == TopScene::IDLE; }));
    Key(KeyCode::Return);
    ASSERT_TRUE(Until([&] { return top->menuCtrl && top->menuCtrl->IsEnabled(); }));
    // The title menu opens on its first entry, and Up wraps from there to the last one, which
    // leads to the bonus area.
    Key(KeyCode::UpArrow);
    Key(KeyCode::Return);
    ASSERT_TRUE(Until([&] { return SceneName() == "Pass"; }));
    PassScene* scene = SceneManager::Instance().FindObjectOfType<PassScene>(true);
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(Until([&] { return scene->menuCtrl->IsEnabled(); }));
    EXPECT_EQ(Common::SoundSystemManager::instance().PlayingBgmNo(), 1);
    Key(KeyCode::Escape);
    ASSERT_TRUE(Until([&] { return SceneName() == "Top"; }));
    // Looked up afresh, because the pointer taken earlier belongs to the first visit to "Top".
    EXPECT_NE(SceneManager::Instance().FindObjectOfType<TopScene>(true), nullptr);
    EXPECT_EQ(Common::SoundSystemManager::instance().PlayingBgmNo(), 1);
    EXPECT_FALSE(Common::SoundSystemManager::instance().IsFadingOut());
}

// Each picture is taken once its screen reports that it takes input, so none is caught in the
// middle of a fade. The waits are the only assertions; the pictures themselves are not compared.
TEST_F(PassSceneTest, ScreenshotsOfTheBonusArea) {
    Common::PlayerPrefsWrapper::SetInt(Common::PrefKey::GalleryKey(0, 0), 0b10110101101111);
    Common::PlayerPrefsWrapper::SetInt(Common::PrefKey::TitleKey(5), 7);
    PassScene* scene = nullptr;
    ASSERT_GT(EnterToMenu(scene), 0);
    Shot("menu");
    Key(KeyCode::Return);
    ASSERT_TRUE(Until([&] { return scene->galleryListCtrl && scene->galleryListCtrl->IsEnabled(); }));
    Key(KeyCode::RightArrow);
    Frames(20);
    Shot("gallery");
    Key(KeyCode::Return);
    ASSERT_TRUE(Until([&] { return scene->galleryListCtrl->imageCtrl->IsEnabled(); }));
    Shot("viewer");
    // In the viewer Return closes the picture and hands control back to the list, which must be
    // enabled before Escape can leave it.
    Key(KeyCode::Return);
    ASSERT_TRUE(Until([&] { return scene->galleryListCtrl->IsEnabled(); }));
    Key(KeyCode::Escape);
    ASSERT_TRUE(Until([&] { return scene->menuCtrl->IsEnabled(); }));
    Key(KeyCode::DownArrow);
    Key(KeyCode::Return);
    ASSERT_TRUE(Until([&] { return scene->musicListCtrl && scene->musicListCtrl->IsEnabled(); }));
    Key(KeyCode::RightArrow);
    Key(KeyCode::Return);
    Frames(40);
    Shot("music");
}

} // namespace
} // namespace passtest
