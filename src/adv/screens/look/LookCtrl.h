#pragma once
// The examine markers screen (kind LOOK): up to nine markers with name
// labels on the look points the background table lists for the current
// background. The four directions move between them spatially (left and
// right along the markers ordered by x, up and down along them ordered by
// y, wrapping), the pointer picks one, and a tap on the current marker's
// name plate decides it. A notebook shortcut button (item No 252) can stand
// beside them. Only the current marker shows its label; a marker right of
// x 1500 has its label on its left. Template "Prefabs/Adv/Look".
#include "adv/screens/select/SelectCtrlBase.h"
#include "platform/scene/Object.h"

#include <array>
#include <optional>
#include <vector>

namespace Adv {

class AdvGame;

class LookCtrl : public SelectCtrlBase {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Adv/Look";
    static constexpr int MARKER_COUNT = 9;
    // Look points at or right of this x get their label on the left.
    static constexpr int LABEL_LEFT_X = 1500;

    // (item index, anchored coordinate) and the two orderings of the
    // navigation lists: the coordinate difference truncated toward zero, so
    // markers less than a pixel apart compare equal.
    struct IndexedPos {
        int index;
        float pos;
    };
    static int CompareLeftToRight(const IndexedPos& a, const IndexedPos& b) { return static_cast<int>(a.pos - b.pos); }
    static int CompareTopToBottom(const IndexedPos& a, const IndexedPos& b) { return static_cast<int>(b.pos - a.pos); }

    const char* TypeName() const override { return "LookCtrl"; }
    static void RegisterTemplateType();
    static LookCtrl* CreateI(platform::SceneObject* object, int k, platform::SceneObject* parent, AdvGame* engine);

    void InactiveItem(int i) override;
    void ActiveItem(int i) override;
    void Setup() override;
    void SetupItem(platform::SceneObject* object) override;
    void SetItem(const std::string& name, int addr, int no, int key, int w, int h) override;
    void StartSelect(SelectResultCallback cb, SelectEndStartCallback cb2, int c, bool reused) override;
    void Exec() override;

    const std::vector<int>& XList() const { return xList; }
    const std::vector<int>& YList() const { return yList; }
    // The neighbour of item i in an order, wrapping; i itself when absent.
    static int Previous(const std::vector<int>& order, int i);
    static int Next(const std::vector<int>& order, int i);

    std::array<platform::WeakPtr<platform::SceneObject>, MARKER_COUNT> itemSelect{};
    platform::WeakPtr<platform::SceneObject> dummyDefaultImage, dummyChangedImage;
    platform::WeakPtr<platform::SceneObject> buttonM, markM;
    // The screen's own back button, shown while it has a back item and then
    // doing what B does: a player on a touch screen has no other way off
    // markers that all lead back to this screen.
    platform::WeakPtr<platform::SceneObject> buttonBack;

protected:
    void Awake() override;
    void StartClose() override;

private:
    // The label to the left of the marker (true) or the template's right.
    static void PlaceLabel(platform::SceneObject* marker, bool left);
    void ScaleParts(platform::SceneObject* marker, float scale);
    void SetLabelShown(platform::SceneObject* marker, bool shown);
    // The plate handlers and the notebook button, after the base triggers.
    void SetEventTriggers2();
    void ChooseNotebook();
    static std::vector<int> Order(std::vector<IndexedPos> pairs, int (*compare)(const IndexedPos&, const IndexedPos&));
    platform::Routine StartLookSeq();
    platform::Routine EndLookSeq();

    platform::WeakPtr<AdvGame> engine;
    std::array<platform::SceneObject*, MARKER_COUNT> itemSelectArray{};
    std::vector<int> xList, yList;
};

} // namespace Adv
