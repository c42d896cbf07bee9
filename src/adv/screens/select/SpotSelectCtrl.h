#pragma once
// What the examine markers and the map share: items that stand about a
// picture rather than in a list, walked by position (left and right in x
// order, up and down in y order from the top, wrapping at either end; the
// orders are taken from where the items stand when the screen opens), a
// back item kept apart on the screen's own back button, the notebook
// shortcut on its button, and a canvas-group fade in and out.
#include "adv/screens/select/SelectCtrlBase.h"
#include "platform/scene/Object.h"

#include <optional>
#include <vector>

namespace Adv {

class AdvGame;

class SpotSelectCtrl : public SelectCtrlBase {
public:
    // (item index, anchored coordinate) and the two orderings of the
    // navigation lists: the coordinate difference truncated toward zero, so
    // items less than a pixel apart compare equal and keep the order they
    // were added in.
    struct IndexedPos {
        int index;
        float pos;
    };
    static int CompareLeftToRight(const IndexedPos& a, const IndexedPos& b) { return static_cast<int>(a.pos - b.pos); }
    static int CompareTopToBottom(const IndexedPos& a, const IndexedPos& b) { return static_cast<int>(b.pos - a.pos); }
    // The neighbour of item i in an order, wrapping; i itself when absent.
    static int Previous(const std::vector<int>& order, int i);
    static int Next(const std::vector<int>& order, int i);

    const std::vector<int>& XList() const { return xList; }
    const std::vector<int>& YList() const { return yList; }

    // Hidden and not clickable, at the scale it has.
    void SetupItem(platform::SceneObject* object) override;
    // A takes the current item, B the back item, R the notebook shortcut,
    // L nothing; the directions walk the orders with the cursor sound.
    void Exec() override;

    platform::WeakPtr<platform::SceneObject> buttonM, markM;
    // The screen's own back button, shown while it has a back item and then
    // doing what B does: a player on a touch screen has no other way off.
    platform::WeakPtr<platform::SceneObject> buttonBack;

protected:
    // Input off, transparent, the back and notebook buttons bound.
    void Awake() override;
    void StartClose() override;
    // The cursor on c, both callbacks kept, the orders taken and the
    // opening begun: the back and notebook buttons shown as the items ask,
    // the fade in, input on and the pointer triggers (with SetSpotTriggers).
    void Open(int c, SelectResultCallback cb, SelectEndStartCallback cb2);
    // What A does; a screen that reports its current item otherwise says so.
    virtual void TakeCurrent() { ChooseCurrent(); }
    // The screen's own pointer triggers, once input is on.
    virtual void SetSpotTriggers() {}

    platform::WeakPtr<AdvGame> engine;

private:
    static std::vector<int> Order(std::vector<IndexedPos> pairs, int (*compare)(const IndexedPos&, const IndexedPos&));
    platform::Routine Opening();

    std::vector<int> xList, yList;
};

} // namespace Adv
