// MenuScreen: what each of the six buttons does, and the screens it opens.
#include "adv/engine/AdvGame.h"
#include "adv/screens/chart/TitleSelectCtrl2.h"
#include "adv/screens/config/ConfigWindow.h"
#include "adv/screens/confirm/GoTopCtrl.h"
#include "adv/screens/help/HelpCtrl.h"
#include "adv/screens/menu/MenuScreen.h"
#include "adv/screens/saveload/SaveLoadCtrl.h"
#include "adv/stage/AdvGraphics.h"
#include "adv/stage/message/MessageWindow.h"
#include "common/dialog/LoadingView.h"
#include "common/global/GlobalData.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

#include <string>

namespace Adv {
namespace {

constexpr float kSpinnerDelay = 0.2f;

// Shows or hides the loading view, and does nothing when there is none.
void Busy(bool on) {
    if (Common::LoadingView* v = Common::LoadingView::Instance()) v->SetVisible(on);
}

} // namespace

SaveLoadCtrl* MenuScreen::SaveLoadScreen() const { return saveLoad.Get(); }
GoTopCtrl* MenuScreen::GoTopScreen() const { return goTop.Get(); }
TitleSelectCtrl2* MenuScreen::ChartScreen() const { return titleSelectCtrl.Get(); }
HelpCtrl* MenuScreen::HelpScreen() const { return help.Get(); }

// The reference is weak, so a screen that has been destroyed in the meantime is made again. On
// failure it calls Resume because RunButton has already taken the menu's input away; callers then
// simply return on null.
template <class Screen>
Screen* MenuScreen::Kept(platform::WeakPtr<Screen>& kept) {
    if (!kept) kept = Screen::Create(gameObject());
    if (!kept) Resume();
    return kept.Get();
}

// --- Save and load ---

void MenuScreen::OpenSaveLoad(int m) {
    SaveLoadCtrl* screen = Kept(saveLoad);
    if (!screen) return;
    platform::WeakPtr<MenuScreen> self(this);
    screen->StartMenu(
        [self](int screenMode, int slot) {
            if (!self) return;
            // Slot 0 is what the save and load screen reports when it is closed without a choice.
            // In save mode there is nothing to leave the scene for, so the menu resumes whatever
            // the slot.
            if (screenMode == 0 || slot <= 0) {
                self->Resume();
                return;
            }
            Common::GlobalData& g = Common::GlobalData::Instance();
            int title = 0, chapter = 0;
            std::string place, date;
            // Looks up which title and chapter the slot holds; place and date are filled by the
            // same call and not used here.
            AdvGame::GetSnapshotInfo(slot, title, chapter, place, date);
            g.SetCurrentDataNo(slot);
            g.SetCurrentTitleNo(title);
            g.SetCurrentChapterNo(chapter);
            // Comes after the GlobalData writes because Report runs the callback at once. By the
            // header's codes, slot 5 gives -1005, which also locks the menu against further input.
            self->Report(LoadResult(slot));
        },
        m, Common::GlobalData::Instance().CurrentDataNo());
}

void MenuScreen::GoSave() { OpenSaveLoad(0); }

// Loading gives up the current position, so it is confirmed first; GoSave opens the same screen
// without a question.
void MenuScreen::GoLoad() {
    Ask(GoTopCtrl::TYPE_LOAD, [](MenuScreen& m) { m.OpenSaveLoad(1); });
}

// The action receives the menu as an argument, so it needs no pointer of its own that could
// outlive the menu. After Yes the menu stays without input: the action must later end in Resume or
// Report.
void MenuScreen::Ask(int type, std::function<void(MenuScreen&)> onYes) {
    GoTopCtrl* ask = Kept(goTop);
    if (!ask) return;
    platform::WeakPtr<MenuScreen> self(this);
    ask->StartGoTop(
        [self, onYes = std::move(onYes)](int answer) {
            if (!self) return;
            if (answer == 1)
                onYes(*self);
            else
                self->Resume();
        },
        type);
}

// --- Section chart ---

void MenuScreen::GoChart() { Ask(GoTopCtrl::TYPE_CHART, [](MenuScreen& m) { m.OpenChart(); }); }

void MenuScreen::OpenChart() {
    const Common::GlobalData& g = Common::GlobalData::Instance();
    platform::WeakPtr<MenuScreen> self(this);
    auto onResult = [self](int t, int c) {
        if (self) self->OnChartResult(t, c);
    };
    // A chart made earlier is restarted at the current title and chapter, with no loading view.
    if (TitleSelectCtrl2* chart = titleSelectCtrl.Get()) {
        chart->RestartSelect(g.CurrentTitleNo(), g.CurrentChapterNo(), onResult);
        return;
    }
    // The first chart arrives through a callback rather than a return value, so it cannot go
    // through Kept; this path repeats Kept's duties of storing the screen and resuming on failure.
    Busy(true);
    TitleSelectCtrl2::Create(gameObject(), g.CurrentTitleNo(), g.CurrentChapterNo(),
                             [self, onResult](TitleSelectCtrl2* chart) {
                                 // Comes before the check on the menu, because the loading view
                                 // would otherwise stay up if the menu had gone.
                                 Busy(false);
                                 if (!self) return;
                                 if (!chart) {
                                     self->Resume();
                                     return;
                                 }
                                 self->titleSelectCtrl = chart;
                                 chart->StartSelect(onResult);
                             });
}

// A title of 0 or less means that nothing was chosen. Otherwise title 2, chapter 3 is reported as
// -(14 + 3 + 92) = -109 by the header's formula.
void MenuScreen::OnChartResult(int title, int chapter) {
    if (title <= 0) {
        Resume();
        return;
    }
    Common::GlobalData& g = Common::GlobalData::Instance();
    g.SetCurrentTitleNo(title);
    g.SetCurrentChapterNo(chapter);
    // A jump starts afresh and not from a slot, so the current slot is reset to 0, which the save
    // and load screen takes as no slot and opens on its first page.
    g.SetCurrentDataNo(0);
    Report(JumpResult(title, chapter));
}

// --- Settings and help ---

void MenuScreen::DispConfig() {
    // RunButton cleared only the flag, so the pointer is shut out here as well. Resume restores
    // both through SetIsEnabled(true).
    if (platform::CanvasGroup* g = Group()) g->SetBlocksRaycasts(false);
    if (Common::LoadingView* v = Common::LoadingView::Instance()) v->VisibleLater(kSpinnerDelay);
    platform::WeakPtr<MenuScreen> self(this);
    ConfigWindow::Show(
        [self](int) {
            if (!self) return;
            // Applied before Resume, so the message window already follows the new settings when
            // the menu takes input again.
            self->ApplySettingsToStage();
            self->Resume();
        },
        [](ConfigWindow*) { Busy(false); });
}

// Does nothing unless the engine is alive, its graphics are an AdvGraphics and that has a message
// window.
void MenuScreen::ApplySettingsToStage() {
    AdvGame* e = engine.Get();
    auto* stage = e ? dynamic_cast<AdvGraphics*>(e->Graphics()) : nullptr;
    MessageWindow* window = stage ? stage->Window() : nullptr;
    if (!window) return;
    window->SetMessageWindowConfig();
    window->UpdateMessageOutline();
    window->SetupGuide();
    // A window already showing full-screen text has that state applied again, after the other
    // settings.
    if (window->IsTextFullScreen()) window->TextFullScreen(true);
}

void MenuScreen::DispHelp() {
    HelpCtrl* h = Kept(help);
    if (!h) return;
    platform::WeakPtr<MenuScreen> self(this);
    h->StartHelp([self](int) {
        if (self) self->Resume();
    });
}

// --- Return to the title ---

void MenuScreen::GoTop() {
    // With Save hidden or absent the menu leaves at once, without the confirmation.
    if (IsNoSave()) {
        Report(RESULT_TITLE);
        return;
    }
    GoTopCtrl* ask = Kept(goTop);
    if (!ask) return;
    platform::WeakPtr<MenuScreen> self(this);
    ask->StartGoTop(
        [self](int answer) {
            if (!self) return;
            // This confirmation is read by sign: a negative answer leaves and anything else
            // resumes. Ask acts on an answer of exactly 1, so it cannot serve here.
            if (answer < 0) {
                if (platform::CanvasGroup* g = self->Group()) g->SetBlocksRaycasts(false);
                self->Report(RESULT_TITLE);
            } else {
                self->Resume();
            }
        },
        GoTopCtrl::TYPE_TITLE);
}

} // namespace Adv
