#pragma once
// What every selection screen shares: the cursor and its highlight, the
// label styling, clearing, item set-up, the pointer triggers on the items,
// the list checksum, the back-item test and the two-stage report. The root
// command menu, the text list and the name list derive from it.
//
// It is written over the interface the stage knows the screen by (Api:
// SelectCtrl, or one of its extensions such as ItemCtrl or UseItemCtrl), so
// a screen with an interface of its own still shares this one base.
// SelectCtrlBase is the plain form.
#include "adv/stage/screens_api/SelectCtrl.h"
#include "common/screen/ScreenTemplate.h"
#include "platform/scene/Routine.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace platform {
class CanvasGroup;
}

namespace Adv {

class AdvGame;

template <class Api>
class SelectCtrlBaseOf : public Api {
public:
    void SetIsEnabled(bool on) override;
    // Input off; no caller in the game.
    void Disable() { SetIsEnabled(false); }

    void SetCursor(int v) override;
    void InactiveItem(int i) override;
    void ActiveItem(int i) override;
    void SetTextProperty(platform::Text* label, int size, int col, bool centred) override;
    void Clear() override;
    void SetupItem(platform::SceneObject* object) override;
    void SetEventTriggers() override;
    void Exec() override {}
    void Decide() override;
    void Cancel() override;

    std::uint32_t GetCRC() const override;
    bool IsEnabledSmoke() const override { return false; }
    bool IsEnabledCancel() const override;
    platform::SceneObject* DuplicateItemObject(platform::SceneObject* object) override;

    // The notebook shortcut (the item with No 252 on the screens that offer
    // one), kept apart from the rows, or none.
    const std::optional<SelectItem>& NotebookItem() const { return itemM; }
    // Chooses the notebook shortcut: input off, the decide sound, closing.
    void SelectM();
    // The notebook shortcut taken by its key or button: the current item
    // left, no cursor, then SelectM; nothing on a screen without one.
    void ChooseNotebook();

    // The item being reported, or none.
    const SelectItem* Selected() const { return selected_ ? &*selected_ : nullptr; }
    bool HasResultCallback() const { return static_cast<bool>(this->resultCallback); }

    // Letting go of a held scroll arrow (either of the two): the held scroll
    // ends and input comes back unless the stack is held; nothing when no
    // scroll is held.
    void ButtonUPointerUpHandler();
    void ButtonDPointerUpHandler() { ButtonUPointerUpHandler(); }
    // The held scroll: 1 towards the list's start, -1 towards its end, 0 none.
    int ScrollStatus() const { return scrollStatus; }

protected:
    // What each screen's CreateI does with the object its template made:
    // the screen on it, moved under parent, given kind k, then `with` (the
    // screen's own fields) and Setup. Null when the object holds none.
    template <class Screen, class With>
    static Screen* Adopt(platform::SceneObject* object, int k, platform::SceneObject* parent, With&& with) {
        Screen* screen = Common::ScreenTemplate::Adopt<Screen>(object, parent);
        if (!screen) return nullptr;
        screen->kind = k;
        with(*screen);
        screen->Setup();
        return screen;
    }

    platform::CanvasGroup* Group() const;
    const SelectItem* Item(int index) const {
        const auto& items = this->itemList;
        return index >= 0 && index < static_cast<int>(items.size()) ? &items[static_cast<size_t>(index)] : nullptr;
    }
    // The row a start opens at: 0 for none, and a remembered row beyond the
    // list is taken as its last row rather than wrapped round.
    int StartCursor(int c) const {
        const int n = static_cast<int>(this->itemList.size());
        return c < 0 ? 0 : (n > 0 && c >= n ? n - 1 : c);
    }
    // 1 unless the item being reported is a back item (Key 1).
    int ReportParam() const;
    void ReportEndStart();
    // The final report: (kind, address, param, cursor); itemSelected none.
    void ReportResult();
    // Chooses item i (cursor moved there) as a pointer click or a key does.
    void Choose(int i);
    // The closing sequence a screen runs after Decide or Cancel.
    virtual void StartClose() {}
    // Awaited by the screen's own routines before they switch input back
    // on: goes straight on unless the system menu or the text log holds the
    // stack, then waits until it lets go.
    platform::WaitUntil UntilFree() {
        return platform::WaitUntil{[this] { return !this->IsSuspended(); }};
    }
    static void SetAnimIdx(platform::SceneObject* object, int value);
    // Up and down of the pad's repeat mask move the cursor, with the cursor sound.
    void StepCursorByRepeat(uint32_t repeat);
    // The opening glide: item i enters at x = from and slides back to where
    // it stands, at y(i), over time (easeOutSine), delay x i later. Returns
    // the seconds until the last one is in (0 for none), for the screen to
    // await.
    float GlideIn(float time, float delay, float from, const std::function<float(int)>& y);
    // An item as the script lists it, numbered NO_CANCEL making it a back
    // item (Key 1).
    static SelectItem ListedItem(const std::string& name, int addr, int no, int key, int w, int h);
    // A back item (Key 1) is kept apart as the screen's back item; true then.
    bool KeepBackItem(const SelectItem& item);
    // The two callbacks of a start.
    void KeepCallbacks(SelectResultCallback cb, SelectEndStartCallback cb2);
    // A new row: a copy of the row template next to it, named after its
    // place in the list and set up; null without a template.
    platform::SceneObject* NewRow(platform::SceneObject* rowTemplate);
    // The label of a plate or row (its child "Text"): size 42 in colour 0,
    // centred, with a dark outline, reading name.
    void SetOutlinedLabel(platform::SceneObject* plate, const std::string& name, bool centred);
    // An item numbered NO_MEMO is the notebook shortcut: kept apart on its
    // button, which is set up as an item; true then.
    bool KeepNotebookItem(SelectItem& item, platform::SceneObject* button);
    // The first back item (Key 1) in list order, or -1.
    int FirstBackItem() const;
    // Whether the notebook may be used now (a progress bit of the engine's).
    static bool MemoUse(AdvGame* engine);
    // The notebook shortcut's button shown, with its mark playing its
    // animation while the notebook may be used.
    static void ShowNotebookButton(platform::SceneObject* button, platform::SceneObject* mark, bool memoUse);
    // The closing glide: every item slides by distance along x over time
    // (easeInSine) and leaves its highlight; the result is reported in the
    // frame after the glide ends.
    platform::Routine GlideOut(float time, float distance);
    // The closing fade: the first report, the canvas group faded out after
    // its one-frame pause, then the result.
    platform::Routine FadeOutAndReport();

    // A list's two scroll arrows held down: a press while input is on takes
    // input off and starts a held scroll (up: 1, down: -1); letting go ends
    // it. replace: the arrows' pointer triggers are set anew rather than
    // added to.
    void BindScrollArrows(platform::SceneObject* up, platform::SceneObject* down, bool replace);
    // A held scroll whose arrow went away as the view reached that end ends
    // at once, while the pointer may still be down.
    void EndHeldScrollAtEnd(bool upWasShown, bool upShown, bool downWasShown, bool downShown);
    // Input back after a held scroll; a screen with more to wake adds it.
    virtual void ResumeAfterScroll();

    // This frame's pad for a screen's Exec: the buttons pressed and the
    // directions repeating; none while input is off.
    struct PadKeys {
        uint32_t trigger;
        uint32_t repeat;
    };
    std::optional<PadKeys> Keys() const;
    // A (or a tap) on the current item: chosen as a click chooses it.
    void ChooseCurrent() {
        if (Item(this->cursor)) Choose(this->cursor);
    }
    // A on the current item as it stands, the cursor not moved again: it
    // is reported as decided.
    void DecideCurrent() {
        if (const SelectItem* item = Item(this->cursor)) {
            Select(*item);
            Decide();
        }
    }
    // B: the first back row in list order is chosen, or else the back item
    // kept apart is reported, unless an item is being reported already.
    void ChooseBack();
    // The screen's own back button does what B does.
    void BindBackButton(platform::SceneObject* button);
    // The notebook shortcut's button chooses it while input is on.
    void BindNotebookButton(platform::SceneObject* button);
    // A click on the button runs action while input is on.
    void OnClickWhileEnabled(platform::SceneObject* button, void (SelectCtrlBaseOf::*action)());

    void Select(const SelectItem& item) { selected_ = item; }
    // The back item kept apart from the rows (the name list's tenth), or none.
    std::optional<SelectItem> cancelItem_;
    std::optional<SelectItem> itemM;
    int scrollStatus = 0;

    // Set when the object exists: input off.
    void Awake() override;

private:
    std::optional<SelectItem> selected_;
};

using SelectCtrlBase = SelectCtrlBaseOf<SelectCtrl>;

} // namespace Adv
