#pragma once
// One element of a relationship diagram, made from one DiagramInfo row:
// a picture (Type 0), a text label (Type 1) or a picture button (Type 2).
// The notebook's relationship page and the section chart build their
// boards from these.
//
//   DiagramObj* e = DiagramObj::Create(row, no, nullptr, true);
//   e->gameObject()->SetParent(board);   // keeps (X, Y) relative to the board
//
// Create makes a new root object "DiagramObj<no>" that the caller moves
// under its board; the board owns it from then on. Only a picture button
// takes pointer input (it carries a Button the owner wires up).
//
// sync true: the picture is loaded at once and cb runs before Create
// returns. sync false: Create returns the element at once, still without
// picture or position; a routine on the element loads the picture through
// ManagedResources.LoadAsync, places it and runs cb one or more frames
// later. When the element is destroyed first, cb never runs.
//
// A picture that cannot be loaded leaves the element without a sprite; a
// row of any other type gives an element with only its position.
#include "adv/engine/tables/InfoRows.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

#include <functional>
#include <memory>

namespace Common {
class ManagedResourceRequest;
}

namespace platform {
class Sprite;
}

namespace Adv {

class DiagramObj : public platform::Component {
public:
    static constexpr int TYPE_PICTURE = 0;
    static constexpr int TYPE_LABEL = 1;
    static constexpr int TYPE_BUTTON = 2;
    static constexpr int LABEL_SIZE = 34;

    using Action = std::function<void()>;

    const char* TypeName() const override { return "DiagramObj"; }

    static DiagramObj* Create(const DiagramInfo& info, int no, Action cb, bool sync);

    int Type = 0;
    int Param = 0;

private:
    // The picture at its native size; a button on Type 2, no pointer input
    // on Type 0.
    void AddPicture(std::shared_ptr<platform::Sprite> sprite);
    void AddLabel(const DiagramInfo& info);
    void Place(const DiagramInfo& info);
    platform::Routine LoadPicture(DiagramInfo info, std::shared_ptr<Common::ManagedResourceRequest> req, Action cb);
};

} // namespace Adv
