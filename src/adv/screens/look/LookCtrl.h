#pragma once
// The examine markers screen (kind LOOK): up to nine markers with name
// labels on the look points the background table lists for the current
// background. The four directions move between them spatially (left and
// right along the markers ordered by x, up and down along them ordered by
// y, wrapping), the pointer picks one, and a tap on the current marker's
// name plate decides it. A notebook shortcut button (item No 252) can stand
// beside them. Only the current marker shows its label; a marker right of
// x 1500 has its label on its left. Template "Prefabs/Adv/Look".
#include "adv/screens/select/SpotSelectCtrl.h"
#include "platform/scene/Object.h"

#include <array>
#include <vector>

namespace Adv {

class AdvGame;

class LookCtrl : public SpotSelectCtrl {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Adv/Look";
    static constexpr int MARKER_COUNT = 9;
    // Look points at or right of this x get their label on the left.
    static constexpr int LABEL_LEFT_X = 1500;

    const char* TypeName() const override { return "LookCtrl"; }
    static void RegisterTemplateType();
    static LookCtrl* CreateI(platform::SceneObject* object, int k, platform::SceneObject* parent, AdvGame* engine);

    void InactiveItem(int i) override;
    void ActiveItem(int i) override;
    void Setup() override;
    void SetItem(const std::string& name, int addr, int no, int key, int w, int h) override;
    void StartSelect(SelectResultCallback cb, SelectEndStartCallback cb2, int c, bool reused) override;

    std::array<platform::WeakPtr<platform::SceneObject>, MARKER_COUNT> itemSelect{};
    platform::WeakPtr<platform::SceneObject> dummyDefaultImage, dummyChangedImage;

protected:
    void Awake() override;
    // A decides the current marker without moving the cursor again (a back
    // item is never a marker).
    void TakeCurrent() override;
    // A tap on a marker's name plate decides it.
    void SetSpotTriggers() override;

private:
    // The label to the left of the marker (true) or the template's right.
    static void PlaceLabel(platform::SceneObject* marker, bool left);
    void ScaleParts(platform::SceneObject* marker, float scale);
    void SetLabelShown(platform::SceneObject* marker, bool shown);

    std::array<platform::SceneObject*, MARKER_COUNT> itemSelectArray{};
};

} // namespace Adv
