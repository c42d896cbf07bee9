// The title scene "Top" from its real template, frame by frame: the fade-in
// that ignores presses, the prompt and the standing background, the menu
// opening and its results, the continue path through the save screen, and
// the exits with their music.
#include "adv/screens/chart/TitleSelectCtrl2.h"
#include "adv/screens/saveload/SaveLoadCtrl.h"
#include "adv/stage/RenderTextureSpine.h"
#include "common/global/GlobalData.h"
#include "common/screen/FadeScriptOverlay.h"
#include "common/sound/SoundSystemManager.h"
#include "frontend/GameSetup.h"
#include "frontend/TopScene.h"
#include "frontend/title/TopMenuCtrl.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "support/ScreenSoundTest.h"

#include <gtest/gtest.h>

using platform::KeyCode;
using platform::SceneManager;

namespace {

class TopSceneTest : public testsupport::ScreenSoundTest {
protected:
    void SetUp() override {
        ScreenSoundTest::SetUp();
        GameSetup::RegisterGameScenes();
        // The scenes the title leads to are only watched for here.
        SceneManager::Instance().Register("Adv", [](platform::Scene&) {});
        SceneManager::Instance().Register("Pass", [](platform::Scene&) {});
        Common::GlobalData::Instance().Reset();
        ASSERT_TRUE(SceneManager::Instance().LoadScene("Top"));
        Frame();
        scene = SceneManager::Instance().FindObjectOfType<TopScene>(true);
        ASSERT_TRUE(scene.Get());
    }
    std::string SceneName() {
        auto* s = SceneManager::Instance().activeScene();
        return s ? s->name() : "";
    }
    // Frames until the title takes a press.
    int UntilIdle() {
        int n = 0;
        while (scene->status != TopScene::IDLE && n < 120) {
            Frame();
            ++n;
        }
        return n;
    }
    // Presses a key at the prompt and waits until the menu takes input.
    void OpenMenu() {
        ASSERT_LT(UntilIdle(), 120);
        Key(KeyCode::Return);
        ASSERT_TRUE(Until([this] { return scene->menuCtrl->IsEnabled(); }, 120));
        TakeSounds();
    }
    float BackgroundSpeed() { return scene->animationBack ? scene->animationBack->TimeScale() : -1; }

    platform::WeakPtr<TopScene> scene;
};

TEST_F(TopSceneTest, PressesDuringTheFadeInAreIgnoredAndTheFirstAfterOpensTheMenu) {
    EXPECT_EQ(scene->status, TopScene::INIT);
    Key(KeyCode::Return);
    EXPECT_EQ(scene->status, TopScene::INIT);
    const int n = UntilIdle();
    // The background is made in the background, then the panel fades 0.4 s.
    EXPECT_GE(n, 20);
    EXPECT_LE(n, 40);
    EXPECT_EQ(Common::SoundSystemManager::instance().PlayingBgmNo(), 1);
    EXPECT_FALSE(scene->fade->raycastTarget());
    EXPECT_TRUE(scene->prompt->activeSelf());
    EXPECT_TRUE(scene->termsButton->gameObject()->activeSelf());
    EXPECT_EQ(BackgroundSpeed(), 0) << "stands still under the prompt";
    Shot("title_prompt");
    TakeSounds();

    // Any button, B included.
    Key(KeyCode::Escape);
    EXPECT_EQ(scene->status, TopScene::BUSY);
    EXPECT_EQ(TakeSounds(), std::vector<int>{4});
    EXPECT_FALSE(scene->termsButton->gameObject()->activeSelf());
    EXPECT_FALSE(scene->cacheClearButton->gameObject()->activeSelf());
    // The prompt's closing animation (0.5 s), then the speed-up over 0.4 s
    // together with the menu's fade-in.
    int framesToSpeed = 0;
    while (BackgroundSpeed() == 0 && framesToSpeed < 60) {
        Frame();
        ++framesToSpeed;
    }
    EXPECT_GE(framesToSpeed, 28);
    EXPECT_LE(framesToSpeed, 33);
    Frames(12);
    EXPECT_GT(BackgroundSpeed(), 0.2f);
    EXPECT_LT(BackgroundSpeed(), 1.0f);
    Frames(15);
    EXPECT_FLOAT_EQ(BackgroundSpeed(), 1);
    ASSERT_TRUE(Until([this] { return scene->menuCtrl->IsEnabled(); }, 20));
    Shot("title_menu");
}

TEST_F(TopSceneTest, CancellingTheMenuBringsThePromptBackAndStopsTheBackground) {
    OpenMenu();
    Key(KeyCode::Escape);
    ASSERT_TRUE(Until([this] { return scene->status == TopScene::IDLE; }, 40));
    EXPECT_TRUE(scene->termsButton->gameObject()->activeSelf());
    EXPECT_TRUE(scene->cacheClearButton->gameObject()->activeSelf());
    Frames(25);
    EXPECT_FLOAT_EQ(BackgroundSpeed(), 0);
    // The next press opens the menu again, cursor on New.
    TakeSounds();
    Key(KeyCode::Space);
    EXPECT_EQ(TakeSounds(), std::vector<int>{4});
    ASSERT_TRUE(Until([this] { return scene->menuCtrl->IsEnabled(); }, 120));
    EXPECT_EQ(scene->menuCtrl->Cursor(), 0);
}

TEST_F(TopSceneTest, NewGameStartsTitleOneChapterOneFreshAndFadesTheMusicOut) {
    Common::GlobalData& g = Common::GlobalData::Instance();
    g.SetCurrentTitleNo(3);
    g.SetCurrentChapterNo(5);
    g.SetCurrentDataNo(12);
    OpenMenu();
    Key(KeyCode::Return);
    EXPECT_EQ(scene->status, TopScene::FIN);
    EXPECT_EQ(g.CurrentTitleNo(), 1);
    EXPECT_EQ(g.CurrentChapterNo(), 1);
    EXPECT_EQ(g.CurrentDataNo(), 0);
    EXPECT_TRUE(scene->fade->raycastTarget());
    EXPECT_TRUE(Common::SoundSystemManager::instance().IsFadingOut());
    int n = 0;
    while (SceneName() != "Adv" && n < 60) {
        Frame();
        ++n;
    }
    // 0.4 s of fade, then the load in the background.
    EXPECT_GE(n, 23);
    EXPECT_LE(n, 28);
}

TEST_F(TopSceneTest, TheBonusAreaKeepsTheTitleMusic) {
    OpenMenu();
    Key(KeyCode::UpArrow);
    Key(KeyCode::Return);
    EXPECT_EQ(scene->status, TopScene::FIN);
    EXPECT_FALSE(Common::SoundSystemManager::instance().IsFadingOut());
    ASSERT_TRUE(Until([this] { return SceneName() == "Pass"; }, 60));
    EXPECT_EQ(Common::SoundSystemManager::instance().PlayingBgmNo(), 1);
}

TEST_F(TopSceneTest, ContinueOpensTheLoadScreenAtTheLastSlotAndItsCancelBringsTheMenuBack) {
    Common::GlobalData::Instance().SetCurrentDataNo(7);
    OpenMenu();
    Key(KeyCode::DownArrow);
    Key(KeyCode::Return);
    // The menu fades out first, then the save screen opens in load mode.
    ASSERT_TRUE(Until([this] { return scene->saveLoadCtrl->Mode() == 1 && scene->saveLoadCtrl->IsEnabled(); }, 90));
    Adv::SaveLoadCtrl* screen = scene->saveLoadCtrl.Get();
    EXPECT_EQ(Adv::SaveLoadCtrl::numItemsPerPage * screen->PageNo() + screen->Cursor() + 1, 7);
    Shot("title_continue");
    Key(KeyCode::Escape);
    ASSERT_TRUE(Until([this] { return scene->menuCtrl->IsEnabled(); }, 120));
    EXPECT_EQ(scene->menuCtrl->Cursor(), TopMenuCtrl::ENTRY_CONTINUE) << "the menu comes back as it was";
    EXPECT_EQ(scene->status, TopScene::BUSY);
    EXPECT_FALSE(scene->termsButton->gameObject()->activeSelf()) << "no prompt: the menu is back";
}

TEST_F(TopSceneTest, TheChartOpensOnTheCurrentChapterIsMadeOnceAndItsCancelBringsTheMenuBack) {
    Common::GlobalData::Instance().SetCurrentTitleNo(1);
    Common::GlobalData::Instance().SetCurrentChapterNo(2);
    OpenMenu();
    Key(KeyCode::DownArrow);
    Key(KeyCode::DownArrow);
    Key(KeyCode::Return);
    ASSERT_TRUE(Until([this] { return scene->titleSelectCtrl && scene->titleSelectCtrl->IsEnabled(); }, 120));
    Adv::TitleSelectCtrl2* chart = scene->titleSelectCtrl.Get();
    EXPECT_EQ(chart->CurTabNo(), 0);
    Shot("title_chart");
    Key(KeyCode::Escape);
    ASSERT_TRUE(Until([this] { return scene->menuCtrl->IsEnabled(); }, 120));
    EXPECT_EQ(scene->menuCtrl->Cursor(), TopMenuCtrl::ENTRY_CHART);
    // The second opening restarts the same chart.
    Key(KeyCode::Return);
    ASSERT_TRUE(Until([this] { return scene->titleSelectCtrl->IsEnabled(); }, 120));
    EXPECT_EQ(scene->titleSelectCtrl.Get(), chart);
    EXPECT_EQ(SceneManager::Instance().FindObjectsOfType<Adv::TitleSelectCtrl2>(true).size(), 1u);
}

TEST_F(TopSceneTest, TheTermsButtonActsOnlyAtThePromptAndTheTitleWaitsForTheWindow) {
    scene->TermsDisp();
    EXPECT_EQ(scene->status, TopScene::INIT) << "not while fading in";
    UntilIdle();
    scene->TermsDisp();
    EXPECT_EQ(scene->status, TopScene::BUSY);
    Frames(30);
    Key(KeyCode::Escape);
    ASSERT_TRUE(Until([this] { return scene->status == TopScene::IDLE; }, 60));
    EXPECT_FALSE(scene->menuCtrl->IsEnabled()) << "B closed the window, not opened the menu";

    // The cache-clear dialog the same way; its Cancel (B) brings the prompt back.
    scene->CacheClear();
    EXPECT_EQ(scene->status, TopScene::BUSY);
    Frames(30);
    Shot("title_cache_clear");
    Key(KeyCode::Escape);
    ASSERT_TRUE(Until([this] { return scene->status == TopScene::IDLE; }, 60));
}

} // namespace
