// An assembled chapter on the real stage that asks through the root menu,
// a text list with a back row and the name list, answered by keys and by
// taps; the engine's trace in the debug log shows where the story went on.
// Screenshots of each screen go to <build>/screenshots/choices_*.png.
#include "SelectFixture.h"

#include "adv/engine/screens_api/SelectKind.h"
#include "asm/Assembler.h"
#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <filesystem>

namespace Adv {
namespace {

namespace fs = std::filesystem;
using platform::KeyCode;

const char* const kChapter = R"(
    MSGWIN 255
ask:
    SELECTX 6, 0, 1, "どうする？"
    PUSH 1
    SELECTX_SET look, 0, 0, "見る"
    PUSH 1
    SELECTX_SET talk, 1, 0, "話す"
    PUSH 1
    SELECTX_SET item, 2, 0, "持ち物"
    SELECTX_EXEC
look:
    TEXT "ROUTE 見る：窓の外は雨だ。"
    PF
    GOTO ask
item:
    TEXT "ROUTE 持ち物：赤い封筒がある。"
    PF
    GOTO ask
talk:
    SELECTX 0, 1, 1, "何を聞く？"
    PUSH 1
    SELECTX_SET enough, 3, 1, "もういい"
    PUSH 1
    SELECTX_SET alibi, 1, 0, "アリバイを聞く"
    PUSH 1
    SELECTX_SET weapon, 2, 0, "凶器について聞く"
    SELECTX_EXEC
alibi:
    TEXT "ROUTE アリバイ"
    PF
    GOTO talk
enough:
    TEXT "ROUTE もういい"
    PF
    GOTO who
weapon:
    TEXT "ROUTE 凶器：銀の燭台だった。"
    PF
    GOTO talk
who:
    SELECTX 13, 0, 1, "犯人は誰だ？"
    PUSH 1
    SELECTX_SET butler, 1, 0, "執事"
    PUSH 1
    SELECTX_SET maid, 2, 0, "メイド"
    PUSH 1
    SELECTX_SET gardener, 3, 0, "庭師"
    PUSH 1
    SELECTX_SET ask, 255, 0, "戻る"
    SELECTX_EXEC
butler:
    TEXT "ROUTE 執事"
    PF
    END
maid:
    TEXT "ROUTE メイド"
    PF
    END
gardener:
    TEXT "ROUTE 庭師：犯人はあなただ。"
    PF
    END
)";

class ChoicesChapterRunTest : public SelectTest {
protected:
    void SetUp() override {
        SelectTest::SetUp();
        platform::Log::SetLevel(platform::LogLevel::Trace);
        runSelectExec = false; // the engine runs the screens now
        shots = fs::path(ADV_BUILD_DIR) / "screenshots";
        fs::create_directories(shots);
        game->SetEndCallback([this](int code) { endCodes.push_back(code); });
        std::vector<uint8_t> bytes = assembler.AssembleOrThrow(kChapter);
        ASSERT_TRUE(game->StartChapter(bytes, assembler.Characters().Bytes()));
        game->TitleNo = 1;
        game->initialized = true;
        // The selection number whose history marks taken rows (numbers above
        // 999 keep it in the chapter's user flags).
        game->uflag[130] = 1000;
    }
    void TearDown() override {
        platform::Log::SetLevel(platform::LogLevel::Debug);
        SelectTest::TearDown();
    }
    // Frames until the screen at level n takes input.
    void UntilScreen(int kind, int n) {
        for (int i = 0; i < 240 && !(Screen(n) && Screen(n)->Kind() == kind && Screen(n)->IsEnabled() &&
                                     game->gamePhase == AdvGame::PHASE_SELECT3);
             ++i)
            Frame();
        ASSERT_TRUE(Screen(n) && Screen(n)->Kind() == kind && Screen(n)->IsEnabled()) << kind;
    }
    // Frames until the page waits, then turns it.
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
        EXPECT_TRUE(r.SaveScreenshot((shots / ("choices_" + name + ".png")).string())) << name;
    }
    // The routes the trace shows, in order.
    std::vector<std::string> Routes() const {
        std::vector<std::string> out;
        for (const auto& l : log)
            if (auto p = l.find("ROUTE "); p != std::string::npos && l.rfind("# ", 0) == 0) {
                std::string r = l.substr(p + 6);
                // Up to the full-width colon or a quote, whichever comes
                // first (searched as whole characters, not bytes).
                out.push_back(r.substr(0, std::min(r.find("："), r.find('"'))));
            }
        return out;
    }

    Assembler assembler;
    fs::path shots;
    std::vector<int> endCodes;
};

TEST_F(ChoicesChapterRunTest, AnsweredByKeysAndTaps) {
    // Root menu: down to 話す by key, decided with A.
    UntilScreen(SelectKind::ROOT, 0);
    Shot("root_menu");
    Key(KeyCode::DownArrow);
    Shot("root_menu_cursor");
    Key(KeyCode::Return);

    // Text list beside the root menu: the back row is at the bottom; a tap
    // on the second row (凶器) decides it.
    UntilScreen(SelectKind::NORMAL, 1);
    Shot("text_list");
    ASSERT_EQ(Screen(1)->Items().back().Name, "もういい");
    // The list stands at layout (1260, 366); its rows 144 apart from 78 + 72.
    Tap(1260, 78 + 72 + 144);
    TurnPage();

    // The same list again: opened on the row taken last, with its read mark.
    UntilScreen(SelectKind::NORMAL, 1);
    EXPECT_EQ(Screen(1)->Cursor(), 1);
    EXPECT_TRUE(Screen(1)->Items()[1].Obj->FindChild("Check")->activeSelf());
    EXPECT_FALSE(Screen(1)->Items()[0].Obj->FindChild("Check")->activeSelf());
    Shot("text_list_again");
    Key(KeyCode::Escape); // the back row
    TurnPage();

    // The name list: the cursor walks down to 庭師 by key, and a tap on
    // that plate decides it.
    UntilScreen(SelectKind::CH_DISP, 0);
    Shot("name_list");
    Key(KeyCode::DownArrow);
    Key(KeyCode::DownArrow);
    Shot("name_list_cursor");
    // Plates at layout x 252, y 92 + 128 i.
    Tap(252, 92 + 128 * 2);
    TurnPage();
    for (int i = 0; i < 10 && endCodes.empty(); ++i) Frame();

    EXPECT_EQ(Routes(), (std::vector<std::string>{"凶器", "もういい", "庭師"}));
    EXPECT_TRUE(Logged("# SELECTX 6 0"));
    EXPECT_TRUE(Logged("# SELECTX 0 1"));
    EXPECT_TRUE(Logged("# SELECTX 13 0"));
    EXPECT_EQ(endCodes.size(), 1u);
}

} // namespace
} // namespace Adv
