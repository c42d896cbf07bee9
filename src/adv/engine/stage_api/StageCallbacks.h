#pragma once
// The callbacks the stage hands back to the engine: a report that something
// ended, one with a value, a move that reached its place, and a selection's
// result. The stage's interfaces take them from here.
#include <functional>

namespace Adv {

struct StageCallbacks {
    using Action = std::function<void()>;
    using IntAction = std::function<void(int)>;
    using MoveAction = std::function<void(int, int, int)>;
    // (kind, script address, 1 for a choice or 0 for the back item, cursor)
    using SelectResult = std::function<void(int, int, int, int)>;
};

} // namespace Adv
