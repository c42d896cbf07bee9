// TitleSelectCtrl2: the cursor over the chapter buttons, its neighbours in
// the four directions, the labels, and keeping the cursor in view.
#include "adv/screens/chart/TitleInfoList.h"
#include "adv/screens/chart/TitleSelectCtrl2.h"
#include "adv/screens/memo/DiagramObj.h"
#include "common/screen/ListScroller.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiAnimation.h"

#include <cmath>
#include <optional>

namespace Adv {
namespace {

// Search start value: no item has been found yet at this distance. With its sign it also starts
// the wrap search, so item coordinates have to stay inside plus or minus 99999 to be picked.
constexpr float kNothing = 99999;
constexpr float kScrollOffset = 66;
constexpr float kColumnEdgeNudge = 8;

} // namespace

// An index outside the list gives (0, 0) instead of failing, so callers can't tell a bad index
// from an item at the origin.
platform::Vec2 TitleSelectCtrl2::ElementPos(int index) const {
    if (index < 0 || index >= static_cast<int>(itemList.size())) return {};
    platform::RectTransform* rt = platform::RectTransform::Of(itemList[static_cast<size_t>(index)]->gameObject());
    return rt ? rt->anchoredPosition() : platform::Vec2{};
}

// --- Neighbours ---

void TitleSelectCtrl2::MakeCursorMat() {
    // Each list holds one target index per item, worked out from the positions at this moment. Run
    // it again whenever itemList or the layout changes, or the keys will follow old neighbours.
    const int n = static_cast<int>(itemList.size());
    cursorUpMat.assign(static_cast<size_t>(n), 0);
    cursorDownMat.assign(static_cast<size_t>(n), 0);
    cursorLeftMat.assign(static_cast<size_t>(n), 0);
    cursorRightMat.assign(static_cast<size_t>(n), 0);
    for (int p = 0; p < n; ++p) {
        const size_t i = static_cast<size_t>(p);
        cursorUpMat[i] = SearchUpDir(p);
        cursorDownMat[i] = SearchDownDir(p);
        cursorLeftMat[i] = SearchLeftDir(p);
        cursorRightMat[i] = SearchRightDir(p);
    }
}

// The nearest other element strictly beyond p along one axis within the
// band of the other axis; otherwise the wrap target: the element of the band
// (p included) furthest back along the axis; otherwise p.
namespace {

// One direction of travel. Up is vertical and forward because y grows upwards; right is horizontal
// and forward. The band is the allowed offset on the other axis, to either side.
struct Search {
    bool vertical;  // compare y (else x)
    bool forward;   // strictly greater (else strictly smaller)
    float band;
};

} // namespace

// Looks for a real neighbour first and wraps only when there is none. With items in one column at
// y -100, -300 and -500, up from -300 gives -100, while up from -100 finds nothing greater and
// wraps to the smallest, -500.
static int SearchDir(const std::vector<platform::Vec2>& pos, int p, const Search& s) {
    const platform::Vec2 me = pos[static_cast<size_t>(p)];
    auto along = [&](platform::Vec2 v) { return s.vertical ? v.y : v.x; };
    auto across = [&](platform::Vec2 v) { return s.vertical ? v.x : v.y; };
    auto inBand = [&](platform::Vec2 v) { return across(v) >= across(me) - s.band && across(v) <= across(me) + s.band; };
    int best = -1;
    float bestDist = kNothing;
    for (int i = 0; i < static_cast<int>(pos.size()); ++i) {
        if (i == p) continue;
        const platform::Vec2 v = pos[static_cast<size_t>(i)];
        const bool beyond = s.forward ? along(v) > along(me) : along(v) < along(me);
        if (!beyond || !inBand(v)) continue;
        // Straight-line distance, not distance along the axis: going up from (0, 0), an item at
        // (300, 100) is about 316 away and beats one at (0, 400).
        const float d = std::hypot(v.x - me.x, v.y - me.y);
        // Strictly smaller, so of two items equally far away the one earlier in the list wins.
        if (d < bestDist) {
            bestDist = d;
            best = i;
        }
    }
    if (best >= 0) return best;
    // Wrap: going forward wraps to the smallest value, going back to the largest.
    float edge = s.forward ? kNothing : -kNothing;
    // p isn't skipped here as it was above. It is in its own band, so an item alone in the band
    // wraps to itself.
    for (int i = 0; i < static_cast<int>(pos.size()); ++i) {
        const platform::Vec2 v = pos[static_cast<size_t>(i)];
        if (!inBand(v)) continue;
        if (s.forward ? along(v) < edge : along(v) > edge) {
            edge = along(v);
            best = i;
        }
    }
    return best >= 0 ? best : p;
}

// The band is 2000 to either side in x, so up and down also reach items well off the column.
int TitleSelectCtrl2::SearchUpDir(int p) const {
    std::vector<platform::Vec2> pos;
    for (int i = 0; i < static_cast<int>(itemList.size()); ++i) pos.push_back(ElementPos(i));
    return SearchDir(pos, p, {true, true, rangeH});
}

int TitleSelectCtrl2::SearchDownDir(int p) const {
    std::vector<platform::Vec2> pos;
    for (int i = 0; i < static_cast<int>(itemList.size()); ++i) pos.push_back(ElementPos(i));
    return SearchDir(pos, p, {true, false, rangeH});
}

// Left and right accept items up to 1000 above or below, and the nearest of them wins.
int TitleSelectCtrl2::SearchLeftDir(int p) const {
    std::vector<platform::Vec2> pos;
    for (int i = 0; i < static_cast<int>(itemList.size()); ++i) pos.push_back(ElementPos(i));
    return SearchDir(pos, p, {false, false, rangeV});
}

int TitleSelectCtrl2::SearchRightDir(int p) const {
    std::vector<platform::Vec2> pos;
    for (int i = 0; i < static_cast<int>(itemList.size()); ++i) pos.push_back(ElementPos(i));
    return SearchDir(pos, p, {false, true, rangeV});
}

// --- Cursor ---

void TitleSelectCtrl2::SetCursor(int v) { MoveCursor(v, 0, false); }

void TitleSelectCtrl2::SetCursorByUpDownKey(int v) {
    const int n = static_cast<int>(itemList.size());
    if (n == 0) return;
    // C++ keeps the sign of the remainder, so n is added before the second one: with 5 items, -1
    // gives -1, then 4, and 5 gives 0.
    const int next = ((v % n) + n) % n;
    const platform::Vec2 me = ElementPos(next);
    float y = me.y;
    const size_t i = static_cast<size_t>(next);
    // An up neighbour that lies lower can only be a wrap target, so nothing is above this item;
    // the down test mirrors it. At such an end the view is asked for a point 8 units further out,
    // for example -436 for a top item at -444.
    if (i < cursorUpMat.size() && ElementPos(cursorUpMat[i]).y < me.y)
        y = me.y + kColumnEdgeNudge; // the top of its column
    else if (i < cursorDownMat.size() && ElementPos(cursorDownMat[i]).y > me.y)
        y = me.y - kColumnEdgeNudge; // the bottom of its column
    MoveCursor(next, y, true);
}

// Every cursor change ends here. viewY only steers the scrolling; the mark is put on the item's
// own position.
void TitleSelectCtrl2::MoveCursor(int v, float viewY, bool useViewY) {
    const int n = static_cast<int>(itemList.size());
    if (n == 0) return;
    const int next = ((v % n) + n) % n;
    // Only the mark's animation depends on a real change. Setting the same index again still
    // selects the button, checks the view and rewrites the texts.
    const bool changed = next != cursor;
    cursor = next;
    platform::Image* mark = imageCursor.Get();
    if (changed && mark) {
        if (auto* anim = mark->gameObject()->GetComponent<platform::UiAnimation>()) {
            anim->Stop();
            anim->Play("FadeOutIn");
        }
    }
    DiagramObj* e = itemList[static_cast<size_t>(cursor)];
    if (auto* b = e->gameObject()->GetComponent<platform::Button>()) {
        b->SetInteractable(true);
        b->Select();
    }
    const platform::Vec2 pos = ElementPos(cursor);
    CheckViewport(useViewY ? viewY : pos.y);
    SetTitleInfo();
    if (platform::RectTransform* rt = mark ? platform::RectTransform::Of(mark->gameObject()) : nullptr) {
        // An anchored position is measured from the anchors, so they are set to the top centre
        // before the item's position is copied.
        rt->SetAnchors({0.5f, 1}, {0.5f, 1});
        rt->SetAnchoredPosition(pos);
    }
}

void TitleSelectCtrl2::SetTitleInfo() {
    if (itemList.empty() || cursor < 0 || cursor >= static_cast<int>(itemList.size())) return;
    // Each tab takes a block of seven entries: Param 3 on tab 2 reads entry 3 + 7 * 2 = 17.
    const TitleInfo& info = TitleInfoList::Instance().At(itemList[static_cast<size_t>(cursor)]->Param + 7 * curTabNo);
    if (platform::Text* t = titleName.Get()) t->SetText(info.Name);
    if (platform::Text* t = titleDescription.Get()) t->SetText(info.Description);
}

// --- Viewport ---

void TitleSelectCtrl2::CheckViewport(float y) {
    platform::ScrollRect* view = scrollView.Get();
    platform::RectTransform* viewRect = view ? platform::RectTransform::Of(view->gameObject()) : nullptr;
    if (!viewRect) return;
    // The board, not the content rect, gives the chart's height.
    const float h = viewRect->sizeDelta().y;
    const float n = view->verticalNormalizedPosition();
    const Common::ListScroller scroller(Common::ListScroller::Axis::Vertical);
    // The fourth value is how far the board can travel: a board of 1500 in a view of 900 leaves
    // 600. An empty result means no scrolling is needed, and isEnabled is then left as it was.
    const std::optional<float> target = scroller.Goal(y, n, h, boardSize.y - h, {margin, kScrollOffset});
    if (!target) return;
    SetIsEnabled(false);
    // The glide's callbacks run later, when the chart may be gone, so they hold it weakly and
    // check it first.
    platform::WeakPtr<TitleSelectCtrl2> self(this);
    Common::ListScroller::Glide(
        this, n, *target,
        [self](float v) {
            if (!self) return;
            if (platform::ScrollRect* s = self->scrollView.Get())
                s->SetNormalizedPosition({s->horizontalNormalizedPosition(), v});
        },
        [self] {
            if (self) self->SetIsEnabled(true);
        });
}

} // namespace Adv
