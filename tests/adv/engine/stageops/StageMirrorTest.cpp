// The stage-state mirror that save records restore, after each stage, sound
// and display instruction; and instructions naming rows or slots that do not
// exist.
#include "adv/engine/EngineFixture.h"

#include "adv/engine/tables/InfoList.h"
#include "platform/core/Paths.h"

#include <filesystem>
#include <functional>
#include <fstream>

namespace Adv {
namespace {

namespace fs = std::filesystem;

class StageMirrorTest : public EngineTest {
protected:
    // ANIM looks up its pictures in the animation table, so the fixture puts a small table on disk
    // and loads it before a script runs.
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        dir = fs::temp_directory_path() / ("stage_mirror_" + std::to_string(::getpid()));
        fs::create_directories(dir / "Adv/Tbl");
        // Row 0 is empty so that rows 1 and 2 can be named by number. The pictures 11, 12, 21 and
        // 22 tell row and column apart: 21 is row 2, No1.
        std::ofstream(dir / "Adv/Tbl/anim_info_tarv.json")
            << R"({"data":[{},{"No1":11,"No2":12,"Life":2},{"No1":21,"No2":22,"Life":2}]})";
        old = platform::Paths::StreamingAssetsDir();
        platform::Paths::SetStreamingAssetsDir(dir.string());
        // The table is read from the directory in force at this moment, so this must follow
        // SetStreamingAssetsDir.
        AnimInfoList::SetTitle(1);
    }
    void TearDown() override {
        // The old path goes back first, so that the reload on the next line replaces this
        // fixture's rows before later tests use the list.
        platform::Paths::SetStreamingAssetsDir(old);
        AnimInfoList::SetTitle(1);
        fs::remove_all(dir);
        EngineTest::TearDown();
    }
    void Run(const std::string& source) {
        Load(source + "\nWAIT 1, 0\n");
        game.ScriptExec();
    }
    fs::path dir;
    std::string old;
};

TEST_F(StageMirrorTest, MirrorAfterEachInstruction) {
    // Some pairs of rows show that order matters. DRB 7 then MCMD_0f 9 keeps both values, while
    // the reverse order resets saveCommandBG to 0. ANIM 0, 2, 0 stores animation 2 and picture 21;
    // a following ANIM 1, 2, 0 clears the animation and leaves picture 22. SEON is mirrored when
    // its second operand is 1, and SEON 5, 0 clears the 4 stored before it.
    struct Case {
        const char* source;
        std::function<void(AdvGame&)> check;
    } cases[] = {
        {"DRB 7, 1", [](AdvGame& g) { EXPECT_EQ(g.saveDRB, 7); }},
        {"DRB 7, 0\nMCMD_0f 9", [](AdvGame& g) { EXPECT_EQ(g.saveDRB, 7); EXPECT_EQ(g.saveCommandBG, 9); }},
        {"MCMD_0f 9\nDRB 3, 0", [](AdvGame& g) { EXPECT_EQ(g.saveCommandBG, 0); }},
        {"DRB 7, 0\nERB 1", [](AdvGame& g) { EXPECT_EQ(g.saveDRB, 0); }},
        {"DRC 40, 2, 1\nEXP 5, 2",
         [](AdvGame& g) { EXPECT_EQ(g.saveDRC[2], 40); EXPECT_EQ(g.saveEXP[2], 5); EXPECT_EQ(g.saveDRC[0], 0); }},
        {"DRC 40, 1, 0\nEXP 5, 1\nERC 1, 0",
         [](AdvGame& g) { EXPECT_EQ(g.saveDRC[1], 0); EXPECT_EQ(g.saveEXP[1], 0); }},
        {"ANIM 0, 2, 0", [](AdvGame& g) { EXPECT_EQ(g.saveANIM[0], 2); EXPECT_EQ(g.saveDRC[0], 21); }},
        {"ANIM 0, 2, 0\nANIM 1, 2, 0", [](AdvGame& g) { EXPECT_EQ(g.saveANIM[0], 0); EXPECT_EQ(g.saveDRC[0], 22); }},
        {"ANIM 0, 1, 1\nANIM 1, 1, 1", [](AdvGame& g) { EXPECT_EQ(g.saveDRC[1], 11); }},
        {"ANIM 0, 1, 1\nANIM 1, 0, 1", [](AdvGame& g) { EXPECT_EQ(g.saveDRC[1], 11); EXPECT_EQ(g.saveANIM[1], 0); }},
        {"BGMON 12, 0", [](AdvGame& g) { EXPECT_EQ(g.saveBGM, 12); }},
        {"BGMON 12, 0\nBGMOFF", [](AdvGame& g) { EXPECT_EQ(g.saveBGM, 0); }},
        {"SEON 4, 1", [](AdvGame& g) { EXPECT_EQ(g.saveSE, 4); }},
        {"SEON 4, 1\nSEON 5, 0", [](AdvGame& g) { EXPECT_EQ(g.saveSE, 0); }},
        {"SEON 4, 1\nSEOFF", [](AdvGame& g) { EXPECT_EQ(g.saveSE, 0); }},
        {"MSGWIN 3", [](AdvGame& g) { EXPECT_EQ(g.saveMSGWIN, 3); }},
        {"MSGWIN 255\nMSGWIN 254", [](AdvGame& g) { EXPECT_EQ(g.saveMSGWIN, 0); }},
        {"MCMD_00 40", [](AdvGame& g) { EXPECT_EQ(g.saveMSGWIN, 1); }},
        {"KAOWIN 6", [](AdvGame& g) { EXPECT_EQ(g.saveKAOWIN, 6); }},
        {"MCMD_03 10, 20, 300, 400", [](AdvGame& g) {
             // Four different values show up any two operands that change places.
             EXPECT_EQ(g.saveTouchX, 10); EXPECT_EQ(g.saveTouchY, 20); EXPECT_EQ(g.saveTouchW, 300);
                 EXPECT_EQ(g.saveTouchH, 400);
         }},
        {"MCMD_00 27", [](AdvGame& g) { EXPECT_EQ(g.saveSelectAlignment, 1); }},
        {"MCMD_00 27\nMCMD_00 28", [](AdvGame& g) { EXPECT_EQ(g.saveSelectAlignment, 0); }},
        {"MCMD_00 69\nMCMD_00 74", [](AdvGame& g) { EXPECT_EQ(g.saveTPSGauge, 1); EXPECT_EQ(g.saveTurnGauge, 1); }},
        {"MCMD_00 69\nMCMD_00 74\nMCMD_00 70\nMCMD_00 75",
         [](AdvGame& g) { EXPECT_EQ(g.saveTPSGauge, 0); EXPECT_EQ(g.saveTurnGauge, 0); }},
    };
    for (const Case& c : cases) {
        // The checks carry no message of their own, so the trace is what names the failing script.
        SCOPED_TRACE(c.source);
        Run(c.source);
        c.check(game);
    }
}

TEST_F(StageMirrorTest, RowsAndSlotsThatDoNotExistAreIgnored) {
    // The DRC is valid and gives the later lines something to damage. Then come animation row 9 of
    // a table ending at row 2, a valid row with slot 7, and EXP and ERC on slots 3 and 4.
    Run("DRC 40, 0, 0\nANIM 0, 9, 0\nANIM 0, 2, 7\nEXP 3, 3\nERC 4, 0");
    EXPECT_EQ(game.saveDRC[0], 40) << "a missing animation row changes nothing";
    EXPECT_EQ(game.saveANIM[0], 0);
    // Only the first DRC reached the stage; the rejected instructions drew nothing.
    EXPECT_EQ(stage.Joined(), "DrawCH(40,0,0)");
    EXPECT_TRUE(Logged("animation row 9 does not exist"));
    EXPECT_TRUE(Logged("character slot 7 does not exist"));
}

TEST_F(StageMirrorTest, MoveRecordsItsEndOnlyForMoveAndScale) {
    // The second operand is 0 here, so the end of the move leaves slot 2 without a stored position
    // even though the callback reports one.
    Run("MCMD_11 2, 0, 10, 20, 150, 5");
    stage.moveCallback(1, 2, 3);
    EXPECT_EQ(game.saveCHA[2], 0);
    // With 1 as the second operand, the finished move sets saveCHA and stores x, y and scale for
    // slot 2.
    Run("MCMD_11 2, 1, 10, 20, 150, 5");
    stage.moveCallback(10, 20, 150);
    EXPECT_EQ(game.saveCHA[2], 1);
    EXPECT_EQ(game.saveCHX[2], 10);
    EXPECT_EQ(game.saveCHY[2], 20);
    EXPECT_EQ(game.saveCHZ[2], 150);
    Run("DRC 3, 2, 0");
    EXPECT_EQ(game.saveCHA[2], 0) << "a new picture forgets the move";
}

} // namespace
} // namespace Adv
