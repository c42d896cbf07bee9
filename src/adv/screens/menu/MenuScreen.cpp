/*
 * Runs the system menu from opening to result. StartMenu lays out the buttons through Setup and
 * fades the menu in; after that the pad (Exec) and the pointer (SetEventTriggers) move one shared
 * cursor and both end in RunButton. RunButton takes the menu's input away before it starts an
 * action, and the action must finish with either Resume, which gives input back, or Report, which
 * hands a code to the caller. Once a negative code has been reported, Resume and further reports
 * do nothing.
 */
#include "adv/screens/menu/MenuScreen.h"

#include "adv/screens/saveload/ScreenParts.h"
#include "common/global/Definition.h"
#include "common/input/Pad.h"
#include "common/screen/CanvasFade.h"
#include "common/screen/ScreenTemplate.h"
#include "common/sound/SoundSystemManager.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiMethods.h"

namespace Adv {
namespace {

using Common::Definition;
using Common::Pad;

void PlaySE(int n) { Common::SoundSystemManager::instance().PlaySE(n); }

// A missing button or transform reads as the zero position, so callers need no check of their own.
platform::Vec2 Anchored(platform::Button* b) {
    platform::RectTransform* rt = b ? platform::RectTransform::Of(b->gameObject()) : nullptr;
    return rt ? rt->anchoredPosition() : platform::Vec2{};
}

void SetAnchored(platform::Button* b, platform::Vec2 p) {
    if (platform::RectTransform* rt = b ? platform::RectTransform::Of(b->gameObject()) : nullptr)
        rt->SetAnchoredPosition(p);
}

void Show(platform::Button* b, bool on) {
    if (b) b->gameObject()->SetActive(on);
}

} // namespace

void MenuScreen::RegisterTemplateType() {
    platform::TemplateRegistry::Register<MenuScreen>("MenuCtrl", [](MenuScreen& m, const platform::PropertyReader& p) {
        p.ComponentRef("buttonSave", m.buttonSave);
        p.ComponentRef("buttonLoad", m.buttonLoad);
        p.ComponentRef("buttonChart", m.buttonChart);
        p.ComponentRef("buttonConfig", m.buttonConfig);
        p.ComponentRef("buttonHelp", m.buttonHelp);
        p.ComponentRef("buttonTop", m.buttonTop);
        p.ComponentRef("buttonPassword", m.buttonPassword);
        p.ComponentRef("imageCursor", m.imageCursor);
    });
    // Makes the close button's handler reachable by name from the template. The string argument
    // that comes with the call is not used.
    platform::UiMethods::Register<MenuScreen>(
        "MenuCtrl", "OnCancelClick",
        std::function<void(MenuScreen&, const std::string&)>([](MenuScreen& m, const std::string&) { m.OnCancelClick(); }));
}

MenuScreen* MenuScreen::Create(platform::SceneObject* parent, AdvGame* engine, int mode) {
    MenuScreen* menu = Common::ScreenTemplate::Instantiate<MenuScreen>(TEMPLATE_PATH, parent);
    if (!menu) {
        ADV_LOG(Warn) << "system menu: template " << TEMPLATE_PATH << " is missing or has no menu";
        return nullptr;
    }
    menu->endCallback = nullptr;
    menu->engine = engine;
    menu->Setup(mode);
    return menu;
}

platform::CanvasGroup* MenuScreen::Group() const { return gameObject()->GetComponent<platform::CanvasGroup>(); }

// Hides the menu and notes where the template put the three movable buttons. Setup works from
// these saved places, so calling it repeatedly does not shift the buttons further each time.
void MenuScreen::Awake() {
    if (platform::CanvasGroup* g = Group()) {
        g->SetAlpha(0);
        g->SetBlocksRaycasts(false);
    }
    buttonConfigPos = Anchored(buttonConfig.Get());
    buttonHelpPos = Anchored(buttonHelp.Get());
    buttonTopPos = Anchored(buttonTop.Get());
}

void MenuScreen::SetIsEnabled(bool on) {
    isEnabled = on;
    if (platform::CanvasGroup* g = Group()) g->SetBlocksRaycasts(on);
}

// True also when Save is merely hidden, which Setup does in bonus mode. GoTop uses this to decide
// whether to ask before leaving.
bool MenuScreen::IsNoSave() const {
    platform::Button* b = buttonSave.Get();
    return !b || !b->gameObject()->activeSelf();
}

// Rebuilds the list the cursor walks through, in the order Save, Load, Chart, Config, Help, Top.
// Hidden or absent buttons are left out, so the cursor cannot land on them.
void MenuScreen::Setup(int md) {
    mode = md;
    const bool bonus = md == MODE_BONUS;
    buttonList.clear();
    for (platform::Button* b : {buttonSave.Get(), buttonLoad.Get(), buttonChart.Get()}) {
        Show(b, !bonus);
        if (b && !bonus) buttonList.emplace_back(b);
    }
    for (platform::Button* b : {buttonConfig.Get(), buttonHelp.Get(), buttonTop.Get()}) {
        Show(b, true);
        if (b) buttonList.emplace_back(b);
    }
    // Moves the three buttons up as a block until Top stands where Config was. With Config at y
    // -100 and Top at -300, d is 200: Config goes to 100 and Top to -100. Outside bonus mode d is
    // 0, which puts them back at their template places.
    const float d = bonus ? buttonConfigPos.y - buttonTopPos.y : 0;
    SetAnchored(buttonConfig.Get(), {buttonConfigPos.x, buttonConfigPos.y + d});
    SetAnchored(buttonHelp.Get(), {buttonHelpPos.x, buttonHelpPos.y + d});
    SetAnchored(buttonTop.Get(), {buttonTopPos.x, buttonTopPos.y + d});

    Show(buttonPassword.Get(), false);
    if (bonus) {
        platform::Button* top = buttonTop.Get();
        platform::Button* pw = buttonPassword.Get();
        if (top && pw) {
            ScreenParts::CopyButtonSprites(top, pw);
            // The borrowed sprite may differ in size from Top's own, so the picture is fitted to
            // it.
            if (platform::Image* pic = ScreenParts::Picture(top)) pic->SetNativeSize();
        }
    }
    // The list has just been rebuilt, so an index kept from an earlier opening could point at a
    // different button.
    SetCursor(0);
}

void MenuScreen::SetCursor(int v) {
    // PlaceCursor updates cursor itself; when it reports false, the mark stays where it is.
    if (!ScreenParts::PlaceCursor(buttonList, cursor, v)) return;
    platform::Image* mark = imageCursor.Get();
    platform::RectTransform* rt = mark ? platform::RectTransform::Of(mark->gameObject()) : nullptr;
    // Only the height follows the button; the mark keeps its own x.
    if (rt) rt->SetAnchoredPosition({rt->anchoredPosition().x, Anchored(buttonList[static_cast<size_t>(cursor)].Get()).y});
}

// --- Opening and closing ---

void MenuScreen::StartMenu(ResultCallback callback, AdvGame* e, int md) {
    ADV_LOG(Debug) << "system menu: open";
    endCallback = std::move(callback);
    engine = e;
    // The menu object is reused, and a flag left set from an earlier exit would make Report and
    // Resume ignore this opening.
    reportedExit = false;
    Setup(md);
    StartRoutine(Opening());
}

// Handlers are bound and input is allowed only after the fade, so a press during the fade does
// nothing.
platform::Routine MenuScreen::Opening() {
    co_await Common::CanvasFade::To(Group(), true);
    SetEventTriggers();
    SetIsEnabled(true);
}

// The pointer can reach this at any time, so it checks isEnabled itself; Exec has already done so
// before it calls Cancel.
void MenuScreen::OnCancelClick() {
    if (isEnabled) Cancel();
}

// Input goes off first, which keeps a second press from starting another closing fade.
void MenuScreen::Cancel() {
    SetIsEnabled(false);
    PlaySE(Definition::CANCEL_SE_NO);
    StartRoutine(Closing());
}

platform::Routine MenuScreen::Closing() {
    co_await Common::CanvasFade::To(Group(), false);
    Report(RESULT_CLOSE);
}

// Called whenever a sub-screen ends without leaving the scene, or could not be made.
void MenuScreen::Resume() {
    if (!reportedExit) SetIsEnabled(true);
}

// Close is not negative, so it leaves the flag clear; a load, a jump or a return to the title sets
// it. The flag is set before the callback runs, so a report made from inside the callback is
// already dropped.
void MenuScreen::Report(int code) {
    if (reportedExit) return;
    if (code < 0) reportedExit = true;
    if (endCallback) endCallback(code);
}

// --- Input ---

void MenuScreen::Exec() {
    if (!isEnabled) return;
    ScreenParts::ReadMenuKeys(
        [this] { Cancel(); },
        [this] {
            // The cursor starts at -1 and the list may be empty, so the index is checked before
            // use.
            if (cursor >= 0 && cursor < static_cast<int>(buttonList.size()))
                RunButton(buttonList[static_cast<size_t>(cursor)].Get());
        },
        [this](int d) { SetCursor(cursor + d); });
}

void MenuScreen::SetEventTriggers() {
    // The handlers hold the menu weakly, and the enabling test checks that it still exists before
    // it reads isEnabled.
    platform::WeakPtr<MenuScreen> self(this);
    ScreenParts::BindCursorEntries(
        buttonList, [self] { return self && self->isEnabled; }, [self](int i) { self->SetCursor(i); },
        [self](int) { self->RunButton(self->buttonList[static_cast<size_t>(self->cursor)].Get()); });
}

void MenuScreen::RunButton(platform::Button* b) {
    if (!b) return;
    // Only the flag is cleared, not the canvas group's raycast blocking as SetIsEnabled(false)
    // would do. That is enough to stop Exec and the button handlers, which both test the flag.
    isEnabled = false;
    PlaySE(Definition::DECIDE_SE_NO);
    if (b == buttonSave.Get())
        GoSave();
    else if (b == buttonLoad.Get())
        GoLoad();
    else if (b == buttonChart.Get())
        GoChart();
    else if (b == buttonConfig.Get())
        DispConfig();
    else if (b == buttonHelp.Get())
        DispHelp();
    else if (b == buttonTop.Get())
        GoTop();
}

} // namespace Adv
