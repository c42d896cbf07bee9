// An assembled chapter on the real stage template: every background
// transition, characters in all slots with an expression, a skeletal
// background and character, the two-frame animation, fades, a flash, shake,
// zoom and a move. Screenshots of chosen frames go to
// <build>/screenshots/pictures_*.png.
#include "adv/engine/AdvGame.h"
#include "adv/engine/tables/InfoList.h"
#include "adv/screens/guide/GuideBar.h"
#include "adv/screens/help/HelpCtrl.h"
#include "adv/stage/AdvGraphics.h"
#include "adv/stage/AdvGraphicsTemplateTypes.h"
#include "adv/stage/RenderTextureSpine.h"
#include "adv/stage/bg/BgLayer.h"
#include "adv/stage/chara/CharaSlots.h"
#include "adv/stage/effects/FadeLayer.h"
#include "adv/stage/effects/StagePictures.h"
#include "asm/Assembler.h"
#include "platform/core/Paths.h"
#include "platform/render/SceneRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/SkeletonTypes.h"
#include "platform/template/Template.h"
#include "platform/ui/Image.h"
#include "support/HeadlessGraphics.h"
#include "support/PrefsTestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace Adv {
namespace {

namespace fs = std::filesystem;

// Plays one assembled chapter on the real stage template and checks that it ends by itself, with
// the shake, zoom, move and both skeletal pictures seen on the way. The picture numbers in this
// script are rows of the tables that SetUp writes to a temporary folder, so script and tables must
// change together. The test steps the scene frame by frame, watches the stage's state to choose
// moments for screenshots, and stops when the end callback has stored a code.
const char* const kChapter = R"(
    DRB 1, 0
    DRC 1, 0, 0
    DRC 2, 1, 0
    DRC 3, 2, 0
    EXP 4, 1
    GWAIT
    DRB 2, 3          ; a wipe from the left
    GWAIT
    DRB 3, 1          ; a cross-fade
    GWAIT
    DRB 1, 2
    GWAIT
    DRB 2, 4
    GWAIT
    DRB 3, 5
    GWAIT
    DRB 1, 6
    GWAIT
    DRB 2, 7
    GWAIT
    DRB 3, 8
    GWAIT
    DRB 1, 9
    GWAIT
    DRB 2, 10
    GWAIT
    DRB 3, 11
    GWAIT
    DRB 1, 12
    GWAIT
    DRB 2, 13
    GWAIT
    DRB 3, 20         ; the circular wipe
    GWAIT
    FLASH 10, 1, 255, 240, 200
    GWAIT
    SHAKE 3, 4
    WAIT 2, 0
    MCMD_10 760, 440, 40, 20
    MCMD_11 1, 1, 120, 30, 130, 20
    ERC 0, 3
    DRC 1, 0, 2
    GWAIT
    BOBI 0, 3
    GWAIT
    BOBI 1, 3
    GWAIT
    DRB 4, 1          ; skeletal background
    GWAIT
    DRC 5, 2, 1       ; skeletal character
    GWAIT
    ANIM 0, 1, 0
    WAIT 10, 0
    ANIM 1, 2, 0
    ERC 255, 1
    GWAIT
    ERB 5
    GWAIT
    END
)";

class PicturesChapterRunTest : public ::testing::Test {
protected:
    // The order matters: component types are registered before the template is loaded, and the
    // tables are written and their folder set before the lists are read. A failed ASSERT here
    // makes the test framework skip the test body, but TearDown still runs.
    void SetUp() override {
        testsupport::HeadlessGraphics::Setup();
        platform::Resources::ClearCache();
        prefs = std::make_unique<testsupport::PrefsTestEnv>();
        platform::SkeletonTypes::Register();
        RenderTextureSpine::RegisterTemplateType();
        AdvGraphicsTemplateTypes::RegisterAll();
        GuideBar::RegisterTemplateType();
        HelpCtrl::RegisterTemplateType();
        GuideBar::ConnectToStage();

        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir = fs::temp_directory_path() / ("adv_pictures_run_" + std::to_string(::getpid()));
        fs::create_directories(dir / "Adv" / "Tbl");
        // Row 0 is empty, so numbers start at 1: DRB 1 to 3 show plain pictures and DRB 4 the
        // skeletal one.
        std::ofstream(dir / "Adv/Tbl/bg_info_tarv.json") << R"({"data":[{},
            {"File1":"Bg/test_bg01"}, {"File1":"Bg/test_bg02"}, {"File1":"Bg/test_bg03"},
            {"File1":"Prefabs/Spine/SkeletonAnimation/room_001_04_01","File3":"","Anim":"wait"}]})";
        // Rows 1 to 3 are the characters, row 4 the expression drawn by EXP 4, 1, and row 5 the
        // skeletal character of DRC 5.
        std::ofstream(dir / "Adv/Tbl/ch_info_tarv.json") << R"({"data":[{},
            {"File1":"Ch/test_ch01"}, {"File1":"Ch/test_ch02"}, {"File1":"Ch/test_ch03"},
            {"File1":"Ch/test_ex01"},
            {"File1":"Ch/SkeletonAnimation/ch_demo","File2":"wait","File3":"true"}]})";
        std::ofstream(dir / "Adv/Tbl/anim_info_tarv.json") << R"({"data":[{},{"No1":1,"No2":2,"Life":2}]})";
        // Kept before the switch so that TearDown can put the folder back.
        oldAssets = platform::Paths::StreamingAssetsDir();
        platform::Paths::SetStreamingAssetsDir(dir.string());
        BgInfoList::SetTitle(1);
        ChInfoList::SetTitle(1);
        AnimInfoList::SetTitle(1);

        auto t = platform::Template::Load(AdvGraphics::TEMPLATE_PATH);
        ASSERT_TRUE(t);
        root = t->Instantiate(nullptr);
        stage = root->GetComponent<AdvGraphics>();
        game = root->GetComponent<AdvGame>();
        ASSERT_TRUE(stage && game);
        // One frame runs before the picture part is asked for, so the stage's components have had
        // their first update.
        Frame();
        pictures = dynamic_cast<StagePictures*>(stage->PicturePart());
        ASSERT_NE(pictures, nullptr);
        // Lies in the build folder and not under dir, so the screenshots outlive TearDown.
        shots = fs::path(ADV_BUILD_DIR) / "screenshots";
        fs::create_directories(shots);
        // The callback just stores the code. The test's loop sees the list is no longer empty and
        // stops.
        game->SetEndCallback([this](int code) { endCodes.push_back(code); });
    }
    // The assets folder is restored before the lists are set again at the end, so that they no
    // longer hold this test's tables when another test starts.
    void TearDown() override {
        platform::Paths::SetStreamingAssetsDir(oldAssets);
        fs::remove_all(dir);
        StageHintBar::SetAccessor(nullptr);
        testsupport::HeadlessGraphics::Teardown();
        prefs.reset();
        BgInfoList::SetTitle(1);
        ChInfoList::SetTitle(1);
        AnimInfoList::SetTitle(1);
    }
    static void Frame() { platform::SceneManager::Instance().Frame(1.0f / 60); }
    // The name is recorded even if saving failed: EXPECT does not stop the test, so a failure is
    // reported once and the shot is not tried again in each later frame.
    void Shot(const std::string& name) {
        auto& r = platform::SceneRenderer::Instance();
        r.ForceRedraw();
        r.Render();
        EXPECT_TRUE(r.SaveScreenshot((shots / ("pictures_" + name + ".png")).string())) << name;
        taken.insert(name);
    }

    std::unique_ptr<testsupport::PrefsTestEnv> prefs;
    fs::path dir, shots;
    std::string oldAssets;
    // These point into the instantiated stage. The fixture does not delete them.
    platform::SceneObject* root = nullptr;
    AdvGraphics* stage = nullptr;
    AdvGame* game = nullptr;
    StagePictures* pictures = nullptr;
    std::vector<int> endCodes;
    std::set<std::string> taken;
};

TEST_F(PicturesChapterRunTest, EveryTransitionAndEffectRunsToTheEnd) {
    Assembler assembler;
    std::vector<uint8_t> bytes = assembler.AssembleOrThrow(kChapter);
    // The character table is taken from the assembler after the script has been assembled, hence
    // the separate statement above.
    ASSERT_TRUE(game->StartChapter(bytes, assembler.Characters().Bytes()));
    // Matches the title whose lists SetUp loaded.
    game->TitleNo = 1;
    game->initialized = true;

    BgLayer& bg = pictures->Backgrounds();
    FadeLayer& fade = pictures->Fade();
    bool sawSkeletonBg = false, sawSkeletonCh = false, sawMove = false, sawZoom = false, sawShake = false;
    int frames = 0;
    // The cap is 50 seconds of play at 60 frames a second. A chapter that hangs leaves endCodes
    // empty and fails the assertion after the loop.
    for (; frames < 3000 && endCodes.empty(); ++frames) {
        Frame();
        const float s = bg.bgStepValue;
        if (game->saveDRB == 1 && frames < 5 && !taken.count("start")) Shot("start");
        // Pictures 2 and 3 come back several times in the script. The check of taken keeps the
        // first match, which is DRB 2, 3 for the wipe and DRB 3, 1 for the cross-fade.
        if (game->saveDRB == 2 && s > 0 && s <= 0.5f && !taken.count("wipe_half")) Shot("wipe_half");
        if (game->saveDRB == 3 && s > 0 && s <= 0.5f && !taken.count("crossfade_half")) Shot("crossfade_half");
        if (fade.flashStatus == FadeLayer::FLASH_STATUS_FLASH2 && !taken.count("flash")) Shot("flash");
        if (game->saveDRB == 3 && s > 0 && s <= 0.5f && taken.count("flash") && !taken.count("circle_half"))
            Shot("circle_half");
        const platform::Vec3 cam = stage->sceneCameraRoot->localPosition();
        // An x offset alone is no proof of a shake, because the zoom aims at 760, 440 beside the
        // centre and shifts the camera too.
        if (cam.x != 0 && stage->shakeNum != 0) sawShake = true;
        if (cam.z != 0) sawZoom = true;
        // The move ends at 130 percent, a scale of 1.3, so 1.05 is passed on the way while an
        // unmoved picture at 1 stays below it.
        if (stage->GetCHImage(2)->gameObject()->localScale().x > 1.05f) {
            sawMove = true;
            if (!taken.count("move")) Shot("move");
        }
        if (bg.Rig(bg.bgBufIdx)) sawSkeletonBg = true;
        if (pictures->Characters().Skeleton(2)) {
            sawSkeletonCh = true;
            // Waits until the slot has finished its transition, so the screenshot shows the
            // character fully drawn.
            if (!pictures->Characters().IsCHBusy(2) && !taken.count("skeletal")) {
                Shot("skeletal");
            }
        }
    }
    // Exactly one code is expected, so a second end call would fail as well as none.
    ASSERT_EQ(endCodes, std::vector<int>{-1}) << "the chapter ends by itself after " << frames << " frames";
    EXPECT_TRUE(sawShake);
    EXPECT_TRUE(sawZoom);
    EXPECT_TRUE(sawMove);
    EXPECT_TRUE(sawSkeletonBg);
    EXPECT_TRUE(sawSkeletonCh);
    for (const char* name : {"wipe_half", "crossfade_half", "flash", "move", "skeletal"})
        EXPECT_TRUE(taken.count(name)) << name;
    EXPECT_EQ(game->saveDRB, 0);
    EXPECT_EQ(game->saveCHA[1], 0) << "the erase of all slots clears the recorded move";
    // Unlike the position, the recorded scale survives the erase: 130 is still the value from
    // MCMD_11.
    EXPECT_EQ(game->saveCHZ[1], 130);
    EXPECT_EQ(game->saveDRC[0], 0);
}

} // namespace
} // namespace Adv
