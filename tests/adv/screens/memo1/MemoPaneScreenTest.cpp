// The single-pane notebook window, built from its template into the real
// stage and driven as the stage drives it: opened and closed through the
// stage's notebook operations, its keys read in the stage's per-frame step.
#include "adv/screens/select/SelectFixture.h"

#include "adv/screens/memo1/MemoPaneScreen.h"
#include "adv/engine/tables/ScenarioTables.h"
#include "adv/stage/MsgCtrl.h"
#include "asm/Assembler.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

#include <filesystem>

namespace Adv {
namespace {

namespace fs = std::filesystem;
using platform::KeyCode;

class MemoPaneTest : public SelectTest {
protected:
    void SetUp() override {
        SelectTest::SetUp();
        MemoPaneScreen::RegisterTemplateType();
        memo = MemoPaneScreen::Create(stage->uiCanvas->gameObject(), game);
        ASSERT_TRUE(memo);
        stage->memoCtrl = platform::WeakPtr<MemoCtrl>(memo);
    }
    // One frame with the stage's notebook step after the screens' steps.
    void Step() {
        Frame();
        if (runMemoExec) stage->MemoExec();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    void Press(KeyCode key) {
        platform::Input::InjectKey(key, true);
        Step();
        platform::Input::InjectKey(key, false);
        Step();
    }
    float Alpha() const { return memo->gameObject()->GetComponent<platform::CanvasGroup>()->alpha(); }
    bool Blocks() const { return memo->gameObject()->GetComponent<platform::CanvasGroup>()->blocksRaycasts(); }
    void UntilOpen() {
        for (int i = 0; i < 60 && !memo->IsEnabled(); ++i) Step();
        ASSERT_TRUE(memo->IsEnabled());
    }

    MemoPaneScreen* memo = nullptr;
    bool runMemoExec = true;
};

TEST_F(MemoPaneTest, CreatedHiddenWithABlackMessageControlAndNoPrompt) {
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(memo->IsEnabled());
    EXPECT_FALSE(Blocks());
    ASSERT_TRUE(memo->MessageCtrl());
    EXPECT_EQ(memo->MessageCtrl()->gameObject()->parent(), memo->messageArea.Get());
    ASSERT_TRUE(memo->Prompt());
    EXPECT_FALSE(memo->Prompt()->gameObject()->activeSelf());
    EXPECT_EQ(memo->TabNo(), 0);
}

TEST_F(MemoPaneTest, OpensAfterAnIdleFrameAndTakesInputTheFrameAfterItIsOpaque) {
    int closed = 0;
    memo->StartMemo([&closed] { ++closed; });
    std::vector<float> alphas;
    std::vector<bool> enabled;
    for (int i = 0; i < 12; ++i) {
        Step();
        alphas.push_back(Alpha());
        enabled.push_back(memo->IsEnabled());
    }
    // Started between frames, so the frame it began in is the last one:
    // + 6/60 a frame from the next, 1 on the tenth, input on the eleventh.
    EXPECT_NEAR(alphas[0], 0.1f, 1e-4);
    EXPECT_LT(alphas[8], 1.0f);
    EXPECT_EQ(alphas[9], 1.0f);
    EXPECT_FALSE(enabled[9]);
    EXPECT_TRUE(enabled[10]);
    EXPECT_TRUE(Blocks());

    // B closes without a sound: input off at once, the callback the frame
    // after the alpha has reached 0; the tab stays.
    Press(KeyCode::Escape);
    EXPECT_FALSE(memo->IsEnabled());
    EXPECT_FALSE(Blocks());
    for (int i = 0; i < 20 && closed == 0; ++i) Step();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Alpha(), 0.0f);
}

TEST_F(MemoPaneTest, LAndRWalkTheTabsAndCallTheirHandlers) {
    std::vector<int> calls;
    for (int t = 0; t < 3; ++t) memo->SetTab(t, [&calls, t] { calls.push_back(t); });
    memo->SetTab(3, [&calls] { calls.push_back(99); }); // ignored
    memo->StartMemo(nullptr);
    UntilOpen();
    struct Case {
        KeyCode key;
        std::vector<int> tabs;
    } cases[] = {{KeyCode::L, {2, 1, 0}}, {KeyCode::R, {1, 2, 0}}};
    for (const Case& c : cases) {
        calls.clear();
        std::vector<int> tabs;
        for (int i = 0; i < 3; ++i) {
            Press(c.key);
            tabs.push_back(memo->TabNo());
            // Exactly the current tab's button is interactable.
            EXPECT_EQ(memo->tab1->interactable(), memo->TabNo() == 0);
            EXPECT_EQ(memo->tab2->interactable(), memo->TabNo() == 1);
            EXPECT_EQ(memo->tab3->interactable(), memo->TabNo() == 2);
        }
        EXPECT_EQ(tabs, c.tabs);
        EXPECT_EQ(calls, c.tabs);
    }

    // A tab without a handler: the buttons change, nothing is called.
    memo->SetTab(1, nullptr);
    calls.clear();
    Press(KeyCode::R);
    EXPECT_EQ(memo->TabNo(), 1);
    EXPECT_TRUE(memo->tab2->interactable());
    EXPECT_TRUE(calls.empty());

    // B and L in the same frame: only B acts.
    platform::Input::InjectKey(KeyCode::Escape, true);
    platform::Input::InjectKey(KeyCode::L, true);
    Step();
    platform::Input::InjectKey(KeyCode::Escape, false);
    platform::Input::InjectKey(KeyCode::L, false);
    Step();
    EXPECT_FALSE(memo->IsEnabled());
    EXPECT_EQ(memo->TabNo(), 1);
}

TEST_F(MemoPaneTest, KeysAreIgnoredWhileFadingAndWhileTheStageHoldsIt) {
    std::vector<int> calls;
    memo->SetTab(2, [&calls] { calls.push_back(2); });
    memo->StartMemo(nullptr);
    Step();
    Press(KeyCode::L); // still fading in
    EXPECT_EQ(memo->TabNo(), 0);
    UntilOpen();

    stage->PushCtrl(); // the system menu opens
    EXPECT_FALSE(memo->IsEnabled());
    EXPECT_TRUE(stage->Selection().IsCtrlEnabled() == false);
    Press(KeyCode::L);
    Press(KeyCode::Escape);
    EXPECT_EQ(memo->TabNo(), 0);
    EXPECT_EQ(Alpha(), 1.0f);
    stage->PopCtrl();
    EXPECT_TRUE(memo->IsEnabled());
    EXPECT_TRUE(stage->Selection().IsCtrlEnabled());
    Press(KeyCode::L);
    EXPECT_EQ(memo->TabNo(), 2);
    EXPECT_EQ(calls, (std::vector<int>{2}));

    // Closing: keys do nothing more.
    Press(KeyCode::Escape);
    Press(KeyCode::R);
    EXPECT_EQ(memo->TabNo(), 2);
}

TEST_F(MemoPaneTest, EndMemoOnAHiddenWindowCallsBackTwoFramesLater) {
    int closed = 0;
    memo->EndMemo([&closed] { ++closed; });
    Step();
    EXPECT_EQ(closed, 0);
    Step();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Alpha(), 0.0f);
}

// The script opens the window, prints into its pane, and closes it; the
// stage's message control is the pane's while it is open.
TEST_F(MemoPaneTest, TheScriptPrintsIntoThePane) {
    runSelectExec = false;
    runMemoExec = false; // the engine runs the stage's steps now
    ScenarioTables::LoadForChapter(1);
    Assembler assembler;
    std::vector<uint8_t> bytes = assembler.AssembleOrThrow(R"(
    MSGWIN 255
    DRB 2, 0
    MCMD_00 25
    TEXT "手帳の一頁目。\n黒田時計店　午後五時"
    PF
    MCMD_00 26
    TEXT "手帳を閉じた。"
    PF
    END
)");
    std::vector<int> endCodes;
    game->SetEndCallback([&endCodes](int c) { endCodes.push_back(c); });
    ASSERT_TRUE(game->StartChapter(bytes, assembler.Characters().Bytes()));
    game->TitleNo = 1;
    game->initialized = true;
    for (int i = 0; i < 600 && !(memo->IsEnabled() && game->gamePhase == AdvGame::PHASE_PFWAIT &&
                                 !stage->Message().IsMessageBusy());
         ++i)
        Step();
    ASSERT_TRUE(memo->IsEnabled());
    EXPECT_NE(memo->MessageCtrl()->MainText().find("手帳の一頁目"), std::string::npos);
    EXPECT_EQ(stage->messageCtrl->MainText().find("手帳の一頁目"), std::string::npos);

    fs::path shots = fs::path(ADV_BUILD_DIR) / "screenshots";
    fs::create_directories(shots);
    auto& r = platform::SceneRenderer::Instance();
    r.ForceRedraw();
    r.Render();
    EXPECT_TRUE(r.SaveScreenshot((shots / "memo_pane.png").string()));

    Press(KeyCode::Return);
    for (int i = 0; i < 600 && !(game->gamePhase == AdvGame::PHASE_PFWAIT && !stage->Message().IsMessageBusy()); ++i) Step();
    EXPECT_NE(stage->messageCtrl->MainText().find("手帳を閉じた"), std::string::npos);
    for (int i = 0; i < 30 && Alpha() > 0; ++i) Step();
    EXPECT_EQ(Alpha(), 0.0f);
}

} // namespace
} // namespace Adv
