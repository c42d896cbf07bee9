/*
 * Moves a scroll view between equally spaced pages. Setters, drags and turns change hIndex or
 * vIndex; SnapPosition turns the indices into a position, and Update carries the view towards the
 * stored target frame by frame. Smooth2 chooses the motion: above 0 it is the remaining share of a
 * timed turn, at 0 the view eases by fractions. In Update the target must be refreshed after the
 * move and before the wrap check.
 */
#include "common/dialog/ScrollRectSnap.h"

#include "platform/scene/Time.h"

#include <algorithm>
#include <cmath>

namespace Common::Util {

namespace {

// In C++ the remainder keeps the sign of the dividend, so count is added before the second one: -1
// with 5 pages gives -1, then 4. A count of 0 gives 0 and avoids the division.
int Wrap(int value, int count) { return count > 0 ? ((value % count) + count) % count : 0; }

float Distance(platform::Vec2 a, platform::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The view keeps its position as the content's place, so a position read
// back may differ from the one written in the last bits.
bool Reached(platform::Vec2 a, platform::Vec2 b) { return Distance(a, b) < 1e-5f; }

} // namespace

// Wraps with the present page count, so the count has to be set first. The target stays as it was;
// UpdatePositionImmediately makes the view follow.
void ScrollRectSnap::SetHIndex(int value) {
    hIndex = Wrap(value, horizontalPages);
    hCounterTurnPage = 0;
}

void ScrollRectSnap::SetVIndex(int value) {
    vIndex = Wrap(value, verticalPages);
    hCounterTurnPage = 0;
}

void ScrollRectSnap::SetHorizontalPages(int value) {
    horizontalPages = std::max(value, 1);
    hPerPage = PerPage(horizontalPages);
    hCounterTurnPage = 0;
}

void ScrollRectSnap::SetVerticalPages(int value) {
    verticalPages = std::max(value, 1);
    vPerPage = PerPage(verticalPages);
    hCounterTurnPage = 0;
}

void ScrollRectSnap::SetHAutoTurnPage(bool on) {
    hAutoTurnPage = on;
    hCounterTurnPage = 0;
}

// The page fields are public and can be set without the setters, so the steps are worked out again
// here.
void ScrollRectSnap::Awake() {
    ScrollRect::Awake();
    hPerPage = PerPage(horizontalPages);
    vPerPage = PerPage(verticalPages);
}

void ScrollRectSnap::Start() {
    targetPosition = SnapPosition();
}

// With 5 horizontal pages the step is 0.25, so hIndex 2 lies at 0.5.
platform::Vec2 ScrollRectSnap::SnapPosition() {
    platform::Vec2 p = normalizedPosition();
    if (horizontal() && horizontalPages > 0) p.x = hPerPage * static_cast<float>(hIndex);
    if (vertical() && verticalPages > 0) p.y = vPerPage * static_cast<float>(vIndex);
    return p;
}

void ScrollRectSnap::Update() {
    if (forcePositionUpdateImmediately) {
        targetPosition = SnapPosition();
        SetNormalizedPosition(targetPosition);
        // Both requests are answered by this jump, and a turn still running is dropped.
        forcePositionUpdateImmediately = false;
        ForcePositionUpdate = false;
        Smooth2 = 0;
    }
    MoveTowardsTarget();
    if (ForcePositionUpdate) {
        ForcePositionUpdate = false;
        targetPosition = SnapPosition();
    }
    WrapAround();
    AutoTurn();
}

void ScrollRectSnap::MoveTowardsTarget() {
    if (dragging) {
        Smooth2 = 0;
        return;
    }
    platform::Vec2 p = normalizedPosition();
    if (Reached(p, targetPosition)) return;
    // A timed turn: Smooth2 falls from 1 to 0 and the view lies that share of the way back towards
    // the old page. At Smooth 10 it loses 10/3 per second, hence 0.3 s.
    if (Smooth2 > 0) {
        Smooth2 = std::max(0.0f, Smooth2 - platform::Time::deltaTime() * Smooth / 3);
        p = targetPosition + (targetPositionO - targetPosition) * Smooth2;
    } else {
        const float f = Smooth * platform::Time::deltaTime();
        // Covers a fraction of what is left, a sixth per frame at 60 frames per second and Smooth
        // 10. This alone would only creep up on the target, so the snap below ends it.
        p = p + (targetPosition - p) * f;
    }
    if (Distance(p, targetPosition) < SNAP_DISTANCE) {
        p = targetPosition;
        Smooth2 = 0;
    }
    SetNormalizedPosition(p);
}

// Waits until the view rests on the copy, so that the jump shows the same picture. With 5 pages,
// page 4 at 1.0 becomes page 1 at 0.25, and page 0 becomes page 3 at 0.75.
void ScrollRectSnap::WrapAround() {
    if (horizontal() && HWrapAround && horizontalPages >= 4 && (hIndex == 0 || hIndex == horizontalPages - 1) &&
        Reached(normalizedPosition(), targetPosition)) {
        hIndex = hIndex == horizontalPages - 1 ? 1 : horizontalPages - 2;
        targetPosition = {hPerPage * static_cast<float>(hIndex), normalizedPosition().y};
        SetNormalizedPosition(targetPosition);
    }
    if (vertical() && VWrapAround && verticalPages >= 4 && (vIndex == 0 || vIndex == verticalPages - 1) &&
        Reached(normalizedPosition(), targetPosition)) {
        vIndex = vIndex == verticalPages - 1 ? 1 : verticalPages - 2;
        targetPosition = {normalizedPosition().x, vPerPage * static_cast<float>(vIndex)};
        SetNormalizedPosition(targetPosition);
    }
}

void ScrollRectSnap::AutoTurn() {
    if (!hAutoTurnPage) return;
    if (dragging) {
        hCounterTurnPage = 0;
        Smooth2 = 0;
        return;
    }
    if (++hCounterTurnPage >= hAutoTurnPageFrame) StartTurn(hIndex + 1);
}

void ScrollRectSnap::StartTurn(int newIndex) {
    hCounterTurnPage = 0;
    // Taken before hIndex changes, since this is where the turn starts from. targetPosition
    // follows in the next Update through ForcePositionUpdate.
    targetPositionO = SnapPosition();
    ForcePositionUpdate = true;
    hIndex = Wrap(newIndex, horizontalPages);
    Smooth2 = 1;
}

bool ScrollRectSnap::HTurnForward() {
    if (Smooth2 != 0) return false;
    StartTurn(hIndex + 1);
    return true;
}

bool ScrollRectSnap::HTurnBackward() {
    if (Smooth2 != 0) return false;
    // Adding pages - 1 is one step back after wrapping: from page 0 of 5 it gives page 4.
    StartTurn(hIndex + horizontalPages - 1);
    return true;
}

void ScrollRectSnap::OnBeginDrag(platform::PointerEventData& e) {
    ScrollRect::OnBeginDrag(e);
    dragging = true;
    hCounterTurnPage = 0;
    dragStartPosition = normalizedPosition();
}

// With a step of 0.25 and a drag from page 1 at 0.25, release at 0.31 still rounds to page 1 but
// moved 0.06, over the fifth of 0.05, so page 2 is taken; release at 0.29 stays. The result is
// clamped, not wrapped.
int ScrollRectSnap::PageAfterDrag(float pos, float startPos, float perPage, int index, int pages) {
    int i = static_cast<int>(std::nearbyint(pos / perPage)); // halves to the even page
    if (i == index) {
        const float d = pos - startPos;
        if (d > perPage / 5) ++i;
        else if (d < -perPage / 5) --i;
    }
    return std::clamp(i, 0, std::max(0, pages - 1));
}

void ScrollRectSnap::OnEndDrag(platform::PointerEventData& e) {
    ScrollRect::OnEndDrag(e);
    const platform::Vec2 p = normalizedPosition();
    if (horizontal() && horizontalPages > 0) hIndex = PageAfterDrag(p.x, dragStartPosition.x, hPerPage, hIndex, horizontalPages);
    if (vertical() && verticalPages > 0) vIndex = PageAfterDrag(p.y, dragStartPosition.y, vPerPage, vIndex, verticalPages);
    targetPosition = SnapPosition();
    dragging = false;
    hCounterTurnPage = 0;
}

} // namespace Common::Util
