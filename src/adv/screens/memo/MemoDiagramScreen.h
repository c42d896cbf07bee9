#pragma once
// The notebook's relationship page (kind DIAGRAM): a board of elements, one
// per row of the story title's diagram table whose Name is not empty and
// whose unlock bit the story has set (IsDiagramOn), drawn in table order so
// a later row covers an earlier one. Picture buttons log
// "Clicked Object(Param=<Param>)" when clicked and change nothing else.
// L or the people tab button switches to the people page, B (or the page's
// back button, shown when the list has a back item) takes the back item
// and closes the page with the notebook frame; there is no cursor.
// Template "Prefabs/Adv/MemoDiagram".
#include "adv/stage/screens_api/MemoDiagramCtrl.h"
#include "adv/screens/memo/MemoPage.h"

#include <vector>

namespace Adv {

class DiagramObj;

class MemoDiagramScreen : public MemoPage<MemoDiagramCtrl> {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Adv/MemoDiagram";
    static constexpr int curTabNo = 2;

    const char* TypeName() const override { return "MemoDiagramCtrl"; }
    static void RegisterTemplateType();
    static MemoDiagramScreen* CreateI(platform::SceneObject* object, int k, platform::SceneObject* parent,
                                      AdvGame* engine, MemoTopCtrl* top);

    // The cursor is kept as given: the page has nothing to point at.
    void SetCursor(int v) override { cursor = v; }
    void InactiveItem(int) override {}
    void ActiveItem(int) override {}
    void Clear() override;
    void Setup() override;
    void SetupItem(platform::SceneObject*) override {}
    void SetItem(const std::string& name, int addr, int no, int key, int w, int h) override;
    void StartSelect(SelectResultCallback cb, SelectEndStartCallback cb2, int c, bool reused) override;
    // The back button takes the back item, as B does.
    void SetEventTriggers() override;
    void Decide() override {}

    // The elements on the board, in table order.
    std::vector<DiagramObj*> Elements() const;

    platform::WeakPtr<platform::SceneObject> bg;
    // The page's own back button: a player on a touch screen has no other
    // way off a board opened without a people tab.
    platform::WeakPtr<platform::SceneObject> buttonBack;

protected:
    int CurTabNo() const override { return curTabNo; }

private:
    static void SetDiagramObjParent(DiagramObj* element, platform::SceneObject* parent);
    platform::Routine Opening();

    std::vector<platform::WeakPtr<DiagramObj>> diagramInfoList;
    bool backBound_ = false;
};

} // namespace Adv
