// What a player sees: a questioning scene on a real background with the
// message window, the gauge pair and then the question cut-in over it, run
// from an assembled script. Screenshots: <build>/screenshots/player_*.png.
#include "../graphics/StageFixture.h"

#include "adv/engine/tables/InfoList.h"
#include "adv/stage/cutin/StageCutIn.h"
#include "adv/stage/cutin/StageSound.h"
#include "asm/Assembler.h"
#include "platform/core/Paths.h"
#include "platform/render/SceneRenderer.h"

#include <filesystem>
#include <fstream>

namespace Adv {
namespace {

namespace fs = std::filesystem;

// The fixture swaps three process-wide things, the sound player, the assets directory and the
// background table, so TearDown has to put them all back before another test runs.
class PlayerViewTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        StageSound::SetPlayerForTests([](int) {});
        // The process id in the name keeps test processes that run side by side from deleting each
        // other's directory in TearDown.
        dir = fs::temp_directory_path() / ("adv_player_view_" + std::to_string(::getpid()));
        fs::create_directories(dir / "Adv" / "Tbl");
        // Row 0 is left empty and row 1 holds the picture, matching the script's DRB 1, 0.
        std::ofstream(dir / "Adv/Tbl/bg_info_tarv.json") << R"({"data":[{},{"File1":"Bg/bg054"}]})";
        oldAssets = platform::Paths::StreamingAssetsDir();
        platform::Paths::SetStreamingAssetsDir(dir.string());
        // The title is set after the directory switch so that the table comes from the temporary
        // directory, and TearDown sets it again after switching back.
        BgInfoList::SetTitle(1);
    }
    void TearDown() override {
        StageSound::SetPlayerForTests(nullptr);
        platform::Paths::SetStreamingAssetsDir(oldAssets);
        fs::remove_all(dir);
        BgInfoList::SetTitle(1);
        StageTest::TearDown();
    }
    void Shot(const std::string& name) {
        const fs::path out = fs::path(ADV_BUILD_DIR) / "screenshots";
        fs::create_directories(out);
        auto& r = platform::SceneRenderer::Instance();
        r.ForceRedraw();
        r.Render();
        EXPECT_TRUE(r.SaveScreenshot((out / ("player_" + name + ".png")).string())) << name;
    }
    fs::path dir;
    std::string oldAssets;
};

TEST_F(PlayerViewTest, QuestioningScene) {
    Assembler assembler;
    std::vector<uint8_t> bytes = assembler.AssembleOrThrow(R"(
        DRB 1, 0
        PUSH 2
        SET 0, 281
        PUSH 3
        SET 0, 282
        PUSH 3
        SET 0, 283
        PUSH 4
        SET 0, 284
        MCMD_00 69
        GWAIT
        MSGWIN 255
        NP "ミナ"
        TEXT "では、質問を始めます。"
        PF
        END
    )");
    ASSERT_TRUE(game->StartChapter(bytes, assembler.Characters().Bytes()));
    game->TitleNo = 1;
    game->initialized = true;
    int n = 0;
    // Both conditions are needed, because the engine can already be in PHASE_PFWAIT while the text
    // is still typing. The limit of 600 frames is ten seconds at 60 frames per second, and
    // reaching it fails the test below.
    while (!(game->gamePhase == AdvGame::PHASE_PFWAIT && !stage->Message().IsMessageBusy()) && n < 600) {
        Frame();
        ++n;
    }
    ASSERT_LT(n, 600);
    Frames(10);
    Shot("gauges");

    // The question cut-in over the same scene.
    stage->CutIns().StartSpineEffect(nullptr, "Prefabs/Spine/UI/cutin_question", "question_animation", false, 0, false, 1, 0,
                            false);
    // Forty frames are two thirds of a second, and the cut-in must still be current then or the
    // screenshot would miss it.
    Frames(40);
    ASSERT_TRUE(stage->CutIn()->Current());
    Shot("cutin");
}

} // namespace
} // namespace Adv
