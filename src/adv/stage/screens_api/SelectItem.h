#pragma once
// One choice of a selection screen.
#include <string>

namespace platform {
class SceneObject;
}

namespace Adv {

struct SelectItem {
    // Row numbers with a fixed meaning.
    static constexpr int NO_MEMO = 252;   // the notebook shortcut button
    static constexpr int NO_CANCEL = 255; // the back item

    SelectItem() = default;
    SelectItem(std::string name, int addr, int no, int key, int w, int h)
        : Name(std::move(name)), Addr(addr), No(no), Key(key), W(w), H(h) {}

    std::string Name; // label, or the command word of the root menu
    int Addr = 0;     // script address to continue at
    int No = 0;       // row number
    int Key = 0;      // 1: the back item
    int W = 0;        // touch-area size
    int H = 0;
    // The item's on-screen object, owned by the screen's own objects; valid
    // while the screen lives.
    platform::SceneObject* Obj = nullptr;
};

} // namespace Adv
