// The start-up scene and the adventure scene on a stepped headless frame
// loop, with the game's real registrations and templates.
#include "adv/engine/AdvGame.h"
#include "adv/stage/AdvGraphics.h"
#include "adv/stage/MsgCtrl.h"
#include "asm/Assembler.h"
#include "common/dialog/LoadingView.h"
#include "common/global/GlobalData.h"
#include "common/input/CustomInput.h"
#include "common/input/CustomInputModule.h"
#include "common/screen/FadeScriptOverlay.h"
#include "common/sound/DataOnLoad.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "frontend/AdvScene.h"
#include "frontend/GameSetup.h"
#include "frontend/InitScene.h"
#include "platform/core/Paths.h"
#include "platform/input/Input.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "support/HeadlessGraphics.h"
#include "support/PrefsTestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

using platform::SceneManager;

// Steps the start-up and adventure scenes one frame of 1/60 second at a time and checks their
// state after known numbers of frames. A test loads a scene by name and calls Frame() before it
// looks up the scene's objects with Find(). The fixture points the assets folder at the empty
// preferences folder, so chapters have no files unless a test writes them. HandOverTest does that
// with a small assembled script, then plays from chapter to chapter and back to the title.
// GlobalData carries title, chapter and save slot between scenes, so tests set it before
// LoadScene.
class ScenesTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::HeadlessGraphics::Setup();
        prefs = std::make_unique<testsupport::PrefsTestEnv>();
        GameSetup::RegisterGameTypes();
        GameSetup::RegisterGameScenes();
        // "Top" is only watched for here.
        SceneManager::Instance().Register("Top", [](platform::Scene&) {});
        oldAssets = platform::Paths::StreamingAssetsDir();
        // Adventure files are looked up below this folder, which lasts only as long as the
        // preferences environment; TearDown puts the old path back before releasing it.
        platform::Paths::SetStreamingAssetsDir(prefs->Dir());
        // GlobalData is one shared instance, so a position set by an earlier test would otherwise
        // decide which chapter starts here.
        Common::GlobalData::Instance().Reset();
    }
    void TearDown() override {
        platform::Paths::SetStreamingAssetsDir(oldAssets);
        platform::Input::Reset();
        testsupport::HeadlessGraphics::Teardown();
        prefs.reset();
    }
    // Input's frame begins before the scenes step. Tap() and Key() inject their event between the
    // two calls, so the scenes see it in that same step.
    void Frame() {
        platform::Input::BeginFrame();
        SceneManager::Instance().Frame(1.0f / 60);
    }
    // A press and release of the mouse button, one frame each.
    void Tap() {
        platform::Input::BeginFrame();
        platform::Input::InjectMouseButton(0, true);
        SceneManager::Instance().Frame(1.0f / 60);
        platform::Input::BeginFrame();
        platform::Input::InjectMouseButton(0, false);
        SceneManager::Instance().Frame(1.0f / 60);
    }
    std::string SceneName() {
        auto* s = SceneManager::Instance().activeScene();
        return s ? s->name() : "";
    }
    // Frames until the named scene is shown; the count, or -1.
    int FramesUntilScene(const std::string& name, int limit) {
        // Steps first and checks afterwards, so the smallest result is 1, even when the named
        // scene is already showing.
        for (int n = 1; n <= limit; ++n) {
            Frame();
            if (SceneName() == name) return n;
        }
        return -1;
    }
    // The result is a plain pointer that keeps nothing alive, so look the object up again after a
    // scene change.
    template <class T>
    T* Find() {
        return SceneManager::Instance().FindObjectOfType<T>(true);
    }

    // Held by pointer so that SetUp and TearDown choose when the environment starts and ends.
    std::unique_ptr<testsupport::PrefsTestEnv> prefs;
    std::string oldAssets;
};

TEST_F(ScenesTest, StartUpShowsEachPictureThreeSecondsThenFadesToTop) {
    Common::LoadingView* busy = Common::LoadingView::Instance();
    ASSERT_NE(busy, nullptr);
    // Shown beforehand, so that the check after the first frame proves the scene itself hides it.
    busy->SetVisible(true);
    SceneManager::Instance().LoadScene("Init");
    Frame();
    InitScene* scene = Find<InitScene>();
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(busy->Visible()) << "hidden as the scene starts";
    ASSERT_NE(scene->bgImage.Get(), nullptr);
    ASSERT_NE(scene->bgImage->sprite(), nullptr) << "the scene's own picture";
    // The audio objects outlive the scene and are registered.
    ASSERT_NE(Common::DataOnLoad::BgmObj(), nullptr);
    EXPECT_EQ(Common::DataOnLoad::BgmObj()->gameObject()->scene(), SceneManager::Instance().persistentScene());

    // Three seconds at 60 frames each make 180. The limit of 400 ends the loop if the state never
    // changes, and the count then fails the check.
    int frames = 0;
    while (scene->status != InitScene::CHANGE && frames < 400) Frame(), ++frames;
    EXPECT_NEAR(frames, 180, 3) << "three seconds from the panel clearing";
    const auto firstSprite = scene->bgImage->sprite();
    frames = 0;
    while (scene->status == InitScene::CHANGE && frames < 100) Frame(), ++frames;
    // A third of a second is 60 / 3 = 20 frames.
    EXPECT_NEAR(frames, 20, 2) << "a cross-fade of about a third of a second";
    EXPECT_EQ(scene->bg, 2);
    EXPECT_NE(scene->bgImage->sprite(), firstSprite) << "the notice Init/fiction";
    EXPECT_EQ(scene->bgImage->color().a, 1.0f);
    // Counting restarts once the cross-fade is over, so the fade must not eat into the notice's
    // 180 frames.
    frames = 0;
    while (scene->status != InitScene::FIN && frames < 400) Frame(), ++frames;
    EXPECT_NEAR(frames, 180, 3) << "the notice gets its full three seconds";
    EXPECT_TRUE(scene->fade->raycastTarget());
    // The busy overlay comes at once with the exit, its spinner 0.7 s later.
    EXPECT_TRUE(busy->Visible());
    ASSERT_NE(busy->image.Get(), nullptr);
    EXPECT_FALSE(busy->image->gameObject()->activeSelf());
    const int toTop = FramesUntilScene("Top", 120);
    // At 60 frames a second, 24 to 30 frames are 0.4 to 0.5 seconds from the exit to the title.
    EXPECT_GE(toTop, 24);
    EXPECT_LE(toTop, 30);
    EXPECT_TRUE(busy->Visible()) << "kept through the title's load";
    // The count goes on from the exit rather than from the title's arrival, so the spinner's 0.7
    // seconds come to 0.7 * 60 = 42 frames across the scene change.
    frames = toTop;
    while (!busy->image->gameObject()->activeSelf() && frames < 120) Frame(), ++frames;
    EXPECT_NEAR(frames, 42, 2) << "the spinner after 0.7 s";
}

TEST_F(ScenesTest, TheFirstFrameDrawnIsTheStartUpPictureNotABlackScreen) {
    SceneManager::Instance().LoadScene("Init");
    Frame();
    platform::SceneRenderer::Instance().Render();
    int w = 0, h = 0;
    // ReadOutput also fills in w and h, which the brightness count below needs as its area.
    const std::vector<uint8_t> first = testsupport::HeadlessGraphics::ReadOutput(w, h);
    testsupport::HeadlessGraphics::Snapshot();
    EXPECT_GT(testsupport::HeadlessGraphics::CountBright(0, 0, w, h, 100), 1000) << "the picture is drawn";
    // The panel's own first step, a frame later, changes nothing.
    Frame();
    // Forces a full drawing, so the comparison is between two pictures really drawn and not with
    // one kept because nothing had changed.
    platform::SceneRenderer::Instance().ForceRedraw();
    platform::SceneRenderer::Instance().Render();
    EXPECT_TRUE(testsupport::HeadlessGraphics::ReadOutput(w, h) == first);
}

TEST_F(ScenesTest, TapSkipsAPictureButNotTheCrossFadeAndKeepsTheTint) {
    SceneManager::Instance().LoadScene("Init");
    Frame();
    InitScene* scene = Find<InitScene>();
    ASSERT_NE(scene, nullptr);
    while (scene->status != InitScene::IDLE) Frame();
    // Green and blue are set away from 1, so a cross-fade that wrote a plain white colour instead
    // of changing only the alpha would be caught.
    scene->bgImage->SetColor({1.0f, 0.5f, 0.25f, 1.0f});
    Frame();
    Tap();
    EXPECT_EQ(scene->status, InitScene::CHANGE);
    // The tap takes two frames, about 0.03 seconds, so a counter restarted by the tap is still
    // well below 0.1.
    EXPECT_LT(scene->counter, 0.1f);
    // The cross-fade lasts about 20 frames, so this second tap falls near its start.
    Tap();
    EXPECT_EQ(scene->status, InitScene::CHANGE) << "a tap during the cross-fade does nothing";
    // Only green and blue are compared here, because the alpha is still moving; the whole colour
    // is compared once the fade is over.
    const platform::Color mid = scene->bgImage->color();
    EXPECT_EQ(mid.g, 0.5f);
    EXPECT_EQ(mid.b, 0.25f);
    while (scene->status == InitScene::CHANGE) Frame();
    EXPECT_EQ(scene->bgImage->color(), (platform::Color{1.0f, 0.5f, 0.25f, 1.0f}));
}

TEST_F(ScenesTest, NewGameCreatesTheEngineInTheFirstFrameWithoutAContentCheck) {
    // The title screen shows the busy overlay as it starts loading "Adv".
    Common::LoadingView* busy = Common::LoadingView::Instance();
    ASSERT_NE(busy, nullptr);
    busy->SetVisible(true);
    SceneManager::Instance().LoadScene("Adv");
    Frame();
    AdvScene* scene = Find<AdvScene>();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->status, AdvScene::AdvStatus::IDLE);
    EXPECT_FALSE(scene->eventSystem->activeSelf());
    ASSERT_NE(scene->fade.Get(), nullptr);
    EXPECT_EQ(scene->fade->color().a, 1.0f) << "opaque until the engine exists";
    // The first step only readies the scene, with its input off and its panel opaque; the engine
    // appears in this second one.
    Frame();
    ASSERT_NE(scene->Player.Get(), nullptr);
    EXPECT_EQ(scene->Player->gameObject()->parent(), scene->gameObject());
    EXPECT_NE(scene->Player->Graphics(), nullptr) << "the stage came with the engine's template";
    // The panel is clear from this frame on: the stage is set up already,
    // so the buttons that the set-up hides are not drawn in between.
    auto* stage = Find<Adv::AdvGraphics>();
    ASSERT_NE(stage, nullptr);
    ASSERT_NE(stage->sysMenuButton.Get(), nullptr);
    EXPECT_FALSE(stage->sysMenuButton->activeSelf());
    EXPECT_EQ(scene->fade->color().a, 0.0f);
    // A clear panel that still took hits would swallow every tap meant for the stage.
    EXPECT_FALSE(scene->fade->raycastTarget());
    EXPECT_FALSE(busy->Visible()) << "the busy overlay went with the engine's arrival";
}

TEST_F(ScenesTest, OtherChaptersCheckTheContentFirstAndAnEndCodeLeavesAfterTheFade) {
    // Any position other than title 1, chapter 1 would do to leave the new-game path; it has to be
    // in place before the scene loads.
    Common::GlobalData::Instance().SetCurrentTitleNo(2);
    Common::GlobalData::Instance().SetCurrentChapterNo(3);
    SceneManager::Instance().LoadScene("Adv");
    Frame();
    AdvScene* scene = Find<AdvScene>();
    ASSERT_NE(scene, nullptr);
    // With no content address the check completes at once.
    EXPECT_EQ(scene->status, AdvScene::AdvStatus::IDLE);
    EXPECT_FALSE(scene->eventSystem->activeSelf());
    ASSERT_NE(scene->eventSystem->GetComponent<Common::CustomInputModule>(), nullptr);
    // Compares addresses: the module must use the CustomInput on its own object, not merely one of
    // the same type.
    EXPECT_EQ(&scene->eventSystem->GetComponent<Common::CustomInputModule>()->input(),
              scene->eventSystem->GetComponent<Common::CustomInput>())
        << "the scene's dispatcher reads through its own input source";
    Frame();
    ASSERT_NE(scene->Player.Get(), nullptr);
    // No chapter files: the engine ends the chapter with code 0.
    for (int i = 0; i < 3 && scene->status != AdvScene::AdvStatus::FIN; ++i) Frame();
    ASSERT_EQ(scene->status, AdvScene::AdvStatus::FIN);
    EXPECT_TRUE(scene->fade->raycastTarget()) << "the panel blocks input until the scene changes";
    const int toTop = FramesUntilScene("Top", 120);
    EXPECT_GE(toTop, 24);
    EXPECT_LE(toTop, 30);
    EXPECT_EQ(Common::GlobalData::Instance().CurrentTitleNo(), 2) << "end code 0 keeps the position";
}

// Chapter 1 stores F20 and SF5, passes save tag 10 (the automatic save in
// slot 1), shows a page, then changes F20 and stores SF6 before it ends;
// chapter 2 has no script, so the story's hand-over to it fails.
class HandOverTest : public ScenesTest {
protected:
    void SetUp() override {
        // The base set-up comes first, because the script is written below the folder that prefs
        // provides.
        ScenesTest::SetUp();
        Adv::Assembler as;
        // Each PUSH supplies the value for the SET after it: 42 ends up in uflag[20] and 9 in
        // sflag[5]. The label given to save tag 10 makes a resumed game start at the page. The
        // values 77 and 66 are stored only after the page, so finding either one in a game waiting
        // there shows that the flags came from the chapter's end.
        const std::vector<uint8_t> script = as.AssembleOrThrow(R"(
            PUSH 42
            SET 0, 20
            PUSH 9
            SET 1, 5
            SAVETAG 10
        page:
            TEXT "二ページ目"
            PF
            PUSH 77
            SET 0, 20
            PUSH 66
            SET 1, 6
            END
        .savetag 10, page
        )");
        const std::filesystem::path bin = std::filesystem::path(prefs->Dir()) / "Adv" / "Bin";
        std::filesystem::create_directories(bin);
        Write(bin / "01-01.bin", script);
        // The character table comes from the same assembler and is taken after assembly, so it
        // holds the characters the script's text uses.
        Write(bin / "moji.tbl", as.Characters().Bytes());
    }
    static void Write(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
        std::ofstream out(p, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void Key(platform::KeyCode k) {
        platform::Input::BeginFrame();
        platform::Input::InjectKey(k, true);
        SceneManager::Instance().Frame(1.0f / 60);
        platform::Input::BeginFrame();
        platform::Input::InjectKey(k, false);
        SceneManager::Instance().Frame(1.0f / 60);
    }
    // Looks the scene up anew on each turn, since a load replaces it, and tests initialized before
    // reading the phase. It checks before stepping, so an engine already at the page is returned
    // at once; after the limit the result is null.
    Adv::AdvGame* EngineAtPage(int limit = 200) {
        for (int n = 0; n < limit; ++n) {
            AdvScene* scene = Find<AdvScene>();
            Adv::AdvGame* g = scene ? scene->Player.Get() : nullptr;
            if (g && g->initialized && g->gamePhase == Adv::AdvGame::PHASE_PFWAIT) return g;
            Frame();
        }
        return nullptr;
    }
    // A new game through chapter 1's end and the failed start of chapter 2,
    // back at the title.
    void PlayToTheFailedStart() {
        SceneManager::Instance().LoadScene("Adv");
        ASSERT_NE(EngineAtPage(), nullptr);
        Frames(60);
        Key(platform::KeyCode::Return);
        ASSERT_NE(FramesUntilScene("Adv", 200), -1) << "chapter 1 cleared: on to chapter 2";
        ASSERT_EQ(Common::GlobalData::Instance().CurrentChapterNo(), 2);
        ASSERT_NE(FramesUntilScene("Top", 300), -1) << "chapter 2 cannot start: back to the title";
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
};

TEST_F(HandOverTest, ContinueAfterAFailedChapterStartResumesTheChosenSave) {
    PlayToTheFailedStart();
    Common::GlobalData& g = Common::GlobalData::Instance();
    EXPECT_FALSE(g.ToNextChapter()) << "the failed start used up the hand-over";

    // Continue with slot 1, as the title's load screen hands it over.
    int title = 0, chapter = 0;
    std::string place, date;
    // Both numbers start at 0, so the 1s checked below must have been read from the slot.
    Adv::AdvGame::GetSnapshotInfo(1, title, chapter, place, date);
    ASSERT_EQ(title, 1);
    ASSERT_EQ(chapter, 1);
    // Slot 1 asks for the saved game; the chart start in the next test passes 0 for a fresh
    // chapter.
    g.SetCurrentDataNo(1);
    g.SetCurrentTitleNo(title);
    g.SetCurrentChapterNo(chapter);
    SceneManager::Instance().LoadScene("Adv");
    // The title was showing before this load, so the engine found here belongs to the new scene
    // and not to the earlier play.
    Adv::AdvGame* game = EngineAtPage();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->ChapterNo, 1);
    EXPECT_EQ(game->uflag[20], 42) << "the saved flags, not a fresh chapter's";
    EXPECT_EQ(game->sflag[5], 9);
    // A 66 here would mean the flags from chapter 1's end had replaced the saved ones.
    EXPECT_EQ(game->sflag[6], 0) << "not the flags carried out of chapter 1";
    Adv::AdvGraphics* stage = Find<Adv::AdvGraphics>();
    ASSERT_NE(stage, nullptr);
    ASSERT_NE(stage->curMessageCtrl.Get(), nullptr);
    Frames(60);
    EXPECT_NE(stage->curMessageCtrl->MainText().find("二ページ目"), std::string::npos) << "the saved page";
}

TEST_F(HandOverTest, AChartStartAfterAFailedChapterStartCarriesNoFlags) {
    PlayToTheFailedStart();
    Common::GlobalData& g = Common::GlobalData::Instance();
    // The section chart's start of title 1, chapter 1.
    g.SetCurrentTitleNo(1);
    g.SetCurrentChapterNo(1);
    g.SetCurrentDataNo(0);
    SceneManager::Instance().LoadScene("Adv");
    Adv::AdvGame* game = EngineAtPage();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->sflag[6], 0) << "a fresh chapter: what chapter 1 stored after its page is not carried in";
    // The fresh run stores this 9 itself before the page, so the value shows the script ran and
    // says nothing about carried flags.
    EXPECT_EQ(game->sflag[5], 9);
    EXPECT_FALSE(g.ToNextChapter());
}

} // namespace
