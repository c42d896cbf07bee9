#pragma once
// The name list (kind CH_DISP): up to nine name plates in a column at the
// left, sliding in and out from the left. The stage shows the caption in
// the message window. Template "Prefabs/Adv/Char".
#include "adv/screens/select/SelectCtrlBase.h"
#include "platform/scene/Object.h"

#include <array>

namespace Adv {

class CharCtrl : public SelectCtrlBase {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Adv/Char";
    static constexpr int PLATE_COUNT = 9;
    static constexpr float startSelectTime = 0.3f;
    static constexpr float startDelay = 0.1f;
    static constexpr float endSelectTime = 0.5f;
    static constexpr float inDistance = -600.0f;
    static constexpr float outDistance = -600.0f;

    const char* TypeName() const override { return "CharCtrl"; }
    static void RegisterTemplateType();
    static CharCtrl* CreateI(platform::SceneObject* object, int k, platform::SceneObject* parent);

    static float GetItemPosX(int, int) { return 0; }
    static float GetItemPosY(int i, int) { return 512.0f - 128.0f * static_cast<float>(i); }

    void Setup() override;
    void SetItem(const std::string& name, int addr, int no, int key, int w, int h) override;
    void StartSelect(SelectResultCallback cb, SelectEndStartCallback cb2, int c, bool reused) override;
    void Exec() override;

    std::array<platform::WeakPtr<platform::SceneObject>, PLATE_COUNT> itemSelect{};

protected:
    void StartClose() override;

private:
    platform::Routine Opening();
    std::array<platform::SceneObject*, PLATE_COUNT> itemSelectArray{};
};

} // namespace Adv
