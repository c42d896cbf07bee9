/*
 * Drives coroutines one frame at a time. Awaiting something stores a Wait in the routine's
 * promise; Step, called by whoever owns the routine, tests that wait and resumes the coroutine
 * once it is over. A handle has one owner: a move empties its source, and the destructor destroys
 * the coroutine frame.
 */
#include "platform/scene/Routine.h"

#include "platform/core/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Time.h"

namespace platform {

void Routine::promise_type::unhandled_exception() {
    // Nothing may throw into the frame loop: the routine just ends.
    ADV_LOG(Error) << "a routine ended by an exception";
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

bool Routine::Step() {
    if (Done()) return false;
    Wait& w = h_.promise().wait;
    switch (w.kind) {
    case Wait::Fresh:
        break;
    case Wait::Frame:
        // A wait stored in frame 7 still holds for a second Step in frame 7 and ends in frame 8.
        if (Time::frameCount() <= w.afterFrame) return true;
        break;
    case Wait::Until:
        if (w.ready && !w.ready()) return true;
        break;
    case Wait::Child:
        if (w.childDone && !*w.childDone) return true;
        break;
    }
    // Set before resuming, because the next co_await overwrites it; the old predicate and child
    // flag are released here.
    w = Wait{Wait::Frame, Time::frameCount(), nullptr, nullptr};
    h_.resume();
    return !h_.done();
}

void Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
    parent.promise().wait = {Wait::Child, 0, nullptr, DoneFlag()};
    // The child is owned by whoever is running the parent right now.
    if (Component* owner = Component::RunningRoutineOwner()) owner->StartRoutine(std::move(*this));
    else ADV_LOG(Warn) << "a routine was awaited outside a running routine; it will not advance";
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    h.promise().wait = {Routine::Wait::Frame, Time::frameCount(), nullptr, nullptr};
}

void WaitSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    double until = Time::timeAsDouble() + seconds;
    // The 1e-9 slack keeps rounding in the summed times from costing an extra frame.
    h.promise().wait = {Routine::Wait::Until, 0, [until] { return Time::timeAsDouble() >= until - 1e-9; }, nullptr};
}

void WaitUntil::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    h.promise().wait = {Routine::Wait::Until, 0, std::move(predicate), nullptr};
}

} // namespace platform
