/*
 * Runs a two-entry menu whose cursor index is the position in buttonList, so the order in which
 * Setup fills that list and the numbers tested in Decide have to agree. StartMenu stores the
 * callback and fades in; the base class installs the pointer handlers and turns input on once that
 * fade is done. Update then turns pad input into cursor moves or a decision. Closing turns input
 * off first and fades out, and the result number reaches the callback only after the fade.
 */
#include "frontend/pass/PassMenuCtrl.h"

#include "common/global/Definition.h"
#include "common/input/Pad.h"
#include "common/prefs/PlayerPrefsWrapper.h"
#include "common/prefs/PrefKey.h"
#include "common/screen/CanvasFade.h"
#include "common/screen/ScreenTemplate.h"
#include "common/sound/SoundSystemManager.h"
#include "frontend/pass/PassUi.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiMethods.h"

namespace {

void PlaySE(int no) { Common::SoundSystemManager::instance().PlaySE(no); }

} // namespace

void PassMenuCtrl::RegisterTemplateType() {
    platform::TemplateRegistry::Register<PassMenuCtrl>(
        "PassMenuCtrl", [](PassMenuCtrl& c, const platform::PropertyReader& p) {
            p.ComponentRef("buttonGallery", c.buttonGallery);
            p.ComponentRef("buttonMusic", c.buttonMusic);
            p.ComponentRef("imageCursor", c.imageCursor);
            p.ComponentRef("imageMusicLock", c.imageMusicLock);
        });
    platform::UiMethods::Register<PassMenuCtrl>("PassMenuCtrl", "OnCancelClick",
                                                [](PassMenuCtrl& c, const std::string&) { c.OnCancelClick(); });
}

PassMenuCtrl* PassMenuCtrl::Create(platform::SceneObject* parent) {
    PassMenuCtrl* menu = Common::ScreenTemplate::Instantiate<PassMenuCtrl>(TEMPLATE_PATH, parent);
    if (!menu) {
        ADV_LOG(Warn) << "bonus menu: template " << TEMPLATE_PATH << " is missing or has no PassMenuCtrl";
        return nullptr;
    }
    // With no callback both entries refuse to close the menu, so it cannot fade away before
    // StartMenu has said who receives the result.
    menu->endCallback = nullptr;
    menu->Setup();
    return menu;
}

void PassMenuCtrl::Awake() {
    // Keeps the menu out of sight until StartOpening fades the group in.
    Common::CanvasFade::Hide(Group());
    Setup();
}

// Runs from Awake, Create and again at each StartMenu, so it rebuilds the list instead of adding
// to it. The lock only ever opens here: once isMusicLocked is false, no later call sets it back.
void PassMenuCtrl::Setup() {
    const int progress = Common::PlayerPrefsWrapper::GetInt(Common::PrefKey::TitleKey(MUSIC_TITLE_NO), 0);
    // A missing progress entry reads as 0. If the title had 4 chapters, a stored 3 would keep the
    // lock and a stored 4 would open it.
    if (progress >= Common::Definition::maxChapterNoByTitle[MUSIC_TITLE_NO]) {
        isMusicLocked = false;
    } else if (isMusicLocked) {
        platform::Button* music = buttonMusic.Get();
        platform::Image* lock = imageMusicLock.Get();
        if (music && lock) {
            platform::SpriteState s;
            // All three states get the lock picture because ActiveButton shows pressedSprite and
            // InactiveButton disabledSprite; a state left out would bring the old picture back
            // when the cursor moves.
            s.highlightedSprite = s.pressedSprite = s.disabledSprite = lock->sprite();
            music->SetSpriteState(s);
            if (platform::Image* pic = PassUi::ButtonPicture(music)) {
                pic->SetSprite(lock->sprite());
                pic->SetOverrideSprite(nullptr);
                pic->SetNativeSize();
            }
        }
    }
    buttonList.clear();
    buttonList.push_back(buttonGallery);
    buttonList.push_back(buttonMusic);
    // Has to follow the filling of the list, as SetCursor returns at once on an empty one.
    SetCursor(0);
}

void PassMenuCtrl::SetCursor(int value) {
    const int n = static_cast<int>(buttonList.size());
    if (n == 0) return;
    // Wraps at both ends: with two entries, -1 becomes 1 and 2 becomes 0.
    cursor = PassUi::Wrap(value, n);
    for (int i = 0; i < n; ++i) {
        if (i == cursor)
            ActiveButton(i);
        else
            InactiveButton(i);
    }
    platform::Button* current = buttonList[static_cast<size_t>(cursor)].Get();
    platform::Image* pic = imageCursor.Get();
    // The button's anchored position is copied as it is, with no conversion between different
    // parents.
    if (current && pic) PassUi::SetAnchored(pic->gameObject(), PassUi::Anchored(current->gameObject()));
}

void PassMenuCtrl::ActiveButton(int i) {
    platform::Button* b = buttonList[static_cast<size_t>(i)].Get();
    if (!b) return;
    // The current entry borrows its pressed sprite as the highlighted look; InactiveButton uses
    // the disabled sprite in the same way, although the button itself stays interactable.
    if (platform::Image* pic = PassUi::ButtonPicture(b)) pic->SetOverrideSprite(b->spriteState().pressedSprite);
    PassUi::ScaleTo(b->gameObject(), activeScale);
    b->SetInteractable(true);
    b->Select();
}

void PassMenuCtrl::InactiveButton(int i) {
    platform::Button* b = buttonList[static_cast<size_t>(i)].Get();
    if (!b) return;
    if (platform::Image* pic = PassUi::ButtonPicture(b)) pic->SetOverrideSprite(b->spriteState().disabledSprite);
    PassUi::ScaleTo(b->gameObject(), inactiveScale);
}

void PassMenuCtrl::StartMenu(EndCallback callback) {
    Setup();
    endCallback = std::move(callback);
    StartMenuSeq();
}

void PassMenuCtrl::Resume() { ResumeMenuSeq(); }

void PassMenuCtrl::StartMenuSeq() { StartOpening(); }
void PassMenuCtrl::ResumeMenuSeq() { StartOpening(); }
// Differs from EndMenuSeq only in the number handed to endCallback after the fade: 1 or 2 for an
// entry, 0 for leaving.
void PassMenuCtrl::SuspendMenuSeq(int v) { StartClosing(v); }
void PassMenuCtrl::EndMenuSeq() { StartClosing(0); }

void PassMenuCtrl::Update() {
    if (!isEnabled) return;
    Common::Pad* pad = Common::Pad::Instance();
    // A decision or cancel ends the frame's input, so the cursor cannot move after the entry was
    // chosen.
    if (DecideOrCancel(pad->GetPadStatus().trigger)) return;
    const uint32_t repeat = pad->GetPadRepeat().repeat;
    if (repeat & Common::Pad::BUTTON_VIRTUAL_UP) {
        SetCursor(cursor - 1);
        PlaySE(Common::Definition::CURSOR_SE_NO);
    } else if (repeat & Common::Pad::BUTTON_VIRTUAL_DOWN) {
        SetCursor(cursor + 1);
        PlaySE(Common::Definition::CURSOR_SE_NO);
    }
}

void PassMenuCtrl::Decide() {
    if (cursor == 1)
        GoMusic();
    else if (cursor == 0)
        GoGallery();
}

void PassMenuCtrl::SetEventTriggers() {
    std::vector<platform::SceneObject*> entries;
    // A missing button stays in the list as null, because the position is the cursor index the
    // handlers report. Dropping a missing gallery button would make a click on the music room
    // select entry 0.
    for (const auto& b : buttonList) entries.push_back(b ? b->gameObject() : nullptr);
    SetEntryTriggers(entries, true);
}

void PassMenuCtrl::DecideCursor() { Decide(); }

void PassMenuCtrl::GoGallery() {
    if (!endCallback) return;
    // Input goes off before the fade starts, so a second press during the fade cannot report
    // another result.
    SetIsEnabled(false);
    PlaySE(Common::Definition::DECIDE_SE_NO);
    SuspendMenuSeq(1);
}

void PassMenuCtrl::GoMusic() {
    // The lock is tested before the callback, so a locked entry gives its sound even when no
    // callback is set.
    if (isMusicLocked) {
        PlaySE(Common::Definition::CANCEL_SE_NO);
        return;
    }
    if (!endCallback) return;
    SetIsEnabled(false);
    PlaySE(Common::Definition::DECIDE_SE_NO);
    SuspendMenuSeq(2);
}

void PassMenuCtrl::Cancel() {
    SetIsEnabled(false);
    PlaySE(Common::Definition::CANCEL_SE_NO);
    EndMenuSeq();
}

