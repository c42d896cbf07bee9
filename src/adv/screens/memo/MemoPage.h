#pragma once
// What the notebook's pages share (the investigation, people and
// relationship pages): the frame they were opened with, their own copies of
// the tab buttons, the tab switch asked for by L, R or a tab button, the
// back item's closing (the frame fades out with the page), the report made
// without closing, and the fades.
//
// A page opened while the frame is closed has no frame: its tab buttons stay
// not interactable, every tab switch is refused and the back item closes
// the page alone.
#include "adv/screens/select/SelectCtrlBase.h"
#include "common/screen/ScreenTemplate.h"
#include "platform/scene/Object.h"
#include "platform/scene/SceneObject.h"

#include <array>

namespace platform {
class Button;
} // namespace platform

namespace Adv {

class AdvGame;
class MemoTopCtrl;

template <class Api>
class MemoPage : public SelectCtrlBaseOf<Api> {
public:
    // Asks for a switch to notebook tab i (L, R and the tab buttons): refused
    // while input is off, for a tab outside the page's tabs, for a tab whose
    // button is not interactable and without a frame. Otherwise the chosen
    // item carries that tab's address and the page closes.
    void PushTab(int i);
    // Closing with the back item; the frame fades out too.
    void Cancel() override;

    MemoTopCtrl* TopCtrl() const { return topCtrl.Get(); }
    platform::Button* Tab(int i) const {
        return i >= 0 && i < 3 ? tabs[static_cast<size_t>(i)] : nullptr;
    }

    platform::WeakPtr<platform::Button> tab1, tab2, tab3;

protected:
    // A page's CreateI: the page on a new template copy, adopted with its
    // frame and engine, then `with` (the page's own fields) and Setup.
    template <class Page, class With>
    static Page* Attach(platform::SceneObject* object, int k, platform::SceneObject* parent, AdvGame* engine,
                        MemoTopCtrl* top, With&& with) {
        return SelectCtrlBaseOf<Api>::template Adopt<Page>(object, k, parent, [&](Page& page) {
            page.topCtrl = top;
            page.engine = engine;
            with(page);
        });
    }

    // B backs out with the back item, the page's own keys come next, then
    // L and R ask for the neighbouring tabs (PushTab refuses one beyond
    // the first or the last).
    void Exec() override;
    // The page's own keys (key repeat); true when one was taken.
    virtual bool ReadPageKeys(uint32_t) { return false; }

    // The page's own tab.
    virtual int CurTabNo() const = 0;
    // How many tab buttons the page has (the people page has two).
    virtual int TabCount() const { return 3; }

    // Every tab button not interactable; with a frame, each other tab for
    // which the frame has an address becomes interactable.
    void SetupTabs();
    // B: the back item when there is one and nothing is chosen yet.
    void CancelByB();
    // Clicks on the tab buttons call PushTab with their tab number.
    void BindTabButtons();
    void TabChange();
    // The report of a highlighted entry without closing: at once, and input
    // back one frame later unless an auto-scroll will give it back.
    platform::Routine KeepSeq();
    // End-start report (the frame closes too for the back item), fade out,
    // then, one frame after the fade, the result report.
    platform::Routine EndSeq();

    void StartClose() override;
    void Awake() override;

    platform::WeakPtr<MemoTopCtrl> topCtrl;
    platform::WeakPtr<AdvGame> engine;
    std::array<platform::Button*, 3> tabs{};
    // Input is to come back when the running auto-scroll ends.
    bool toBeEnabled = false;
};

} // namespace Adv
