#pragma once
// The two notebook pages that list their entries in a scroll view (the
// investigation page, vertically; the people page, horizontally): the row
// copies, the pointer on a row, the scroll arrows held down, the arrows'
// visibility, the auto-scroll to the cursor's row, the page's own message
// control and prompt.
//
// Scroll positions are the view's normalized position p along the axis;
// "U" is the arrow towards the top (vertical) or the left (horizontal),
// "D" the one towards the bottom or the right. The position used for the
// bottom or left end is -0.00001.
#include "adv/screens/memo/MemoPage.h"
#include "common/screen/ListView.h"

namespace platform {
class Image;
class PropertyReader;
class RectTransform;
class ScrollRect;
class SceneObject;
} // namespace platform

namespace Adv {

class MsgCtrl;

template <class Api>
class MemoScrollPage : public MemoPage<Api>, public Common::ListView {
public:
    static constexpr float minGoalNormalized = -0.00001f;

    MsgCtrl* MessageCtrl() const override { return messageCtrl; }
    platform::Image* Prompt() const override;

    // The template's scroll view reports every change of its position here.
    void OnScrollValueChanged();
    void OnUpdateFixScroll(float p);
    void OnCompleteFixScroll();

    // Lays the entries out along the axis (content at least the view's size),
    // puts the cursor on c (0 for none), keeps both callbacks and opens.
    void StartSelect(SelectResultCallback cb, SelectEndStartCallback cb2, int c, bool reused) override;

    platform::WeakPtr<platform::SceneObject> itemBase, buttonU, buttonD, messageArea, prompt;
    // The page's own back button: shown once the page is in when the list
    // has a back item, and then doing what B does. A player on a touch
    // screen has no other way out of the notebook.
    platform::WeakPtr<platform::SceneObject> buttonBack;

protected:
    explicit MemoScrollPage(bool vertical)
        : Common::ListView(vertical ? Common::ListScroller::Axis::Vertical : Common::ListScroller::Axis::Horizontal),
          vertical_(vertical) {}

    void Awake() override;
    void Update() override;
    void Clear() override;
    // Pointer enter and click on another row move the cursor there and
    // report it; the arrows' presses start a held scroll; the back button
    // takes the back item.
    void SetEventTriggers() override;
    // Input off, sound effect 3, report without closing.
    void Decide() override;

    bool UShouldShow() const;
    bool DShouldShow() const;
    void ShowArrows();
    void RestartArrowClips();
    // Tweens the position to goal at speed 1, ease out-cubic, with input off
    // until it ends.
    void FixScroll(float goal);
    // Moves the cursor to row i and reports it.
    void MoveTo(int i);
    // The message control filling messageArea, font size 35.
    void MakeMessageCtrl(AdvGame* engine);
    // The template references both listing pages have.
    static void ReadCommonRefs(MemoScrollPage& c, const platform::PropertyReader& p);

    // Entry i's anchored position, and the room one entry takes on the axis.
    virtual platform::Vec2 EntryPosition(int i, platform::Vec2 current) const = 0;
    virtual float EntryExtent() const = 0;
    // Before the fade-in, and once the tabs are set up (the back button
    // appears then).
    virtual void BeforeOpening() {}
    virtual void OnOpened();
    void HideBackButton();
    // Fade in, arrows, tabs, input on, the entry at the cursor reported,
    // pointer triggers.
    platform::Routine Opening();

    MsgCtrl* messageCtrl = nullptr;

private:
    bool vertical_;
    bool uShown_ = false, dShown_ = false;
    bool backBound_ = false;
};

} // namespace Adv
