// System keys: pad masks, on-screen button latches and toggles.
#include "StageFixture.h"

#include "adv/engine/services/EngineServices.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace Adv {
namespace {

using Common::Pad;

// Every latched button ages the same way after each frame's updates.
struct LatchCase {
    const char* name;
    // The click goes through the handler of the on-screen button and the poll through the
    // predicate the engine asks, so a case covers the latch from end to end. Plain function
    // pointers suffice because the lambdas capture nothing.
    void (*click)(AdvGraphics&);
    bool (*poll)(AdvGraphics&);
};

const LatchCase kLatches[] = {
    {"system menu", [](AdvGraphics& g) { g.OnSysMenuButtonClick(); }, [](AdvGraphics& g) { return g.IsSysMenuKey(); }},
    {"text log", [](AdvGraphics& g) { g.OnTextLogButtonClick(); }, [](AdvGraphics& g) { return g.IsTextLogKey(true); }},
    {"tap panel", [](AdvGraphics& g) { g.OnBasePanelClick(); }, [](AdvGraphics& g) { return g.IsNoUIKey(); }},
};

TEST_F(StageTest, ClickPolledInItsFrameIsGoneAtTheEndOfThatFrame) {
    for (const auto& c : kLatches) {
        // With the pad masks cleared, only the latch can make the predicate true.
        SetPad(0);
        c.click(*stage);
        EXPECT_TRUE(c.poll(*stage)) << c.name;
        EXPECT_TRUE(c.poll(*stage)) << c.name << ": a second poll in the same frame still sees it";
        Frame();
        // The pad rewrites its masks during the frame, so they are cleared again before the poll.
        SetPad(0);
        EXPECT_FALSE(c.poll(*stage)) << c.name;
    }
}

// An unpolled click survives one frame end but not two. The first half polls after one frame and
// still sees the click, the second lets two frames pass without a poll.
TEST_F(StageTest, ClickNobodyPollsLastsIntoTheNextFrameOnly) {
    for (const auto& c : kLatches) {
        c.click(*stage);
        Frame(); // arrived after the poll of its frame
        SetPad(0);
        EXPECT_TRUE(c.poll(*stage)) << c.name;
        // The click polled above runs out in this frame, so the next one starts from a clear
        // latch.
        Frame();
        c.click(*stage);
        Frame();
        Frame();
        SetPad(0);
        EXPECT_FALSE(c.poll(*stage)) << c.name << ": unpolled for a whole frame after it";
    }
}

// Without the renewal the first click would be two frames old at the poll and already gone, as in
// the test above.
TEST_F(StageTest, SecondClickRenewsTheLatch) {
    stage->OnSysMenuButtonClick();
    Frame();
    stage->OnSysMenuButtonClick();
    Frame();
    SetPad(0);
    EXPECT_TRUE(stage->IsSysMenuKey());
}

TEST_F(StageTest, HoldingXPlaysAutomaticallyOnlyWhileHeldAndEndsTheToggle) {
    stage->OnTextAutoButtonClick();
    SetPad(0);
    EXPECT_TRUE(stage->IsAutoPlayKey());
    SetPad(0, Pad::BUTTON_X);
    // This poll, made while X is held, is what clears textAutoOn. That is why the release below
    // ends auto play instead of falling back to the toggle.
    EXPECT_TRUE(stage->IsAutoPlayKey());
    EXPECT_FALSE(stage->textAutoOn);
    SetPad(0);
    EXPECT_FALSE(stage->IsAutoPlayKey());
}

TEST_F(StageTest, AutoButtonShowsItsStateOnEveryRead) {
    auto* face = stage->textAutoButton->GetComponent<platform::Image>();
    stage->OnTextAutoButtonClick();
    SetPad(0);
    // The result is not used here; the poll is made for its effect on the button's picture.
    stage->IsAutoPlayKey();
    EXPECT_EQ(face->sprite(), stage->textAutoOnImage->sprite());
    stage->OnTextAutoButtonClick();
    stage->IsAutoPlayKey();
    EXPECT_EQ(face->sprite(), stage->textAutoOffImage->sprite());
}

class SectionServices : public LocalEngineServices {
public:
    // Both the flag and the number must match, so a true answer also shows that the engine asked
    // about the section held in uflag[131].
    bool IsSectionDone(int s) override { return read && s == section; }
    bool read = false;
    int section = 7;
};

TEST_F(StageTest, SkipWorksOnlyInASectionReadBefore) {
    SectionServices services;
    game->SetServices(&services);
    game->uflag[131] = 7;
    auto* face = stage->textSkipButton->GetComponent<platform::Image>();
    stage->OnTextSkipButtonClick();
    SetPad(0);
    EXPECT_FALSE(stage->IsSkipPlayKey()) << "unread section";
    EXPECT_TRUE(stage->textSkipOn) << "the toggle itself flipped";
    EXPECT_EQ(face->sprite(), stage->textSkipOffImage->sprite());
    // Nothing is clicked between the two polls, so the toggle set earlier takes effect as soon as
    // the section counts as read, and the poll itself changes the picture.
    services.read = true;
    EXPECT_TRUE(stage->IsSkipPlayKey());
    EXPECT_EQ(face->sprite(), stage->textSkipOnImage->sprite());
    SetPad(0, Pad::BUTTON_Y);
    EXPECT_TRUE(stage->IsSkipPlayKey());
    EXPECT_FALSE(stage->textSkipOn);
    SetPad(0);
    EXPECT_FALSE(stage->IsSkipPlayKey());
    // The services object is a local of this test while the game lives on until TearDown, so the
    // pointer is taken back before the object goes away.
    game->SetServices(nullptr);
}

// The flag blocks both forms of up and nothing else: ZR opens the log either way, and down does
// not open it even with the flag off.
TEST_F(StageTest, TextLogKeyByUpOnlyWhenTheEngineAllowsIt) {
    struct Case {
        uint32_t trigger;
        bool disableUp;
        bool opens;
    } cases[] = {
        {Pad::BUTTON_ZR, true, true},          {Pad::BUTTON_ZR, false, true},
        {Pad::BUTTON_UP, false, true},         {Pad::BUTTON_UP, true, false},
        {Pad::BUTTON_EMULATION_UP, false, true}, {Pad::BUTTON_EMULATION_UP, true, false},
        {Pad::BUTTON_DOWN, false, false},
    };
    for (const auto& c : cases) {
        SetPad(c.trigger);
        EXPECT_EQ(stage->IsTextLogKey(c.disableUp), c.opens) << c.trigger << " disableUp " << c.disableUp;
    }
}

TEST_F(StageTest, SmokeKeyOnlyWhileTheButtonIsInteractable) {
    platform::SceneObject* button = stage->tabakoButton.Get();
    SetPad(Pad::BUTTON_R);
    EXPECT_FALSE(stage->IsTabakoKey()) << "hidden with the window";
    button->SetActive(true);
    auto* group = button->GetOrAddComponent<platform::CanvasGroup>();
    group->SetInteractable(true);
    EXPECT_TRUE(stage->IsTabakoKey());
    group->SetInteractable(false);
    EXPECT_FALSE(stage->IsTabakoKey());
    // The group is still not interactable here, so a click on the button does not get round the
    // check that already stopped the R key.
    stage->OnTabakoButtonClick();
    SetPad(0);
    EXPECT_FALSE(stage->IsTabakoKey());
}

TEST_F(StageTest, PadKeysOfTheSimplePredicates) {
    SetPad(Pad::BUTTON_START);
    EXPECT_TRUE(stage->IsSysMenuKey());
    SetPad(Pad::BUTTON_ZL);
    EXPECT_TRUE(stage->IsNoUIKey());
    SetPad(Pad::BUTTON_A | Pad::BUTTON_B);
    EXPECT_FALSE(stage->IsSysMenuKey());
    EXPECT_FALSE(stage->IsNoUIKey());
}

TEST_F(StageTest, ForwardByDownOnlyWhileTheMainWindowIsCurrent) {
    SetPad(Pad::BUTTON_DOWN);
    EXPECT_TRUE(stage->IsMessageForward());
    // No frame runs between the two polls, so the down key is still set and only the missing
    // window can change the answer.
    stage->curMessageCtrl.Reset();
    EXPECT_FALSE(stage->IsMessageForward());
}

} // namespace
} // namespace Adv
