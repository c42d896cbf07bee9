// The engine as a scene component: creation through the loader, finding the
// stage, reading the chapter's files at its first frame.
#include "EngineFixture.h"

#include "platform/core/Paths.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

#include <filesystem>
#include <fstream>

namespace Adv {
namespace {

namespace fs = std::filesystem;

// Joins the recording stage to a component, so that a scene object can own it and the engine can
// find it without SetGraphics.
class StageComponent : public platform::Component, public RecordingStage {};

// Gives every test an empty assets folder of its own, named after the process id so that parallel
// test processes do not share one. The scene manager and the assets path are process-wide, so both
// are put back after each test.
class EngineSceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::SceneManager::Instance().Reset();
        dir = fs::temp_directory_path() / ("adv_engine_scene_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "Adv" / "Bin");
        oldAssets = platform::Paths::StreamingAssetsDir();
        platform::Paths::SetStreamingAssetsDir(dir.string());
    }
    void TearDown() override {
        // The scene goes first, while the services and the end-code list that the engines were
        // given still exist in the fixture.
        platform::SceneManager::Instance().Reset();
        platform::Paths::SetStreamingAssetsDir(oldAssets);
        fs::remove_all(dir);
        EngineTest::TearDown();
    }
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        // Binary mode matters: a script byte equal to a newline must reach the file unchanged on
        // each platform.
        std::ofstream out(dir / "Adv" / "Bin" / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void SceneFrames(int n) {
        for (int k = 0; k < n; ++k) platform::SceneManager::Instance().Frame(1.0f / 60);
    }

    fs::path dir;
    std::string oldAssets;
};

TEST_F(EngineSceneTest, CreatedThroughTheLoaderFindsTheStageAndRunsTheChapter) {
    const auto script = assembler.AssembleOrThrow("NP \"名\"\nTEXT \"hi\"\nPF\nEND\n");
    Write("01-02.bin", script);
    Write("moji.tbl", assembler.Characters().Bytes());
    auto* stageObject = platform::SceneObject::Create("Stage");
    auto* sceneStage = stageObject->AddComponent<StageComponent>();

    AdvGame* created = nullptr;
    // With a fifth argument the engine arrives through that callback one frame later. Services
    // have to be set inside it, because the engine reads its files at its own first frame.
    AdvGame::Create(nullptr, [this](int code) { endCodes.push_back(code); }, 1, 2, [&](AdvGame* g) {
        created = g;
        g->SetServices(&services);
    });
    EXPECT_EQ(created, nullptr); // one frame later
    SceneFrames(1);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->TitleNo, 1);
    SceneFrames(2);
    EXPECT_EQ(created->Graphics(), static_cast<StageApi*>(sceneStage));
    EXPECT_EQ(created->gamePhase, AdvGame::PHASE_PFWAIT);
    EXPECT_EQ(created->saveNP, "名");
    EXPECT_NE(sceneStage->Joined().find("MessageRegist(hi)"), std::string::npos);
    // Stands in for the player moving on: the page wait ends, END is reached and the chapter
    // reports -1.
    sceneStage->forward = true;
    SceneFrames(2);
    EXPECT_EQ(endCodes, std::vector<int>{-1});
}

TEST_F(EngineSceneTest, MissingFilesEndTheChapterWithCodeZero) {
    // Without the callback Create returns the engine at once, so the services can be set before
    // any frame runs.
    AdvGame* game = AdvGame::Create(nullptr, [this](int code) { endCodes.push_back(code); }, 3, 1);
    game->SetServices(&services);
    SceneFrames(2);
    EXPECT_EQ(endCodes, std::vector<int>{0});
    EXPECT_EQ(game->gamePhase, AdvGame::PHASE_END);
    EXPECT_TRUE(Logged("03-01.bin"));

    // A script but no character table.
    endCodes.clear();
    // Title 3, chapter 2 gives the name 03-02.bin. This time only the table is missing, and the
    // code is 0 again.
    Write("03-02.bin", assembler.AssembleOrThrow("END\n"));
    game = AdvGame::Create(nullptr, [this](int code) { endCodes.push_back(code); }, 3, 2);
    game->SetServices(&services);
    SceneFrames(1);
    EXPECT_EQ(endCodes, std::vector<int>{0});
    EXPECT_TRUE(Logged("moji.tbl"));
}

TEST_F(EngineSceneTest, EngineWithoutHandoverWaits) {
    // Added by hand, with neither services nor a chapter: the engine must stay idle and report no
    // end, however many frames pass.
    AdvGame* game = platform::SceneObject::Create("AdvGame")->AddComponent<AdvGame>();
    SceneFrames(3);
    EXPECT_FALSE(game->initialized);
    EXPECT_TRUE(endCodes.empty());
}

TEST_F(EngineSceneTest, FirstFrameCarriesFlagsAndComputesClearedTitles) {
    Write("02-01.bin", assembler.AssembleOrThrow("PF\n"));
    // An empty table still counts as present, so the chapter starts where a missing file would
    // have ended it.
    Write("moji.tbl", {});
    services.toNextChapter = true;
    services.globalFlag[5] = 77;
    // 7 and 9 count as cleared and 6 does not. Title n sets bit n - 1, so titles 1 and 3 give
    // binary 101 in user flag 123.
    services.prefs["title001"] = 7;
    services.prefs["title003"] = 9;
    services.prefs["title002"] = 6;
    AdvGame* game = AdvGame::Create(nullptr, nullptr, 2, 1);
    game->SetServices(&services);
    SceneFrames(1);
    EXPECT_EQ(game->sflag[5], 77);
    EXPECT_EQ(game->uflag[123], 0b101);
    EXPECT_FALSE(services.toNextChapter);
    EXPECT_TRUE(Logged("TitleNo=2 ChapterNo=1(init)"));
}

} // namespace
} // namespace Adv
