#pragma once
// The item use panel (kind USEITEM): one button with which the player uses
// or confirms the item highlighted on the inventory page below it. Opened
// just above an inventory page it lives inside that page, takes input only
// together with it and closes it when used; otherwise it stands alone on
// the canvas. The item's text chooses the button's look ("決定" the second
// one). Templates "Prefabs/Adv/UseItem" and "Prefabs/Adv/UseItemX"; the
// stage knows it as UseItemCtrl.
#include "adv/stage/screens_api/UseItemCtrl.h"
#include "adv/screens/select/SelectCtrlBase.h"
#include "platform/scene/Object.h"

#include <array>

namespace Adv {

class ItemCtrl;

class UseItemScreen : public SelectCtrlBaseOf<UseItemCtrl> {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Adv/UseItem";
    // The form for Pad's EnterButtonMode 1.
    static constexpr const char* TEMPLATE_PATH_X = "Prefabs/Adv/UseItemX";
    static constexpr const char* DECIDE_NAME = "決定";

    const char* TypeName() const override { return "UseItemCtrl"; }
    static void RegisterTemplateType();
    static const char* TemplatePath();
    static UseItemScreen* CreateI(platform::SceneObject* object, int k, platform::SceneObject* parent,
                                  ItemCtrl* itemCtrl);

    void Break() override;
    void Setup() override;
    void SetItem(const std::string& name, int addr, int no, int key, int w, int h) override;
    void StartSelect(SelectResultCallback cb, SelectEndStartCallback cb2, int c, bool reused) override;
    void Exec() override;
    void Decide() override;
    void Cancel() override;

    ItemCtrl* ParentItemCtrl() const { return parentItemCtrl.Get(); }

    platform::WeakPtr<platform::SceneObject> itemSelect0;

protected:
    void Awake() override;
    void StartClose() override;

private:
    // The cursor's cell after a direction key on the two-column grid of slots.
    int GridStep(uint32_t repeat) const;

    platform::WeakPtr<ItemCtrl> parentItemCtrl;
    std::array<platform::SceneObject*, 1> itemSelectArray{};
};

} // namespace Adv
