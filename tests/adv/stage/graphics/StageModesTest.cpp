// Stage modes: item mode fades, the hide-interface mode, the text log and
// the system menu with the hint bar's modes and the scene blur.
#include "StageFixture.h"

#include "adv/stage/screens_api/MenuCtrl.h"
#include "adv/stage/AdvGraphicsTextLog.h"
#include "platform/render/BlurEffect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace Adv {
namespace {

// The fades show up in this group: alpha for what is seen, blocksRaycasts for whether the
// interface takes taps.
platform::CanvasGroup* NormalGroup(AdvGraphics* s) { return s->normalModeRoot->GetComponent<platform::CanvasGroup>(); }

TEST_F(StageTest, ItemModeFadesTheInterfaceOutAndBackAndDropsTheBlur) {
    auto* group = NormalGroup(stage);
    stage->StartItem();
    EXPECT_TRUE(stage->IsModeItem());
    EXPECT_FLOAT_EQ(group->alpha(), 1) << "no change in the frame it starts";
    int frames = 0;
    // Each frame takes 6 / 60 = 0.1 off the alpha, so it goes from 1 to 0 in ten frames. The limit
    // of 60 only keeps a fade that never ends from hanging the test.
    while (group->alpha() > 0 && frames < 60) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 10) << "6 alpha per second at 60 frames per second";
    // Raycasts are checked one frame after the alpha reaches 0, not in the same frame.
    Frame();
    EXPECT_FALSE(group->blocksRaycasts());
    stage->MakeBlur(0, 1, 1, true);
    ASSERT_TRUE(stage->GetBlur(0, 1, 1));
    stage->EndItem();
    Frames(12);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_TRUE(group->blocksRaycasts());
    Frame();
    EXPECT_FALSE(stage->GetBlur(0, 1, 1)) << "the end of item mode removes the scene blur";
}

TEST_F(StageTest, NewerItemFadeTakesOverFromAnOlderOne) {
    auto* group = NormalGroup(stage);
    stage->StartItem();
    // Three frames at 0.1 each leave the alpha near 0.7, so the fade-out is still under way when
    // EndItem starts the opposite one. The 30 frames after that give a leftover fade-out ample
    // time to show itself.
    Frames(3);
    stage->EndItem();
    Frames(30);
    EXPECT_FLOAT_EQ(group->alpha(), 1) << "the older fade-out must not pull the alpha down again";
    EXPECT_TRUE(group->blocksRaycasts());
}

TEST_F(StageTest, TapThatStartsHideInterfaceDoesNotEndItAndExactlyTheHiddenComeBack) {
    platform::SceneObject* window = stage->messageWindow->gameObject();
    platform::SceneObject* faces = stage->uiCanvas->gameObject()->FindChild("ToggleFaces");
    ASSERT_TRUE(faces && !faces->activeSelf());
    std::vector<platform::SceneObject*> shownBefore;
    std::vector<platform::SceneObject*> all{stage->uiCanvas->gameObject()};
    // The list grows while it is walked, which collects the whole tree under the canvas, hidden
    // objects included. Indices are used because push_back may move the storage and would
    // invalidate iterators.
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t c = 0; c < all[i]->childCount(); ++c) all.push_back(all[i]->GetChild(c));
    // An object counts as shown only if its parents are active too. Both passes walk the same list
    // in the same order, so the two results can be compared directly.
    for (auto* o : all)
        if (o->activeInHierarchy()) shownBefore.push_back(o);
    int ended = 0;
    stage->OnBasePanelClick();
    SetPad(0);
    ASSERT_TRUE(stage->IsNoUIKey());
    stage->StartNoUI([&] { ++ended; });
    EXPECT_FALSE(window->activeSelf());
    EXPECT_TRUE(stage->basePanel->gameObject()->activeSelf());
    // The tap that opened the mode is still latched in this frame, so this step must not take it
    // as the tap that ends the mode.
    stage->NoUIExec();
    EXPECT_EQ(ended, 0);
    Frame();
    SetPad(0);
    stage->NoUIExec();
    EXPECT_EQ(ended, 0);
    // A fresh tap after a frame has passed does end the mode, and the callback runs exactly once.
    stage->OnBasePanelClick();
    stage->NoUIExec();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(window->activeSelf());
    std::vector<platform::SceneObject*> shownAfter;
    for (auto* o : all)
        if (o->activeInHierarchy()) shownAfter.push_back(o);
    EXPECT_EQ(shownAfter, shownBefore);
    EXPECT_FALSE(faces->activeSelf()) << "what was hidden before stays hidden";
}

// Stands in for the log and keeps both callbacks, so a test can fire the start and the end of
// closing separately and look at the stage in between.
class FakeLog : public AdvGraphicsTextLog {
public:
    explicit FakeLog(platform::SceneObject* o) : object(o) {}
    platform::SceneObject* Object() override { return object; }
    void Open(Action a, Action b) override {
        closeStart = std::move(a);
        closed = std::move(b);
        ++opened;
    }
    void Exec() override { ++steps; }
    platform::SceneObject* object;
    Action closeStart, closed;
    int opened = 0, steps = 0;
};

TEST_F(StageTest, TextLogSetsItsHintsBlursTheSceneAndRestoresBoth) {
    auto* logObject = platform::SceneObject::Create("TextLog", stage->uiCanvas->gameObject());
    auto log = std::make_unique<FakeLog>(logObject);
    // The stage takes ownership of the log below, so this raw pointer is valid only as long as the
    // stage keeps that part.
    FakeLog* fake = log.get();
    stage->SetTextLogPart(std::move(log));
    stage->SetGuideMode("NormalCommand");
    int back = 0;
    stage->StartTextLog([&] { ++back; });
    EXPECT_EQ(GuideBar::Instance()->Mode(), "TextLog");
    // An index one below the child count means last among its siblings. The log and the hint strip
    // can both be last only because they have different parents.
    EXPECT_EQ(logObject->GetSiblingIndex() + 1, static_cast<int>(logObject->parent()->childCount()));
    platform::SceneObject* strip = stage->guide->gameObject();
    EXPECT_EQ(strip->GetSiblingIndex() + 1, static_cast<int>(strip->parent()->childCount()));
    EXPECT_TRUE(stage->IsModeItem());
    Frames(10);
    ASSERT_TRUE(stage->GetBlur(0, 1, 1));
    EXPECT_EQ(stage->GetBlur(0, 1, 1)->iterations(), 6);
    stage->TextLogExec();
    EXPECT_EQ(fake->steps, 1);
    // The start of closing ends item mode at once, but the hints and the caller's callback wait
    // for closed.
    fake->closeStart();
    EXPECT_FALSE(stage->IsModeItem());
    // Four frames catch the blur part of the way down: it still exists, with fewer than the full 6
    // iterations.
    Frames(4);
    ASSERT_TRUE(stage->GetBlur(0, 1, 1));
    EXPECT_LT(stage->GetBlur(0, 1, 1)->iterations(), 6) << "the blur winds down while the log closes";
    fake->closed();
    EXPECT_EQ(back, 1);
    EXPECT_EQ(GuideBar::Instance()->Mode(), "NormalCommand");
    Frame();
    EXPECT_FALSE(stage->GetBlur(0, 1, 1));
}

TEST_F(StageTest, TextLogOverABlurredSceneLeavesTheBlur) {
    auto* logObject = platform::SceneObject::Create("TextLog", stage->uiCanvas->gameObject());
    auto log = std::make_unique<FakeLog>(logObject);
    FakeLog* fake = log.get();
    stage->SetTextLogPart(std::move(log));
    stage->StartItem(); // a selection screen blurred the scene in item mode
    stage->MakeBlur(0, 1, 1, true);
    stage->OnUpdateSceneBlur(6);
    // The log is opened without a callback for the caller, and closed is still fired below.
    stage->StartTextLog(nullptr);
    fake->closeStart();
    EXPECT_TRUE(stage->IsModeItem()) << "the log did not start item mode, so it does not end it";
    fake->closed();
    // Ten frames are enough to notice a wrong wind-down, since in the test above the iterations
    // had already dropped after four.
    Frames(10);
    ASSERT_TRUE(stage->GetBlur(0, 1, 1));
    EXPECT_EQ(stage->GetBlur(0, 1, 1)->iterations(), 6);
}

class FakeMenu : public MenuCtrl {
public:
    void StartMenu(ResultCallback cb, AdvGame*, int m) override {
        callback = std::move(cb);
        md = m;
    }
    void Exec() override { ++steps; }
    ResultCallback callback;
    int md = -1, steps = 0;
};

TEST_F(StageTest, SystemMenuClearsTheHintsAndRestoresThemOnlyWhenStayingInTheChapter) {
    auto* menuObject = platform::SceneObject::Create("Menu", stage->uiCanvas->gameObject());
    auto* menu = menuObject->AddComponent<FakeMenu>();
    stage->menuCtrl = menu;
    // Starting the menu from first place gives the sibling check below a real move to detect.
    menuObject->SetAsFirstSibling();
    std::vector<int> results;
    // A result of 0 stays in the chapter and brings the earlier hint mode back, while -1 leaves
    // the bar empty. The caller receives the result in both cases.
    for (int result : {0, -1}) {
        stage->SetGuideMode("RootCommand");
        stage->StartSysMenu([&](int v) { results.push_back(v); }, 1);
        EXPECT_EQ(menu->md, 1);
        EXPECT_EQ(menuObject->GetSiblingIndex() + 1, static_cast<int>(menuObject->parent()->childCount()));
        EXPECT_EQ(GuideBar::Instance()->Mode(), "");
        // One step for each of the two results gives the count of 2 checked at the end.
        stage->MenuExec();
        menu->callback(result);
        EXPECT_EQ(GuideBar::Instance()->Mode(), result >= 0 ? "RootCommand" : "") << result;
    }
    EXPECT_EQ(results, (std::vector<int>{0, -1}));
    EXPECT_EQ(menu->steps, 2);
}

TEST_F(StageTest, StageStartsWithAnEmptyHintBar) {
    GuideBar* bar = GuideBar::Instance();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->Mode(), "");
    EXPECT_EQ(stage->GuideMode(), "");
}

} // namespace
} // namespace Adv
