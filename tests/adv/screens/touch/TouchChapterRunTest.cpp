// An assembled chapter that asks through the touch pointer inside a touch
// rectangle, answered by a held direction and A, by a tap, by A over the
// miss area and by B; the engine's trace shows where the story went on.
// Screenshots go to <build>/screenshots/touch_*.png.
#include "adv/screens/select/SelectFixture.h"

#include "adv/engine/screens_api/SelectKind.h"
#include "adv/engine/tables/ScenarioTables.h"
#include "adv/screens/touch/TouchCtrl.h"
#include "asm/Assembler.h"
#include "platform/render/SceneRenderer.h"

#include <filesystem>

namespace Adv {
namespace {

namespace fs = std::filesystem;
using platform::KeyCode;

// The touch rectangle (160, 90, 1600, 900): pointer bounds x -800..799,
// y -450..449, starting at (0, 0). Over the shop's picture, the clock
// covers x 50..269, y -90..429 in layout coordinates; the showcase
// x -680..679, y -216..-97.
const char* const kChapter = R"(
    MSGWIN 255
    DRB 2, 0
    MCMD_03 160, 90, 1600, 900
ask:
    TOUCHSEL 0, 0, 0, 0, 1, "どこを調べる？"
    PUSH 1
    TOUCHSEL_SET clock, 1010, 20, 220, 520, "柱時計"
    PUSH 1
    TOUCHSEL_SET showcase, 280, 546, 1360, 120, "ショーケース"
    PUSH 1
    TOUCHSEL_SET miss, 0, 9999, 0, 0, "外れ"
    PUSH 1
    TOUCHSEL_SET back, -1, 255, 0, 0, "戻る"
    TOUCHSEL_EXEC
clock:
    TEXT "ROUTE 柱時計：振り子が止まっている。"
    PF
    GOTO ask
showcase:
    TEXT "ROUTE 棚：鍵はかかったままだ。"
    PF
    GOTO ask
miss:
    TEXT "ROUTE 外れ：特に何もない。"
    PF
    GOTO ask
back:
    TEXT "ROUTE 戻る"
    PF
    END
)";

class TouchChapterRunTest : public SelectTest {
protected:
    void SetUp() override {
        SelectTest::SetUp();
        TouchCtrl::RegisterTemplateType();
        platform::Log::SetLevel(platform::LogLevel::Trace);
        runSelectExec = false; // the engine runs the screens now
        shots = fs::path(ADV_BUILD_DIR) / "screenshots";
        fs::create_directories(shots);
        ScenarioTables::LoadForChapter(1);
        game->SetEndCallback([this](int code) { endCodes.push_back(code); });
        std::vector<uint8_t> bytes = assembler.AssembleOrThrow(kChapter);
        ASSERT_TRUE(game->StartChapter(bytes, assembler.Characters().Bytes()));
        game->TitleNo = 1;
        game->initialized = true;
    }
    void TearDown() override {
        platform::Log::SetLevel(platform::LogLevel::Debug);
        SelectTest::TearDown();
    }
    TouchCtrl* UntilTouch() {
        for (int i = 0; i < 240 && !(Screen(0) && Screen(0)->Kind() == SelectKind::TOUCH && Screen(0)->IsEnabled() &&
                                     game->gamePhase == AdvGame::PHASE_SEARCH);
             ++i)
            Frame();
        auto* t = dynamic_cast<TouchCtrl*>(Screen(0));
        EXPECT_TRUE(t && t->IsEnabled());
        return t;
    }
    void TurnPage() {
        for (int i = 0; i < 600 && !(game->gamePhase == AdvGame::PHASE_PFWAIT && !stage->Message().IsMessageBusy()); ++i)
            Frame();
        ASSERT_EQ(game->gamePhase, AdvGame::PHASE_PFWAIT);
        Key(KeyCode::Return);
    }
    void Shot(const std::string& name) {
        auto& r = platform::SceneRenderer::Instance();
        r.ForceRedraw();
        r.Render();
        EXPECT_TRUE(r.SaveScreenshot((shots / ("touch_" + name + ".png")).string())) << name;
    }
    std::vector<std::string> Routes() const {
        std::vector<std::string> out;
        for (const auto& l : log)
            if (auto p = l.find("ROUTE "); p != std::string::npos && l.rfind("# ", 0) == 0) {
                std::string r = l.substr(p + 6);
                out.push_back(r.substr(0, std::min(r.find("："), r.find('"'))));
            }
        return out;
    }

    Assembler assembler;
    fs::path shots;
    std::vector<int> endCodes;
};

TEST_F(TouchChapterRunTest, AnsweredByKeysTapsTheMissAreaAndBack) {
    TouchCtrl* t = UntilTouch();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->PointerMinX(), -800);
    EXPECT_EQ(t->PointerMaxY(), 449);
    EXPECT_EQ(GuideBar::Instance()->Mode(), "Touch");
    Shot("start");

    // Right and up together onto the clock.
    platform::Input::InjectKey(KeyCode::RightArrow, true);
    platform::Input::InjectKey(KeyCode::UpArrow, true);
    for (int i = 0; i < 60 && t->PointerY() < 200; ++i) Frame();
    platform::Input::InjectKey(KeyCode::UpArrow, false);
    platform::Input::InjectKey(KeyCode::RightArrow, false);
    Frame();
    ASSERT_EQ(t->GetCurCursor(), 1);
    Shot("over_clock");
    Key(KeyCode::Return);
    TurnPage();

    // The same screen again, pointer where it was; a tap on the showcase
    // at layout (560, 700) from the top-left.
    t = UntilTouch();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->GetCurCursor(), 1);
    Tap(560, 700);
    EXPECT_EQ(t->PointerX(), -400);
    EXPECT_EQ(t->PointerY(), -160);
    TurnPage();

    // A over neither area: the miss area.
    t = UntilTouch();
    ASSERT_TRUE(t);
    t->SetPointer(700, -400);
    Key(KeyCode::Return);
    TurnPage();

    t = UntilTouch();
    ASSERT_TRUE(t);
    Key(KeyCode::Escape);
    TurnPage();
    for (int i = 0; i < 10 && endCodes.empty(); ++i) Frame();

    EXPECT_EQ(Routes(), (std::vector<std::string>{"柱時計", "棚", "外れ", "戻る"}));
    EXPECT_TRUE(Logged("Cursor:1"));
    EXPECT_TRUE(Logged("Cursor:2"));
    EXPECT_TRUE(Logged("Cursor:0"));
    EXPECT_EQ(endCodes.size(), 1u);
}

} // namespace
} // namespace Adv
