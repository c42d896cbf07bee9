// The dialog base on its real template: when input is accepted, how each
// open and close runs, what is reported, background creation; and the busy
// overlay.
#include "DialogFixture.h"

#include "common/dialog/LoadingView.h"
#include "common/dialog/PopupWindow.h"
#include "common/screen/CanvasScalerAdjust.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using Common::PopupWindow;
using dialogtest::DialogTest;

// Each test makes its dialogs through Make, which wires them to the two report lists. A dialog
// destroys itself after closing, so tests watch the weak pointer, not the raw one, to learn when
// it is gone.
class PopupWindowTest : public DialogTest {
protected:
    // Returns a dialog that is created but not yet opened, so a test can choose the kind of
    // opening. A later call points weak at the new dialog and appends to the same report lists.
    PopupWindow* Make() {
        PopupWindow* w = PopupWindow::Create(PopupWindow::PREFAB_PATH);
        EXPECT_TRUE(w);
        if (!w) return nullptr;
        weak = w;
        // The name is copied during the report because the target belongs to the dialog and dies
        // with it; the pointers kept in reports may only be compared afterwards. A close without a
        // target is recorded as "none".
        w->_callback = [this](platform::SceneObject* t) {
            reports.push_back(t);
            reportNames.push_back(t ? t->name() : "none");
        };
        return w;
    }
    // The background child is the part that the pop scales and the slides move, so the tests
    // measure the animations on it and not on the dialog's root.
    platform::SceneObject* Bg(PopupWindow* w) { return w->gameObject()->FindChild(PopupWindow::BACKGROUND); }

    platform::WeakPtr<PopupWindow> weak;
    std::vector<platform::SceneObject*> reports;
    std::vector<std::string> reportNames;
};

TEST_F(PopupWindowTest, InputOnlyBetweenTheEndOfTheOpenAndTheStartOfTheClose) {
    PopupWindow* w = Make();
    ASSERT_TRUE(w);
    platform::SceneObject* ok = w->gameObject()->Find("Background/ButtonOK");
    ASSERT_TRUE(ok);
    w->Open();
    EXPECT_EQ(Bg(w)->localScale().x, 0.0f);
    // During the 0.3 s pop neither the back button nor a click closes it.
    Back();
    w->OnButtonClickBase(ok);
    EXPECT_FALSE(w->IsActive());
    // One tween left means that the refused inputs neither stopped the opening nor started a close
    // beside it.
    EXPECT_EQ(platform::Tween::Count(Bg(w)), 1u);
    // Back has already run two frames, one for the press and one for the release, so counting
    // starts at 2 and reaches 0.3 * 60 = 18.
    int frames = 2;
    while (!w->IsActive() && frames < 60) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 18) << "0.3 s at 60 frames a second";
    EXPECT_EQ(Bg(w)->localScale().x, 1.0f);
    // The first frame after the open takes the click.
    w->OnButtonClickBase(ok);
    // The click ends the active state at once, before the closing animation has run a frame; this
    // is what shuts out the repeated inputs below.
    EXPECT_FALSE(w->IsActive());
    // Neither a second click nor the back button during the close reports again.
    w->OnButtonClickBase(ok);
    Back();
    // After the dialog is gone, 30 more frames give a late second report the chance to appear
    // before the list is compared.
    ASSERT_TRUE(Until([&] { return !weak.Get(); }, 40));
    Frames(30);
    EXPECT_EQ(reportNames, std::vector<std::string>{"ButtonOK"});
}

TEST_F(PopupWindowTest, TheBackButtonClosesWithNoTargetAndATemplateClickReportsItsButton) {
    PopupWindow* w = Make();
    ASSERT_TRUE(w);
    w->Open();
    ASSERT_TRUE(Until([&] { return w->IsActive(); }));
    Back();
    // From here on w points to a destroyed dialog and must not be used; the second half works on a
    // new one.
    ASSERT_TRUE(Until([&] { return !weak.Get(); }, 40));
    EXPECT_EQ(reportNames, std::vector<std::string>{"none"});

    // The OK button's click goes through the template's binding.
    PopupWindow* w2 = Make();
    ASSERT_TRUE(w2);
    w2->Open();
    ASSERT_TRUE(Until([&] { return w2->IsActive(); }));
    // Press goes through the button's own click binding, where the previous test called
    // OnButtonClickBase directly, so this also fails if the template loses its binding.
    w2->gameObject()->Find("Background/ButtonOK")->GetComponent<platform::Button>()->Press();
    ASSERT_TRUE(Until([&] { return !weak.Get(); }, 40));
    EXPECT_EQ(reportNames, (std::vector<std::string>{"none", "ButtonOK"}));
}

// Left names the direction of travel: the frame comes in from home.x + 1920 and leaves to home.x -
// 1920. Up starts at home.y + 1080. The other coordinate stays at home in both.
TEST_F(PopupWindowTest, SlidesStartAndEndAScreenWidthAwayOnTheirAxis) {
    PopupWindow* w = Make();
    ASSERT_TRUE(w);
    platform::SceneObject* bg = Bg(w);
    const platform::Vec3 home = bg->localPosition();
    w->OpenWithMove(PopupWindow::MoveType::Left);
    EXPECT_EQ(bg->localPosition().x, home.x + 1920);
    EXPECT_EQ(bg->localPosition().y, home.y);
    ASSERT_TRUE(Until([&] { return w->IsActive(); }, 40));
    EXPECT_EQ(bg->localPosition().x, home.x);
    float xAtReport = 0;
    // Replaces the callback from Make to read the position at the moment of the report. It must be
    // read there, since the frame is destroyed with the dialog; a value of home.x - 1920 shows
    // that the report waits for the end of the slide.
    w->_callback = [&](platform::SceneObject* t) {
        reports.push_back(t);
        xAtReport = bg->localPosition().x;
    };
    w->CloseWithMove(PopupWindow::MoveType::Left);
    EXPECT_FALSE(w->IsActive());
    EXPECT_EQ(bg->localPosition().x, home.x) << "the slide out starts from home";
    ASSERT_TRUE(Until([&] { return !weak.Get(); }, 40));
    EXPECT_EQ(xAtReport, home.x - 1920);
    EXPECT_EQ(reports.size(), 1u);

    PopupWindow* up = Make();
    ASSERT_TRUE(up);
    up->OpenWithMove(PopupWindow::MoveType::Up);
    EXPECT_EQ(Bg(up)->localPosition().y, home.y + 1080);
    EXPECT_EQ(Bg(up)->localPosition().x, home.x);
}

TEST_F(PopupWindowTest, TheFadeInWaitsAFrameThenReachesFullAlphaInASixthOfASecond) {
    PopupWindow* w = Make();
    ASSERT_TRUE(w);
    w->OpenWithFade();
    // The group is fetched after OpenWithFade because the fade is what adds it.
    auto* g = w->gameObject()->GetComponent<platform::CanvasGroup>();
    ASSERT_TRUE(g) << "the fade adds a canvas group";
    EXPECT_EQ(g->alpha(), 0.0f);
    // The group blocks the pointer even at alpha 0, so nothing beneath the dialog can be clicked
    // while it is still invisible.
    EXPECT_TRUE(g->blocksRaycasts());
    Frame();
    EXPECT_FLOAT_EQ(g->alpha(), 0.1f) << "6 per second from the frame after the start";
    int frames = 1;
    while (!w->IsActive() && frames < 60) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(g->alpha(), 1.0f);
    // Ten steps of 6 / 60 = 0.1 reach full alpha, but a float sum can fall just short of 1, so a
    // frame or two more is allowed.
    EXPECT_GE(frames, 10);
    EXPECT_LE(frames, 12);
    // Both start at values the checks below reject, so a callback that was never called cannot
    // pass for a finished fade.
    float alphaAtReport = -1;
    bool blocksAtReport = true;
    w->_callback = [&](platform::SceneObject* t) {
        reports.push_back(t);
        alphaAtReport = g->alpha();
        blocksAtReport = g->blocksRaycasts();
    };
    w->CloseWithFade();
    ASSERT_TRUE(Until([&] { return !weak.Get(); }, 30));
    EXPECT_EQ(alphaAtReport, 0.0f);
    EXPECT_FALSE(blocksAtReport);
    EXPECT_EQ(reports, std::vector<platform::SceneObject*>{nullptr});
}

// Show returns before the dialog exists and leaves a root object named Loader at work. The load
// callback gets the dialog with its opening already started, and the loader is gone by the time
// the wait ends.
TEST_F(PopupWindowTest, BackgroundCreationOpensBeforeTheLoadCallbackAndRemovesTheLoader) {
    PopupWindow* loaded = nullptr;
    float scaleAtLoad = -1;
    size_t tweensAtLoad = 0;
    PopupWindow::Show([this](platform::SceneObject* t) { reportNames.push_back(t ? t->name() : "none"); },
                      [&](PopupWindow* w) {
                          loaded = w;
                          platform::SceneObject* bg = w->gameObject()->FindChild(PopupWindow::BACKGROUND);
                          // Scale and tween count are taken inside the callback, because only
                          // there are they sure to show the state at loading; later frames advance
                          // the pop.
                          scaleAtLoad = bg->localScale().x;
                          tweensAtLoad = platform::Tween::Count(bg);
                      });
    ASSERT_TRUE(FindRoot("Loader"));
    ASSERT_TRUE(Until([&] { return loaded != nullptr; }, 10));
    EXPECT_EQ(scaleAtLoad, 0.0f);
    EXPECT_EQ(tweensAtLoad, 1u) << "the open has begun";
    EXPECT_FALSE(FindRoot("Loader"));
    ASSERT_TRUE(Until([&] { return loaded->IsActive(); }));
    Back();
    Frames(30);
    EXPECT_EQ(reportNames, std::vector<std::string>{"none"});
}

TEST_F(PopupWindowTest, AMissingTemplateOrFrameLeavesNothingActiveAndNoLoaderBehind) {
    bool loaded = false;
    // A template that cannot be found gives no load callback at all, only a log line with its
    // name, so a caller must not wait for the callback alone.
    PopupWindow::Create2("Prefabs/Common/Views/NoSuchDialog", nullptr, [&](PopupWindow*) { loaded = true; });
    Frames(5);
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(FindRoot("Loader"));
    EXPECT_TRUE(Logged("NoSuchDialog"));

    PopupWindow* w = Make();
    ASSERT_TRUE(w);
    // Without its frame the dialog has nothing to animate and never becomes active. The back
    // button is then ignored, nothing is reported and the dialog stays alive, which is why w may
    // still be asked at the end.
    platform::SceneObject::DestroyImmediate(Bg(w));
    w->Open();
    Back();
    Frames(30);
    EXPECT_FALSE(w->IsActive());
    EXPECT_TRUE(reports.empty());
}

TEST_F(PopupWindowTest, TheOpenDialogDrawsItsFrameOverADimmedScreen) {
    PopupWindow* w = Make();
    ASSERT_TRUE(w);
    w->gameObject()->Find("Background/Title")->GetComponent<platform::Text>()->SetText("お知らせ");
    w->gameObject()->Find("Background/Message")->GetComponent<platform::Text>()->SetText("ダイアログの本文です");
    w->Open();
    ASSERT_TRUE(Until([&] { return w->IsActive(); }));
    // The brightness counts below look at the picture drawn and captured here, so this must follow
    // the end of the opening.
    Shot("popup");
    // The frame's rim at the centre column, the label of OK on its button.
    EXPECT_GT(testsupport::HeadlessGraphics::CountBright(940, 230, 980, 250, 180), 0);
    EXPECT_GT(testsupport::HeadlessGraphics::CountBright(900, 700, 1020, 760, 200), 0) << "OK";
    EXPECT_EQ(testsupport::HeadlessGraphics::CountBright(0, 0, 300, 300, 40), 0) << "outside the frame it is dark";
}

// ---- the busy overlay

class LoadingViewTest : public DialogTest {};

// A delay of 0.2 s is 12 frames at 1/60 s. The cancel comes after 10, and the 30 frames after it
// run well past the moment the spinner would have appeared.
TEST_F(LoadingViewTest, ASpinnerCancelledWithinItsDelayNeverShows) {
    Common::LoadingView* v = Common::LoadingView::Instance();
    ASSERT_TRUE(v);
    platform::SceneObject* spinner = v->image.Get()->gameObject();
    v->VisibleLater(0.2f);
    // Visible tells whether the overlay is up, not its spinner, so it is already true during the
    // delay.
    EXPECT_TRUE(v->Visible());
    EXPECT_FALSE(spinner->activeSelf());
    // Until its spinner shows, the overlay catches the pointer without
    // dimming the screen.
    auto* block = v->gameObject()->FindChild("Block")->GetComponent<platform::Image>();
    EXPECT_EQ(block->color().a, 0.0f);
    EXPECT_TRUE(block->raycastTarget());
    bool everShown = false;
    for (int i = 0; i < 10; ++i) {
        Frame();
        // The state is gathered on each frame, so a spinner that flashed up for a single frame
        // would still be caught.
        everShown |= spinner->activeSelf();
    }
    v->SetVisible(false);
    EXPECT_FALSE(v->Visible()) << "hidden at once";
    for (int i = 0; i < 30; ++i) {
        Frame();
        everShown |= spinner->activeSelf();
    }
    EXPECT_FALSE(everShown);

    // Left alone, the spinner comes after its delay; a later request's
    // delay is not cut short by an earlier one's.
    v->VisibleLater(0.2f);
    Frames(6);
    // The first request would be due 12 frames after it was made, this one 42 frames from now.
    // After 20 more frames the first is overdue yet nothing shows; after another 30 the second has
    // come due.
    v->VisibleLater(0.7f);
    Frames(20);
    EXPECT_FALSE(spinner->activeSelf());
    Frames(30);
    EXPECT_TRUE(spinner->activeSelf());
    EXPECT_GT(block->color().a, 0.0f) << "dimmed with the spinner";
    Shot("busy");
    EXPECT_GT(testsupport::HeadlessGraphics::CountBright(900, 480, 1020, 600, 180), 0) << "the spinner";
}

TEST_F(LoadingViewTest, TheOverlaySurvivesSceneChangesAndIsRebuiltWhenDestroyed) {
    Common::LoadingView* v = Common::LoadingView::Instance();
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->Visible()) << "visible on creation";
    platform::SceneManager::Instance().Register("Next", [](platform::Scene&) {});
    // The scene change gets a few frames to take effect; the same pointer afterwards shows that
    // the overlay was kept and not built anew.
    platform::SceneManager::Instance().LoadScene("Next");
    Frames(3);
    EXPECT_EQ(Common::LoadingView::Instance(), v);
    platform::SceneObject::Destroy(v->gameObject());
    Frame();
    // v is destroyed by now. Comparing its address with the new one would prove nothing, since
    // memory can be reused, so the test only asks for a working overlay.
    Common::LoadingView* again = Common::LoadingView::Instance();
    ASSERT_TRUE(again);
    EXPECT_NE(again, nullptr);
    EXPECT_TRUE(again->gameObject()->GetComponent<CanvasScalerAdjust>()) << "fitted to the screen";
}

} // namespace
