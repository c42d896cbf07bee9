#pragma once
// The notebook frame: two tab buttons with "updated" badges, a back button
// and each tab's script address. A new frame is transparent and lets the
// pointer through until the notebook opens it.
#include "platform/scene/Component.h"

namespace Adv {

class MemoTopCtrl : public platform::Component {
public:
    // The notebook is open: set by StartMemoTop, cleared by EndMemoTop.
    virtual bool IsEnabled() const = 0;
    virtual void SetIsEnabled(bool open) = 0;
    // Tab no mod 2 becomes current; selecting a tab clears its badge
    // (tab 0 CheckMemoItem, tab 1 CheckMemoChar of the engine).
    virtual void SetTab(int no) = 0;
    // Hides both tab buttons and forgets both addresses.
    virtual void Clear() = 0;
    // The address registered for tab 0 or 1; 0 for any other number and
    // for a tab not registered.
    virtual int GetTab(int no) const = 0;
    // Tab 0 or 1: keeps ptr, shows the tab button and, when the engine says
    // the tab was updated, its badge.
    virtual void RegisterTab(int no, int ptr) = 0;
    // Open; after one frame fades in by 6 alpha per second.
    virtual void StartMemoTop() = 0;
    // Closed; after one frame fades out by 6 alpha per second.
    virtual void EndMemoTop() = 0;
    virtual void SetButtonBackActive(bool shown) = 0;
};

} // namespace Adv
