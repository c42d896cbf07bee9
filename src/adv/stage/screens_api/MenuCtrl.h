#pragma once
// The in-game system menu, part of the stage's screen template.
//
// Its one result, passed to the StartMenu callback: 0 closed; -1 return to
// the title screen; -1000 - s load slot s (GlobalData already set from the
// slot's header); -(7 * t + c + 92) jump to title t, chapter c (GlobalData
// set, slot 0). Cancelling the load list or the chart reports nothing.
#include "platform/scene/Component.h"

#include <functional>

namespace Adv {

class AdvGame;

class MenuCtrl : public platform::Component {
public:
    using ResultCallback = std::function<void(int)>;

    static constexpr int RESULT_CLOSE = 0;
    static constexpr int RESULT_TITLE = -1;
    static int LoadResult(int slot) { return -1000 - slot; }
    static int JumpResult(int title, int chapter) { return -(7 * title + chapter + 92); }

    // md 1 (bonus titles): no save, load or chart buttons. Fades in; input
    // once faded in.
    virtual void StartMenu(ResultCallback callback, AdvGame* engine, int md) = 0;
    // Per-frame input while the menu accepts it.
    virtual void Exec() = 0;
};

} // namespace Adv
