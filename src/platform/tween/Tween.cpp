/*
 * Keeps tweens in one list shared by the whole program and advances them from a frame hook. A
 * starting call adds an entry, fills in its target value and returns its id; Step later reads the
 * start value, works out the duration, writes the eased value to the object and runs the
 * callbacks. Stopping, replacing or finishing a tween only marks its entry dead, and Step erases
 * dead entries after its loop, so a callback that stops tweens leaves the loop's indices valid.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace platform {

namespace {

// Frame times are floats (1/60 s is not exact); comparisons of the
// accumulated time allow for that much rounding.
constexpr double kEpsilon = 1e-6;

enum class Kind { Value, Move, Scale };

// Held through unique_ptr, so an entry keeps its address when the list grows; Step relies on this
// while callbacks add tweens.
struct Entry {
    Tween::Id id = 0;
    Kind kind = Kind::Value;
    WeakPtr<SceneObject> target;
    // Tells "no owner was given" from "the owner is gone": guard is expired in both cases.
    bool guarded = false;
    std::weak_ptr<char> guard;
    const Object* guardObject = nullptr; // read only while guard lives
    TweenOptions options;
    // Value: from/to in x. Move and scale: start/end per axis, mask of axes.
    Vec3 from{}, to{};
    bool axes[3] = {true, true, true};
    long long createdFrame = 0;
    // Seconds counted so far, delay included; inactive frames add nothing.
    double clock = 0;
    double duration = 0;
    bool started = false;
    bool dead = false;
};

// Removes the frame hook's flag when SceneManager drops the hook (on Reset),
// whichever of the two goes first at exit.
struct HookGuard {
    std::shared_ptr<bool> installed;
    ~HookGuard() { *installed = false; }
};

struct Runner {
    std::vector<std::unique_ptr<Entry>> entries;
    // Starts at 1 because 0 means no tween.
    Tween::Id nextId = 1;
    std::shared_ptr<bool> hookInstalled = std::make_shared<bool>(false);
    bool stepping = false;

    static Runner& Get() {
        static Runner r;
        return r;
    }

    void EnsureHook() {
        if (*hookInstalled) return;
        // A reset destroyed every object: what is left can only be dead.
        std::erase_if(entries, [](const auto& e) { return !e->target.Get(); });
        // The temporary HookGuard clears the flag when it is destroyed at the end of this
        // statement, so the flag must be set after it. The hook shares one guard, so copies of the
        // lambda do not clear the flag; the end of the last one does.
        auto guard = std::make_shared<HookGuard>(HookGuard{hookInstalled});
        *hookInstalled = true;
        SceneManager::Instance().AddFrameHook(FramePhase::AfterRoutines,
                                              [guard] { Tween::Step(Time::deltaTime()); });
    }

    Tween::Id Add(Kind kind, SceneObject* target, const TweenOptions& options) {
        if (!target) {
            ADV_LOG(Warn) << "tween: no target object";
            return 0;
        }
        EnsureHook();
        auto e = std::make_unique<Entry>();
        e->id = nextId++;
        e->kind = kind;
        e->target = target;
        e->options = options;
        if (options.callbackOwner) {
            e->guarded = true;
            e->guard = options.callbackOwner->LifetimeToken();
            e->guardObject = options.callbackOwner;
        }
        e->createdFrame = Time::frameCount();
        entries.push_back(std::move(e));
        return entries.back()->id;
    }

    // Dead entries count as absent. The 0 of a failed Add matches nothing, so callers can pass it
    // on unchecked.
    Entry* Find(Tween::Id id) {
        for (auto& e : entries)
            if (e->id == id && !e->dead) return e.get();
        return nullptr;
    }
};

float Axis(const Vec3& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

void SetAxis(Vec3& v, int i, float value) {
    if (i == 0) v.x = value;
    else if (i == 1) v.y = value;
    else v.z = value;
}

Vec3 Current(const Entry& e, const SceneObject& o) {
    return e.kind == Kind::Move ? o.localPosition() : o.localScale();
}

// The token is tested first because guardObject is a raw pointer that may dangle once the token
// has expired. A refusal silences the callbacks only; the tween still moves its target.
bool CallbacksAllowed(const Entry& e) {
    if (!e.guarded) return true;
    return !e.guard.expired() && !e.guardObject->doomed();
}

// Runs once per tween, in the first step past the delay, so a move starts from wherever the object
// is by then.
void Begin(Runner& r, Entry& e, SceneObject& o) {
    e.started = true;
    double distance = 0;
    if (e.kind == Kind::Value) {
        distance = std::fabs(static_cast<double>(e.to.x) - e.from.x);
    } else {
        Vec3 cur = Current(e, o);
        double sq = 0;
        // Only the animated axes count towards the distance: from (0, 0, 0) to (3, 4, 0) it is 5,
        // which at speed 10 takes 0.5 s.
        for (int i = 0; i < 3; ++i) {
            if (!e.axes[i]) continue;
            SetAxis(e.from, i, Axis(cur, i));
            double d = static_cast<double>(Axis(e.to, i)) - Axis(cur, i);
            sq += d * d;
        }
        distance = std::sqrt(sq);
        // The newest move (or scale) of an object wins.
        for (auto& other : r.entries)
            if (other.get() != &e && !other->dead && other->kind == e.kind && other->id < e.id &&
                other->target.Raw() == &o)
                other->dead = true;
    }
    if (e.options.speed > 0) e.duration = distance / e.options.speed;
    else e.duration = std::max(0.0f, e.options.time);
}

void Apply(Entry& e, SceneObject& o, float eased) {
    if (e.kind == Kind::Value) return;
    // Starts from the present value so that axes outside the mask keep what other code gave them.
    Vec3 v = Current(e, o);
    for (int i = 0; i < 3; ++i)
        if (e.axes[i]) SetAxis(v, i, Axis(e.from, i) + (Axis(e.to, i) - Axis(e.from, i)) * eased);
    if (e.kind == Kind::Move) o.SetLocalPosition(v);
    else o.SetLocalScale(v);
}

} // namespace

Tween::Id Tween::ValueTo(SceneObject* owner, float from, float to, const TweenOptions& options) {
    Runner& r = Runner::Get();
    Id id = r.Add(Kind::Value, owner, options);
    if (Entry* e = r.Find(id)) {
        e->from.x = from;
        e->to.x = to;
    }
    return id;
}

Tween::Id Tween::MoveTo(SceneObject* target, Vec3 localPosition, const TweenOptions& options) {
    Runner& r = Runner::Get();
    Id id = r.Add(Kind::Move, target, options);
    if (Entry* e = r.Find(id)) e->to = localPosition;
    return id;
}

Tween::Id Tween::MoveAxisTo(SceneObject* target, TweenAxis axis, float value, const TweenOptions& options) {
    Runner& r = Runner::Get();
    Id id = r.Add(Kind::Move, target, options);
    if (Entry* e = r.Find(id)) {
        int i = static_cast<int>(axis);
        // Masks out the other two axes, whose values in `to` are then not used.
        for (int k = 0; k < 3; ++k) e->axes[k] = k == i;
        SetAxis(e->to, i, value);
    }
    return id;
}

Tween::Id Tween::ScaleTo(SceneObject* target, Vec3 scale, const TweenOptions& options) {
    Runner& r = Runner::Get();
    Id id = r.Add(Kind::Scale, target, options);
    if (Entry* e = r.Find(id)) e->to = scale;
    return id;
}

void Tween::Stop(Id id) {
    if (Entry* e = Runner::Get().Find(id)) e->dead = true;
}

void Tween::Stop(const SceneObject* target) {
    for (auto& e : Runner::Get().entries)
        if (e->target.Raw() == target) e->dead = true;
}

void Tween::StopAll() {
    for (auto& e : Runner::Get().entries) e->dead = true;
}

bool Tween::IsRunning(Id id) {
    Entry* e = Runner::Get().Find(id);
    return e && e->target.Get();
}

size_t Tween::Count(const SceneObject* target) {
    size_t n = 0;
    for (auto& e : Runner::Get().entries)
        if (!e->dead && e->target.Get() && (!target || e->target.Get() == target)) ++n;
    return n;
}

void Tween::Step(float deltaSeconds) {
    Runner& r = Runner::Get();
    // A callback that calls Step itself would advance the tweens twice, so the inner call does
    // nothing.
    if (r.stepping) return;
    r.stepping = true;
    const long long frame = Time::frameCount();
    // Tweens added by callbacks during this step wait for the next one.
    const size_t n = r.entries.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = *r.entries[i];
        if (e.dead) continue;
        SceneObject* o = e.target.Get();
        if (!o) {
            e.dead = true;
            continue;
        }
        // Skipped before the clock moves, so neither the creation frame nor inactive time uses up
        // the delay or the duration.
        if (e.createdFrame == frame || !o->activeInHierarchy()) continue;
        e.clock += deltaSeconds;
        double t = e.clock - e.options.delay;
        if (t < -kEpsilon) continue;
        if (!e.started) Begin(r, e, *o);
        // Thirty steps of 1/60 s may add up to slightly less than 0.5; the tolerance still ends a
        // 0.5 s tween in the 30th. A zero duration is always last here, so the division below
        // never sees it.
        bool last = t >= e.duration - kEpsilon;
        float linear = last ? 1.0f : static_cast<float>(std::max(0.0, t) / e.duration);
        float eased = last ? 1.0f : Ease(e.options.ease, linear);
        Apply(e, *o, eased);
        // Set before the callbacks, so inside onComplete this tween no longer counts as running.
        if (last) e.dead = true;
        if (!CallbacksAllowed(e)) continue;
        // Copies: a callback may start tweens (the vector grows) or stop this one.
        auto onUpdate = e.options.onUpdate;
        auto onComplete = last ? e.options.onComplete : nullptr;
        float reported = e.kind == Kind::Value ? e.from.x + (e.to.x - e.from.x) * eased : eased;
        if (onUpdate) onUpdate(reported);
        // The target is looked up again because onUpdate may have destroyed it.
        if (onComplete && e.target.Get()) onComplete();
    }
    std::erase_if(r.entries, [](const auto& e) { return e->dead; });
    r.stepping = false;
}

} // namespace platform
