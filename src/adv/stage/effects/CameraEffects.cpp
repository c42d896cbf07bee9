/*
 * Animates the camera root and one character slot by counting calls of BGExec. A start stores a
 * target and a count; the matching step sees the non-zero count while its task is 0, arms itself,
 * and moves things on later calls. Shake and zoom both write the camera root's position, and zoom
 * runs second, so its x and y stand when both write in one frame. Zoom and character moves run
 * their end callback once the target is reached.
 */
#include "adv/stage/effects/CameraEffects.h"

#include "adv/stage/chara/CharaSlots.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <numbers>

namespace Adv {

CameraEffects::CameraEffects(PictureHost& h, StageApi& fields, CharaSlots& c) : host(h), f(fields), chara(c) {}

void CameraEffects::BGExec() {
    ShakeStep();
    ZoomStep();
    ActionStep();
}

// A width of 1 or more shakes sideways, anything less vertically: width 2 gives an x offset of 12,
// width -2 a y offset of 12. The count is in sign flips, two for each unit of time.
void CameraEffects::ShakeBG(int width, int time) {
    f.shakeXOfs = 0;
    f.shakeYOfs = 0;
    if (width >= 1)
        f.shakeXOfs = 6 * width;
    else
        f.shakeYOfs = -6 * width;
    f.shakeNum = 2 * time;
    f.shakeInfinityF = (time & (1 << 30)) != 0;
    f.shakeSpeed = 2;
}

void CameraEffects::ShakeStep() {
    if (shakeTask == 0) {
        if (f.shakeNum != 0) shakeTask = 1;
        return;
    }
    if (shakeTask == 1) {
        shakeCnt = 0;
        shakeTask = 2;
    }
    if (shakeTask != 2) return;
    shakeCnt += 1;
    // At speed 2 the sign flips on every second call, so an offset of 12 is first written as -12.
    // A time of 3 gives six flips, the last of which writes zero.
    if (shakeCnt < f.shakeSpeed) return;
    shakeCnt = 0;
    f.shakeXOfs = -f.shakeXOfs;
    f.shakeYOfs = -f.shakeYOfs;
    if (!f.shakeInfinityF) {
        f.shakeNum -= 1;
        if (f.shakeNum <= 0) {
            // A shake of time 0 that stops an endless one would leave -1
            // here and re-arm itself for ever, writing the camera root's x
            // and y over a zoom every other frame.
            f.shakeNum = 0;
            f.shakeXOfs = f.shakeYOfs = 0;
            shakeTask = 0;
        }
    }
    SetShakeOffset(static_cast<float>(f.shakeXOfs), static_cast<float>(f.shakeYOfs));
}

void CameraEffects::SetShakeOffset(float x, float y) {
    // The root's z is kept, because it holds the zoom's depth.
    if (platform::SceneObject* root = host.CameraRoot()) root->SetLocalPosition({x, y, root->localPosition().z});
}

void CameraEffects::ResetShakeOffset() {
    shakeTask = 0;
    f.shakeXOfs = f.shakeYOfs = 0;
    f.shakeNum = 0;
    f.shakeInfinityF = false;
    f.shakeSpeed = 2;
    SetShakeOffset(0, 0);
}

// The point (960, 540) means no offset, and y changes sign: cx 1160 and cy 440 give (200, 100). A
// tm below 2 becomes 1, since a count of 0 would never start the step.
void CameraEffects::StartZoom(Action a, int cx, int cy, int z, int tm) {
    f.zoomEndAction = std::move(a);
    f.zoomXDst = static_cast<float>(cx - 960);
    f.zoomYDst = static_cast<float>(540 - cy);
    f.zoomZDst = static_cast<float>(z);
    f.zoomCnt = tm < 2 ? 1 : tm;
}

void CameraEffects::SetZoom(float x, float y, float z) {
    if (platform::SceneObject* root = host.CameraRoot()) root->SetLocalPosition({x, y, z});
}

void CameraEffects::ResetZoom() {
    SetZoom(0, 0, 0);
    zoomTask = 0;
}

void CameraEffects::ZoomStep() {
    // The tests below use the old task value, so the call that records the source position does
    // not move yet. Without a camera root the count and the callback still run.
    const int t0 = zoomTask;
    if (t0 == 0 && f.zoomCnt != 0) {
        platform::Vec3 p{};
        if (platform::SceneObject* root = host.CameraRoot()) p = root->localPosition();
        zoomXSrc = p.x;
        zoomYSrc = p.y;
        zoomZSrc = p.z;
        zoomTime = f.zoomCnt;
        zoomTask = 1;
    }
    if (t0 == 1) zoomTask = 2;
    if (t0 != 1 && t0 != 2) return;
    f.zoomCnt -= 1;
    if (f.zoomCnt <= 0) {
        SetZoom(f.zoomXDst, f.zoomYDst, f.zoomZDst);
        zoomTask = 0;
        // The callback may start the next zoom; take it out first.
        Action done = std::move(f.zoomEndAction);
        f.zoomEndAction = nullptr;
        if (done) done();
        return;
    }
    const float k = static_cast<float>(f.zoomCnt), T = static_cast<float>(zoomTime);
    // Linear by frames left: with a zoomTime of 4, the first moving call has k = 3 and gives three
    // quarters source and one quarter target.
    auto mix = [k, T](float src, float dst) { return (src * k + dst * (T - k)) / T; };
    SetZoom(mix(zoomXSrc, f.zoomXDst), mix(zoomYSrc, f.zoomYDst), mix(zoomZSrc, f.zoomZDst));
}

void CameraEffects::StartAction(MoveAction a, int target, int type, int x, int y, int z, int tm) {
    actionEndAction = std::move(a);
    actionTarget = target;
    actionType = type;
    actionCnt = tm < 2 ? 1 : tm;
    if (type != 1) return;
    if (target < 0 || target > 2) actionTarget = target = 0;
    const platform::Vec2 slot = host.SlotPosition(target);
    actionXSrc = 0;
    actionYSrc = 0;
    actionZSrc = 1;
    // The source is an offset from the slot, the form SetAction takes, so the move begins where
    // the character stands: a body at x 150 in a slot at 120 starts from 30.
    if (platform::Image* body = chara.Body(target)) {
        if (platform::RectTransform* rt = body->rectTransform()) {
            const platform::Vec2 p = rt->anchoredPosition();
            actionXSrc = p.x - slot.x;
            actionYSrc = p.y - slot.y;
        }
        actionZSrc = body->gameObject()->localScale().x;
    }
    actionXDst = static_cast<float>(x);
    actionYDst = static_cast<float>(y);
    actionZDst = static_cast<float>(z) / 100.0f;
}

void CameraEffects::SetAction(int target, int type, float x, float y, float z) {
    if (type != 1) return;
    chara.SetCHOffsetPosition(target, x, y);
    for (platform::Image* p : {chara.Body(target), chara.Expression(target)})
        if (p) p->gameObject()->SetLocalScale({z, z, 1});
}

void CameraEffects::ResetAction(int target, int type) {
    if (type == 1) {
        chara.SetCHOffsetPosition(target, 0, 0);
        for (platform::Image* p : {chara.Body(target), chara.Expression(target)})
            if (p) p->gameObject()->SetLocalScale({1, 1, 1});
    }
    actionTask = 0;
}

void CameraEffects::ActionStep() {
    if (actionTask == 0) {
        if (actionCnt != 0) {
            actionTime = actionCnt;
            actionTask = 1;
        }
        return;
    }
    if (actionTask == 1) actionTask = 2;
    if (actionTask != 2) return;
    actionCnt -= 1;
    if (actionCnt <= 0) {
        SetAction(actionTarget, actionType, actionXDst, actionYDst, actionZDst);
        actionTask = 0;
        MoveAction done = std::move(actionEndAction);
        actionEndAction = nullptr;
        if (done)
            done(static_cast<int>(actionXDst), static_cast<int>(actionYDst), static_cast<int>(actionZDst * 100.0f));
        return;
    }
    const float p = static_cast<float>(actionTime - actionCnt) / static_cast<float>(actionTime);
    // Half a sine wave softens both ends: e is about 0.15 at a quarter of the time, 0.5 at half
    // and about 0.85 at three quarters.
    const float e = (std::sin(std::numbers::pi_v<float> * p - std::numbers::pi_v<float> / 2) + 1) / 2;
    SetAction(actionTarget, actionType, actionXSrc + (actionXDst - actionXSrc) * e,
              actionYSrc + (actionYDst - actionYSrc) * e, actionZSrc + (actionZDst - actionZSrc) * e);
}

} // namespace Adv
