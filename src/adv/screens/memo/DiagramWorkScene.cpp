/*
 * Builds one board element for each named row of a title's diagram table and copies what was
 * changed on the board back into the rows. Refresh fills rows and diagramInfoList anew; OnSave
 * then finds the element of row i by its name, "DiagramObj" followed by i, so both must count rows
 * in the same way. The list holds weak pointers, and OnSave goes through the board instead of this
 * list.
 */
#include "adv/screens/memo/DiagramWorkScene.h"

#include "adv/engine/tables/InfoList.h"
#include "adv/screens/memo/DiagramCtrl.h"
#include "adv/screens/memo/DiagramObj.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <string>

namespace Adv {

void DiagramWorkScene::RegisterTemplateType() {
    platform::TemplateRegistry::Register<DiagramWorkScene>(
        "DiagramWorkScene", [](DiagramWorkScene& c, const platform::PropertyReader& p) {
            p.ComponentRef("canvas", c.canvas);
            p.ObjectRef("bg", c.bg);
            c.TitleNo = p.Int("TitleNo", c.TitleNo);
        });
}

std::vector<DiagramObj*> DiagramWorkScene::Elements() const {
    std::vector<DiagramObj*> out;
    for (const auto& e : diagramInfoList)
        if (e) out.push_back(e.Get());
    return out;
}

void DiagramWorkScene::Refresh() {
    for (const auto& e : diagramInfoList)
        if (e) platform::SceneObject::DestroyImmediate(e->gameObject());
    diagramInfoList.clear();
    // The title is set before the table is asked for. rows is the scene's own copy, so the edits
    // of OnSave leave the table alone and the next Refresh drops them.
    DiagramInfoList::SetTitle(TitleNo);
    rows = DiagramInfoList::Instance()->Data();
    platform::SceneObject* board = bg.Get();
    for (size_t no = 0; no < rows.size(); ++no) {
        if (rows[no].Name.empty()) continue;
        // The element gets its row number, not a running count: when row 1 has no Name, rows 0 and
        // 2 become DiagramObj0 and DiagramObj2.
        DiagramObj* element = DiagramObj::Create(rows[no], static_cast<int>(no), nullptr, true);
        diagramInfoList.emplace_back(element);
        if (board) {
            element->gameObject()->SetParent(board);
            element->gameObject()->SetLayerRecursively(board->layer());
        }
        DiagramCtrl::SetClickLogTriggers(element);
    }
}

void DiagramWorkScene::OnSave() {
    platform::SceneObject* board = bg.Get();
    if (!board) return;
    // Every row is looked up by its element's name. (Counting only up to
    // the board's number of children would miss the last elements whenever
    // rows without a Name were skipped.)
    for (size_t i = 0; i < rows.size(); ++i) {
        platform::SceneObject* o = board->FindChild("DiagramObj" + std::to_string(i));
        auto* rt = o ? platform::RectTransform::Of(o) : nullptr;
        if (!rt) continue;
        DiagramInfo& row = rows[i];
        if (row.Type == DiagramObj::TYPE_LABEL)
            if (auto* label = o->GetComponent<platform::Text>()) {
                row.Name = label->text();
                const platform::Vec2 size = rt->sizeDelta();
                // A box of exactly 100 x 100 leaves W and H as they were; 240 x 60 or 100 x 60 is
                // stored.
                if (size.x != 100 || size.y != 100) {
                    row.W = static_cast<int>(size.x);
                    row.H = static_cast<int>(size.y);
                }
            }
        // The casts cut towards zero: 12.7 becomes 12 and -12.7 becomes -12.
        row.X = static_cast<int>(rt->anchoredPosition().x);
        row.Y = static_cast<int>(rt->anchoredPosition().y);
    }
    ADV_LOG(Info) << "diagram work: the layout of title " << TitleNo << " is kept in memory only";
}

} // namespace Adv
