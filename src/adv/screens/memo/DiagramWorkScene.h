#pragma once
// A developer's board for laying a relationship diagram out: it shows every
// row of the diagram table of TitleNo (whatever the unlock bits) on bg, and
// takes the elements' positions, label texts and label boxes back into its
// copy of the rows. Nothing in the game loads it; its controls call
// OnReload and OnSave. The edits stay in memory: there is no file to write
// them to.
#include "adv/engine/tables/InfoRows.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

#include <vector>

namespace platform {
class Canvas;
class SceneObject;
} // namespace platform

namespace Adv {

class DiagramObj;

class DiagramWorkScene : public platform::Component {
public:
    const char* TypeName() const override { return "DiagramWorkScene"; }
    static void RegisterTemplateType();

    // Destroys the elements, reads the table of TitleNo again and lays out
    // every row with a Name; picture buttons log their Param when clicked.
    void Refresh();
    void OnReload() { Refresh(); }
    // Element i back into row i: a label's text and (when not the default
    // 100 x 100) its box, every element's position.
    void OnSave();

    const std::vector<DiagramInfo>& Rows() const { return rows; }
    std::vector<DiagramObj*> Elements() const;

    platform::WeakPtr<platform::Canvas> canvas;
    platform::WeakPtr<platform::SceneObject> bg;
    int TitleNo = 25;

protected:
    void Start() override { Refresh(); }

private:
    std::vector<platform::WeakPtr<DiagramObj>> diagramInfoList;
    std::vector<DiagramInfo> rows;
};

} // namespace Adv
