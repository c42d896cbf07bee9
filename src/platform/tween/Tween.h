#pragma once
// Value, move and scale tweens, advanced once per frame after the routines
// (the frame's tween step).
//
//   platform::TweenOptions o;
//   o.time = 0.3f;
//   o.ease = platform::EaseType::EaseInCubic;
//   o.onComplete = [this] { Opened(); };
//   o.callbackOwner = this;
//   platform::Tween::ScaleTo(background, {1, 1, 1}, o);
//
// Timing: a tween takes its first step in the frame after the one that
// started it, waits out its delay, then reads its start value (the object's
// local position or scale at that moment; a value tween's `from`) and runs
// for its time, or for distance / speed when a speed is given. It ends in
// the step in which its time has passed: at 1/60 s per frame a 0.5 s tween
// ends in the 30th step, with 0.1 s of delay in the 36th. Each step applies
// the value first, then calls onUpdate, then, on the last step, onComplete.
//
// Lifetime: a tween belongs to its target object. It ends silently (no more
// callbacks) once the object is destroyed, and, when callbackOwner is set,
// its callbacks stop once that component or object is gone. While the
// object is inactive the tween waits.
//
// Replacement: a move or scale tween, when it starts, ends any other move
// (or scale) tween of the same object that was started before it. Value
// tweens never replace each other: one object may drive several values at
// once (a window's alpha and its button's alpha), and a later request may
// overlap an earlier one.
//
// Main thread only.
#include "platform/core/Math.h"
#include "platform/tween/EaseType.h"

#include <cstddef>
#include <functional>

namespace platform {

class Object;
class SceneObject;

enum class TweenAxis { X, Y, Z };

struct TweenOptions {
    float time = 1.0f;   // seconds
    float speed = 0.0f;  // above 0: units per second, replacing time
    float delay = 0.0f;  // seconds before the start
    // Callers written for the usual tweening conventions expect ease-out
    // expo when they name none.
    EaseType ease = EaseType::EaseOutExpo;
    // Value tweens: the current value. Move and scale tweens: the eased
    // progress, 0 to 1.
    std::function<void(float)> onUpdate;
    std::function<void()> onComplete;
    // When set, the callbacks run only while this object lives.
    const Object* callbackOwner = nullptr;
};

class Tween {
public:
    using Id = unsigned long long; // 0: no tween

    // from -> to, reported through onUpdate; owner gives the tween its lifetime.
    static Id ValueTo(SceneObject* owner, float from, float to, const TweenOptions& options);
    // The local position, all axes or one.
    static Id MoveTo(SceneObject* target, Vec3 localPosition, const TweenOptions& options);
    static Id MoveAxisTo(SceneObject* target, TweenAxis axis, float value, const TweenOptions& options);
    // The local scale.
    static Id ScaleTo(SceneObject* target, Vec3 scale, const TweenOptions& options);

    // Ends tweens without their completion callbacks.
    static void Stop(Id id);
    static void Stop(const SceneObject* target);
    static void StopAll();

    // Waiting or running.
    static bool IsRunning(Id id);
    // Tweens waiting or running on target (all tweens with null).
    static size_t Count(const SceneObject* target = nullptr);

    // One tween step of deltaSeconds; the frame hook calls it.
    static void Step(float deltaSeconds);
};

} // namespace platform
