// The control-hint bar's modes and the help screen's fades, from their
// real templates.
#include "adv/screens/guide/GuideBar.h"
#include "adv/screens/help/HelpCtrl.h"
#include "adv/stage/AdvGraphicsTemplateTypes.h"
#include "common/input/Pad.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "support/HeadlessGraphics.h"

#include <gtest/gtest.h>

namespace {

// Checks the hint bar through its shared instance and the help screen through one created under a
// plain parent object. Headless graphics are set up and the template types registered before each
// test, and the graphics are torn down after it. What the bar shows is read from the scene objects
// under its background, not from the mode it reports, so the two can be checked against each
// other. Fades advance only as the tests run frames of 1/60 second.
class GuideTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::HeadlessGraphics::Setup();
        Adv::AdvGraphicsTemplateTypes::RegisterAll();
        GuideBar::RegisterTemplateType();
        HelpCtrl::RegisterTemplateType();
    }
    void TearDown() override { testsupport::HeadlessGraphics::Teardown(); }
    void Frame() { platform::SceneManager::Instance().Frame(1.0f / 60); }
    // Collects the names of the background's active children; a hint set's object carries the name
    // of its mode, so the result compares directly with the mode set.
    std::vector<std::string> ShownSets(GuideBar* bar) {
        std::vector<std::string> shown;
        platform::SceneObject* bg = bar->bg->gameObject();
        for (size_t i = 0; i < bg->childCount(); ++i)
            if (bg->GetChild(i)->activeSelf()) shown.push_back(bg->GetChild(i)->name());
        return shown;
    }
};

// Every mode the stage and the selection hosting set has its own hint set.
const char* const kModes[] = {"Item", "MemoChar", "MemoChar2", "MemoResearch", "MemoDiagram", "Map", "Touch",
                              "Touch2", "UseItem", "Look", "Char", "RootCommand", "RootCommand2", "RootCommand_1",
                              "RootCommand2_1", "RootCommand_2", "RootCommand2_2", "NormalCommand",
                              "NormalCommand2", "TextLog"};

TEST_F(GuideTest, EachModeShowsExactlyItsOwnHintSetOnAnOpaqueBar) {
    GuideBar* bar = GuideBar::Instance();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->Mode(), "");
    // The same bar goes through all modes in turn, so finding a single name each time also proves
    // that the set before it was hidden.
    for (const char* mode : kModes) {
        bar->SetMode(mode);
        EXPECT_EQ(ShownSets(bar), std::vector<std::string>{mode});
        EXPECT_EQ(bar->bg->color().a, 1.0f) << mode;
        platform::SceneObject* set = bar->bg->gameObject()->FindChild(mode);
        EXPECT_GE(set->childCount(), 4u) << mode << ": at least two hints, each a key and a label";
    }
    // The loop shows that each listed mode has a set; the equal count shows the reverse. A hint
    // set added to the template therefore needs its name in kModes too.
    EXPECT_EQ(bar->bg->gameObject()->childCount(), std::size(kModes)) << "no hint set the documents do not name";
}

TEST_F(GuideTest, EmptyModeHidesAllAndClearsTheBackgroundUnknownModeLeavesAnEmptyOpaqueBar) {
    GuideBar* bar = GuideBar::Instance();
    // A real mode comes first so that the next call has a set to hide and an opaque background to
    // clear.
    bar->SetMode("Look");
    bar->SetMode("");
    EXPECT_TRUE(ShownSets(bar).empty());
    EXPECT_EQ(bar->bg->color().a, 0.0f);
    bar->SetMode("NoSuchMode");
    EXPECT_TRUE(ShownSets(bar).empty());
    EXPECT_EQ(bar->bg->color().a, 1.0f);
    EXPECT_EQ(bar->Mode(), "NoSuchMode");
}

TEST_F(GuideTest, HidingKeepsTheModeAndANewSceneBuildsAFreshBar) {
    GuideBar* bar = GuideBar::Instance();
    bar->SetMode("Map");
    bar->SetVisible(false);
    EXPECT_FALSE(bar->Visible());
    bar->SetVisible(true);
    EXPECT_EQ(bar->Mode(), "Map");
    EXPECT_EQ(GuideBar::Instance(), bar);
    // The new scene's builder adds nothing, so the bar found afterwards does not come from it.
    platform::SceneManager::Instance().Register("Next", [](platform::Scene&) {});
    platform::SceneManager::Instance().LoadScene("Next");
    Frame();
    Frame();
    GuideBar* fresh = GuideBar::Instance();
    ASSERT_TRUE(fresh);
    // The mode tells the new bar from the old one, which was left on Map. Comparing pointers would
    // not do, since a new object may get the old one's address.
    EXPECT_EQ(fresh->Mode(), "");
}

TEST_F(GuideTest, HelpIgnoresBWhileFadingInThenClosesAndReportsZeroOnce) {
    auto* parent = platform::SceneObject::Create("Menu");
    HelpCtrl* help = HelpCtrl::Create(parent);
    ASSERT_TRUE(help);
    auto* group = help->gameObject()->GetComponent<platform::CanvasGroup>();
    EXPECT_EQ(group->alpha(), 0.0f);
    std::vector<int> reports;
    // The second round reopens the same screen, which must fade in, ignore the early cancel and
    // report just as the first time.
    for (int round = 0; round < 2; ++round) {
        help->StartHelp([&](int v) { reports.push_back(v); });
        Frame();
        help->OnCancelClick();
        EXPECT_FALSE(help->IsEnabled());
        int frames = 0;
        // The cap of 60 frames makes a screen that never takes input fail the checks below instead
        // of hanging the test.
        while (!help->IsEnabled() && frames < 60) {
            Frame();
            ++frames;
        }
        EXPECT_EQ(group->alpha(), 1.0f);
        EXPECT_TRUE(group->blocksRaycasts());
        help->OnCancelClick();
        // Input is off as soon as the cancel returns, before any frame of the fade-out has run.
        EXPECT_FALSE(help->IsEnabled());
        for (int i = 0; i < 20; ++i) Frame();
        EXPECT_EQ(group->alpha(), 0.0f) << "round " << round;
    }
    // Two rounds with two cancels each give only two zeros, so the cancels during the fade-in
    // reported nothing.
    EXPECT_EQ(reports, (std::vector<int>{0, 0}));
}

} // namespace
