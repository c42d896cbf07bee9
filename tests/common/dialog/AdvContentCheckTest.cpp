// The adventure scene's content check with a content address set: the
// download dialog brings the device up to date before the engine starts.
#include "adv/engine/AdvGame.h"
#include "common/dialog/LoadingWindow.h"
#include "common/download/AssetBundleListLoader.h"
#include "common/global/GlobalData.h"
#include "common/resources/ManagedResources.h"
#include "frontend/AdvScene.h"
#include "frontend/GameSetup.h"
#include "platform/core/Paths.h"
#include "platform/input/Input.h"
#include "platform/net/Http.h"
#include "platform/scene/SceneManager.h"
#include "support/ContentServerEnv.h"
#include "support/HeadlessGraphics.h"
#include "support/PrefsTestEnv.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>

namespace {

using platform::SceneManager;

// Loads the "Adv" scene against a local content server and follows it frame by frame until the
// scene has a player. While a download dialog exists, the scene has to stay in LOAD without a
// player; afterwards the listed file has to be registered as downloaded and present in the user
// folder. SetUp clears the global data, the resource records and the list loader, because all
// three outlive a single test. The server has to hold its list before the scene is loaded, and
// frames have to keep running for the download to advance.
class AdvContentCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::HeadlessGraphics::Setup();
        prefs = std::make_unique<testsupport::PrefsTestEnv>();
        server = std::make_unique<testsupport::ContentServerEnv>();
        ASSERT_TRUE(server->Running());
        GameSetup::RegisterGameTypes();
        GameSetup::RegisterGameScenes();
        oldAssets = platform::Paths::StreamingAssetsDir();
        platform::Paths::SetStreamingAssetsDir(prefs->Dir());
        Common::GlobalData::Instance().Reset();
        Common::ManagedResources::ResetForTests();
        Common::AssetBundleListLoader::ResetForTests();
    }
    // The assets path points into the folder owned by prefs, so it is put back before prefs is
    // released. The loader and the resource records are reset while the server still exists.
    void TearDown() override {
        platform::Paths::SetStreamingAssetsDir(oldAssets);
        platform::Input::Reset();
        testsupport::HeadlessGraphics::Teardown();
        Common::AssetBundleListLoader::ResetForTests();
        Common::ManagedResources::ResetForTests();
        server.reset();
        prefs.reset();
    }
    // The program's frame: the HTTP client polled first (the app's hook),
    // with a pause for the server.
    void Frame() {
        platform::Input::BeginFrame();
        SceneManager::Instance().Frame(1.0f / 60);
        usleep(1000);
    }

    std::unique_ptr<testsupport::PrefsTestEnv> prefs;
    std::unique_ptr<testsupport::ContentServerEnv> server;
    std::string oldAssets;
};

TEST_F(AdvContentCheckTest, AChapterStartsOnlyOnceTheDownloadDialogHasBroughtTheContentUpToDate) {
    SceneManager::Instance().AddFrameHook(platform::FramePhase::BeforeUpdate, [] { platform::Http::Instance().Poll(); });
    server->Serve("bg/bg101.bundle", "a content file");
    // With size 0 there is nothing to confirm, so the dialog goes ahead without a button press,
    // which this test never gives.
    server->ServeList("{\"files\":[{\"name\":\"bg/bg101.bundle\",\"version\":2,\"type\":1,\"size\":0}]}");
    Common::GlobalData::Instance().SetCurrentTitleNo(1);
    Common::GlobalData::Instance().SetCurrentChapterNo(2);
    SceneManager::Instance().LoadScene("Adv");
    bool sawDialog = false;
    AdvScene* scene = nullptr;
    // The limit of 10000 frames with a pause of one millisecond each allows at least ten seconds;
    // the loop normally leaves as soon as the player exists.
    for (int i = 0; i < 10000; ++i) {
        Frame();
        // Looked up again in each frame, since the scene object may not exist yet in the first
        // ones.
        scene = SceneManager::Instance().FindObjectOfType<AdvScene>(true);
        if (SceneManager::Instance().FindObjectOfType<Common::LoadingWindow>(true)) {
            sawDialog = true;
            ASSERT_TRUE(scene);
            EXPECT_EQ(scene->status, AdvScene::AdvStatus::LOAD) << "the engine waits for the dialog";
            EXPECT_EQ(scene->Player.Get(), nullptr);
        }
        if (scene && scene->Player.Get()) break;
    }
    EXPECT_TRUE(sawDialog);
    ASSERT_TRUE(scene && scene->Player.Get());
    EXPECT_TRUE(Common::ManagedResources::IsDownloaded("bg/bg101.bundle"));
    EXPECT_EQ(testsupport::ContentServerEnv::ReadFile(server->User() / "bg/bg101.bundle"), "a content file");
}

} // namespace
