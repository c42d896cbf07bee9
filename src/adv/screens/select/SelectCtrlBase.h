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

    // The item being reported, or none.
    const SelectItem* Selected() const { return selected_ ? &*selected_ : nullptr; }
    bool HasResultCallback() const { return static_cast<bool>(this->resultCallback); }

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

    void Select(const SelectItem& item) { selected_ = item; }
    // The back item kept apart from the rows (the name list's tenth), or none.
    std::optional<SelectItem> cancelItem_;
    std::optional<SelectItem> itemM;

    // Set when the object exists: input off.
    void Awake() override;

private:
    std::optional<SelectItem> selected_;
};

using SelectCtrlBase = SelectCtrlBaseOf<SelectCtrl>;

} // namespace Adv
