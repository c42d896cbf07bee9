// The notebook frame on the real stage: tab registration and addresses,
// the current tab's look, the "updated" badges from user flags 278 and 279,
// and its fades.
#include "../select/SelectFixture.h"

#include "adv/screens/memo/MemoTopScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace Adv {
namespace {

class MemoTopTest : public SelectTest {
protected:
    void SetUp() override {
        SelectTest::SetUp();
        top = dynamic_cast<MemoTopScreen*>(stage->memoTopCtrl.Get());
        ASSERT_TRUE(top);
    }
    static bool Shown(platform::Component* c) { return c && c->gameObject()->activeSelf(); }
    float Alpha() const { return top->gameObject()->GetComponent<platform::CanvasGroup>()->alpha(); }

    MemoTopScreen* top = nullptr;
};

TEST_F(MemoTopTest, MadeByTheStageTransparentAndClosed) {
    EXPECT_EQ(top->gameObject()->parent(), stage->uiCanvas->gameObject());
    EXPECT_FALSE(top->IsEnabled());
    EXPECT_FLOAT_EQ(Alpha(), 0);
    EXPECT_FALSE(top->gameObject()->GetComponent<platform::CanvasGroup>()->blocksRaycasts());
    EXPECT_EQ(top->GetTab(0), 0);
    EXPECT_EQ(top->GetTab(1), 0);
}

TEST_F(MemoTopTest, RegisteredTabsKeepTheirAddresses) {
    top->Clear();
    top->RegisterTab(0, 500);
    top->RegisterTab(1, 800);
    top->RegisterTab(2, 900); // the relationship tab has no address
    top->RegisterTab(-1, 950);
    EXPECT_EQ(top->GetTab(0), 500);
    EXPECT_EQ(top->GetTab(1), 800);
    EXPECT_EQ(top->GetTab(2), 0);
    EXPECT_EQ(top->GetTab(-1), 0);
    EXPECT_TRUE(Shown(top->tab1.Get()));
    EXPECT_TRUE(Shown(top->tab2.Get()));
    // A later registration of the same tab wins.
    top->RegisterTab(0, 600);
    EXPECT_EQ(top->GetTab(0), 600);

    top->Clear();
    EXPECT_FALSE(Shown(top->tab1.Get()));
    EXPECT_FALSE(Shown(top->tab2.Get()));
    EXPECT_EQ(top->GetTab(0), 0);
    EXPECT_EQ(top->GetTab(1), 0);
    top->RegisterTab(0, 700);
    EXPECT_TRUE(Shown(top->tab1.Get()));
    EXPECT_FALSE(Shown(top->tab2.Get()));
    EXPECT_EQ(top->GetTab(1), 0);
}

TEST_F(MemoTopTest, CurrentTabTakesTheNotInteractableLook) {
    struct Case {
        int no, tabNo;
        bool tab1, tab2;
    } cases[] = {{0, 0, false, true}, {1, 1, true, false}, {2, 0, false, true}, {3, 1, true, false}, {-1, -1, true, true}};
    for (const Case& c : cases) {
        top->SetTab(c.no);
        EXPECT_EQ(top->TabNo(), c.tabNo) << c.no;
        EXPECT_EQ(top->tab1->interactable(), c.tab1) << c.no;
        EXPECT_EQ(top->tab2->interactable(), c.tab2) << c.no;
    }
}

TEST_F(MemoTopTest, BadgesShowTheFlagsAtRegistrationAndLookingClearsThem) {
    game->uflag[278] = 1;
    game->uflag[279] = 0;
    top->Clear();
    top->RegisterTab(0, 10);
    top->RegisterTab(1, 20);
    EXPECT_TRUE(Shown(top->badge1.Get()));
    EXPECT_FALSE(Shown(top->badge2.Get()));
    // A flag set after registration shows from the next registration on.
    game->uflag[279] = 3;
    EXPECT_FALSE(Shown(top->badge2.Get()));
    top->SetTab(0);
    EXPECT_EQ(game->uflag[278], 0);
    EXPECT_FALSE(Shown(top->badge1.Get()));
    EXPECT_EQ(game->uflag[279], 3);
    top->RegisterTab(1, 20);
    EXPECT_TRUE(Shown(top->badge2.Get()));
    top->SetTab(1);
    EXPECT_EQ(game->uflag[279], 0);
    EXPECT_FALSE(Shown(top->badge2.Get()));
    // Looking clears the flag even when no badge was shown.
    game->uflag[278] = 1;
    top->SetTab(2);
    EXPECT_EQ(game->uflag[278], 0);
}

// One idle frame, then 6 alpha per second: 10 frames at 1/60 s to 1.
TEST_F(MemoTopTest, OpensAndClosesWithAFade) {
    top->StartMemoTop();
    EXPECT_TRUE(top->IsEnabled());
    EXPECT_FLOAT_EQ(Alpha(), 0);
    Frame();
    EXPECT_NEAR(Alpha(), 0.1f, 1e-5);
    Frames(4);
    EXPECT_GT(Alpha(), 0.3f);
    EXPECT_LT(Alpha(), 1.0f);
    Frames(8);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_FALSE(top->gameObject()->GetComponent<platform::CanvasGroup>()->blocksRaycasts());
    top->SetButtonBackActive(true);
    EXPECT_TRUE(top->buttonBack->activeSelf());
    top->EndMemoTop();
    EXPECT_FALSE(top->IsEnabled());
    Frames(14);
    EXPECT_FLOAT_EQ(Alpha(), 0);
}

} // namespace
} // namespace Adv
