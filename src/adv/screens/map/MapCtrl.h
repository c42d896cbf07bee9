#pragma once
// The map screen (kind MAP): up to three layer pictures of MapInfo row
// MapNo, up to nine destination buttons placed by their MapPosInfo rows, a
// marker over the current place (the first destination added), a back item
// and the notebook button. The cursor always opens on the current place and
// walks the destinations by position: left and right in x order, up and
// down in y order, wrapping. Template "Prefabs/Adv/Map".
#include "adv/screens/select/SpotSelectCtrl.h"
#include "platform/scene/Object.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class Image;
class Sprite;
} // namespace platform

namespace Adv {

class AdvGame;

class MapCtrl : public SpotSelectCtrl {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Adv/Map";
    static constexpr int DEST_COUNT = 9;

    const char* TypeName() const override { return "MapCtrl"; }
    static void RegisterTemplateType();
    static MapCtrl* CreateI(platform::SceneObject* object, int k, platform::SceneObject* parent, AdvGame* engine);

    void SetCursor(int v) override;
    void InactiveItem(int i) override;
    void ActiveItem(int i) override;
    void Setup() override;
    void SetItem(const std::string& name, int addr, int no, int key, int w, int h) override;
    void StartSelect(SelectResultCallback cb, SelectEndStartCallback cb2, int c, bool reused) override;

    int getPrevIndexByX(int idx) const { return Previous(XList(), idx); }
    int getNextIndexByX(int idx) const { return Next(XList(), idx); }
    int getPrevIndexByY(int idx) const { return Previous(YList(), idx); }
    int getNextIndexByY(int idx) const { return Next(YList(), idx); }

    int PosNoHere() const { return posNoHere; }
    int IndexHere() const { return indexHere; }

    std::array<platform::WeakPtr<platform::SceneObject>, DEST_COUNT> itemSelect{};
    platform::WeakPtr<platform::SceneObject> itemCurrent, file1, file2, file3;
    platform::WeakPtr<platform::SceneObject> itemSelectHere, shadowHere;
    platform::WeakPtr<platform::Image> defaultPlate, defaultPlateOn;

protected:
    void StartClose() override;

private:
    // The two looks of a destination's button.
    struct Look {
        std::shared_ptr<platform::Sprite> normal, on;
    };
    void SetLook(int i, bool on);
    platform::SceneObject* Layer(int k) const;
    std::array<platform::SceneObject*, DEST_COUNT> itemSelectArray{};
    std::vector<Look> looks_; // one per item of itemList
    std::shared_ptr<platform::Sprite> hereNormal_, hereOn_;
    int posNoHere = 0;
    int indexHere = -1;
};

} // namespace Adv
