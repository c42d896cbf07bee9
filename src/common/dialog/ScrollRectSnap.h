#pragma once
// A scroll view that snaps to whole pages. Positions are the view's
// normalised positions (0 to 1 per axis); page i of n lies at i / (n - 1).
// A drag ends on the nearest page, or one page on when it moved more than a
// fifth of a page from where it began; HTurnForward / HTurnBackward animate
// one page (0.3 s at Smooth 10). With wrap-around and at least four pages
// the first and last pages are copies of the second-to-last and the second:
// arriving on one jumps, without animation, to its twin. Horizontal pages
// may also turn by themselves every hAutoTurnPageFrame frames while nobody
// drags.
#include "platform/core/Math.h"
#include "platform/ui/ScrollRect.h"

namespace Common::Util {

class ScrollRectSnap : public platform::Cloneable<ScrollRectSnap, platform::ScrollRect> {
public:
    const char* TypeName() const override { return "ScrollRectSnap"; }

    int HIndex() const { return hIndex; }
    void SetHIndex(int value);
    int VIndex() const { return vIndex; }
    void SetVIndex(int value);
    int HorizontalPages() const { return horizontalPages; }
    void SetHorizontalPages(int value);
    int VerticalPages() const { return verticalPages; }
    void SetVerticalPages(int value);
    bool HAutoTurnPage() const { return hAutoTurnPage; }
    void SetHAutoTurnPage(bool on);

    // Jump to the current page at the next frame.
    void UpdatePositionImmediately() { forcePositionUpdateImmediately = true; }
    // Start an animated turn; false while a turn is still running.
    bool HTurnForward();
    bool HTurnBackward();

    void OnBeginDrag(platform::PointerEventData& e) override;
    void OnEndDrag(platform::PointerEventData& e) override;

    // Where the current pages lie (the current position on an axis that
    // does not scroll or has no pages).
    platform::Vec2 SnapPosition();

    bool forcePositionUpdateImmediately = false;
    bool HWrapAround = false;
    bool VWrapAround = false;
    int hIndex = 0;
    int vIndex = 0;
    float hPerPage = 1;
    float vPerPage = 1;
    int horizontalPages = 1;
    int verticalPages = 1;
    bool hAutoTurnPage = false;
    int hAutoTurnPageFrame = 180;
    int hCounterTurnPage = 0;
    float Smooth = 10;
    float Smooth2 = 0;
    platform::Vec2 targetPosition{0, 0};
    platform::Vec2 targetPositionO{0, 0};
    bool dragging = false;
    bool ForcePositionUpdate = false;
    platform::Vec2 dragStartPosition{0, 0};

    static constexpr float SNAP_DISTANCE = 0.009f;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    static float PerPage(int pages) { return pages < 2 ? 1.0f : 1.0f / static_cast<float>(pages - 1); }
    void MoveTowardsTarget();
    void WrapAround();
    void AutoTurn();
    void StartTurn(int newIndex);
    // The page after a drag on one axis.
    static int PageAfterDrag(float pos, float startPos, float perPage, int index, int pages);
};

} // namespace Common::Util
