// A small chapter run on the real stage: a background and a character,
// pages of Japanese text with colours, sizes and waits, a speaker and a
// face, answered by forward presses; the text log opened over it. Screenshots of chosen frames go to
// <build>/screenshots/stage_*.png.
#include "StageFixture.h"

#include "adv/engine/services/EngineServices.h"
#include "adv/engine/tables/InfoList.h"
#include "adv/stage/message/MessageWindow.h"
#include "adv/stage/textlog/NewTextLogCtrl.h"
#include "asm/Assembler.h"
#include "common/prefs/PlayerPrefsWrapper.h"
#include "platform/core/Paths.h"
#include "platform/input/Input.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/Image.h"

#include <filesystem>
#include <fstream>

namespace Adv {
namespace {

namespace fs = std::filesystem;
using platform::Input;
using platform::KeyCode;

const char* const kChapter = R"(
    DRB 0, 0
    DRC 0, 1, 0
    MSGWIN 255
    NP "香月 葵"
    KAOWIN 0
    TEXT "雨の夜、古い洋館の扉が静かに開いた。"
    TEXT "玄関の床には%C1赤い封筒%C0がひとつ、%C3濡れたまま%C0落ちている。"
    TEXT "%W12……誰かが、%M2ついさっきまで%M0ここにいたのだ。"
    PF
    TEXT "封筒の中には、一枚の写真と短い手紙。"
    TEXT "%C4「真実は、時計台の下に眠る」%C0"
    PF
    NP "刑事"
    TEXT "%W8おい、勝手に触るんじゃない。%+それは証拠品だぞ。"
    PF
    END
)";

class ChapterRunTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // The face table: row 0 is the test face.
        dir = fs::temp_directory_path() / ("adv_stage_run_" + std::to_string(::getpid()));
        fs::create_directories(dir / "Adv" / "Tbl");
        std::ofstream(dir / "Adv" / "Tbl" / "face_info_tarv.json") << R"({"data": [{"File1": "Ui/Stage/face_test"}]})";
        std::ofstream(dir / "Adv" / "Tbl" / "bg_info_tarv.json") << R"({"data": [{"File1": "Bg/test_bg01"}]})";
        std::ofstream(dir / "Adv" / "Tbl" / "ch_info_tarv.json") << R"({"data": [{"File1": "Ch/test_ch01"}]})";
        oldAssets = platform::Paths::StreamingAssetsDir();
        platform::Paths::SetStreamingAssetsDir(dir.string());
        FaceInfoList::SetTitle(1);
        BgInfoList::SetTitle(1);
        ChInfoList::SetTitle(1);
        shots = fs::path(ADV_BUILD_DIR) / "screenshots";
        fs::create_directories(shots);
        // The hint bar is shown by the guide setting.
        Common::PlayerPrefsWrapper::SetInt("guide", 1);
        stage->Window()->SetupGuide();
        game->SetEndCallback([this](int code) { endCodes.push_back(code); });
    }
    void TearDown() override {
        platform::Paths::SetStreamingAssetsDir(oldAssets);
        fs::remove_all(dir);
        StageTest::TearDown();
    }
    void Start() {
        std::vector<uint8_t> bytes = assembler.AssembleOrThrow(kChapter);
        ASSERT_TRUE(game->StartChapter(bytes, assembler.Characters().Bytes()));
        game->TitleNo = 1;
        game->initialized = true;
    }
    // One frame with a key held down during it (pressed at its start).
    void Step(KeyCode key = KeyCode::None) {
        Input::BeginFrame();
        if (held != KeyCode::None && held != key) Input::InjectKey(held, false);
        if (key != KeyCode::None && key != held) Input::InjectKey(key, true);
        held = key;
        Frame();
    }
    void Press(KeyCode key) {
        Step(key);
        Step();
    }
    // Steps until the engine waits for a page turn with the page typed out.
    int RunToPageEnd(int limit = 600) {
        int n = 0;
        while (n < limit && !(game->gamePhase == AdvGame::PHASE_PFWAIT && !stage->Message().IsMessageBusy())) {
            Step();
            ++n;
        }
        return n;
    }
    void Shot(const std::string& name) {
        auto& r = platform::SceneRenderer::Instance();
        r.ForceRedraw();
        r.Render();
        EXPECT_TRUE(r.SaveScreenshot((shots / ("stage_" + name + ".png")).string())) << name;
    }

    Assembler assembler;
    fs::path dir, shots;
    std::string oldAssets;
    KeyCode held = KeyCode::None;
    std::vector<int> endCodes;
};

TEST_F(ChapterRunTest, PagesTypeWaitForForwardPressesAndShowInTheLog) {
    Start();
    for (int i = 0; i < 20; ++i) Step();
    ASSERT_EQ(game->gamePhase, AdvGame::PHASE_PFWAIT);
    EXPECT_TRUE(stage->Message().IsMessageBusy()) << "still typing after 20 frames";
    EXPECT_EQ(stage->speakerName->text(), "香月 葵");
    Shot("typing");

    // A forward press while typing completes the page only.
    Press(KeyCode::Return);
    EXPECT_EQ(game->gamePhase, AdvGame::PHASE_PFWAIT);
    EXPECT_FALSE(stage->Message().IsMessageBusy());
    Step();
    EXPECT_TRUE(stage->Message().IsPromptVisible()) << "the page prompt once the page is typed out";
    Shot("page_prompt");

    // The next press turns the page.
    Press(KeyCode::Return);
    EXPECT_GT(RunToPageEnd(), 0);
    EXPECT_EQ(stage->Message().GetMessageLines(), 2);

    // The text log over the second page: the first page with its speaker.
    Press(KeyCode::RightControl);
    EXPECT_EQ(game->gamePhase, AdvGame::PHASE_TEXTLOG);
    EXPECT_EQ(GuideBar::Instance()->Mode(), "TextLog");
    for (int i = 0; i < 40; ++i) Step();
    Shot("textlog");
    Press(KeyCode::Backspace); // B closes the log
    for (int i = 0; i < 40 && game->gamePhase == AdvGame::PHASE_TEXTLOG; ++i) Step();
    EXPECT_EQ(game->gamePhase, AdvGame::PHASE_PFWAIT);
    EXPECT_EQ(GuideBar::Instance()->Mode(), "");

    Press(KeyCode::Return);
    RunToPageEnd();
    EXPECT_EQ(stage->speakerName->text(), "刑事");
    Press(KeyCode::Return);
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(endCodes, (std::vector<int>{-1}));
}

TEST_F(ChapterRunTest, AutoPlayTurnsThePageAfterTheIdleCount) {
    Start();
    stage->OnTextAutoButtonClick();
    int typed = RunToPageEnd();
    ASSERT_LT(typed, 600);
    // text_speed 5 in auto play: (255 - 127) * 50 / 255 + 10 = 35 idle frames.
    int idle = 0;
    while (game->gamePhase == AdvGame::PHASE_PFWAIT && idle < 100) {
        Step();
        ++idle;
    }
    EXPECT_GE(idle, 34);
    EXPECT_LE(idle, 37);
}

TEST_F(ChapterRunTest, SkipNeedsAReadSectionAndThenFinishesPagesAtOnce) {
    Start();
    game->uflag[131] = 5; // the section number of this chapter's text
    stage->OnTextSkipButtonClick();
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_TRUE(stage->Message().IsMessageBusy()) << "an unread section is not skipped";
    game->Services().SetSectionDone(5);
    int frames = 0;
    while (endCodes.empty() && frames < 60) {
        Step();
        ++frames;
    }
    EXPECT_EQ(endCodes, (std::vector<int>{-1}));
    EXPECT_LT(frames, 20) << "three pages skipped in a few frames";
}

} // namespace
} // namespace Adv
