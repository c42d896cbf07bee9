#pragma once
// Per-frame routines written as C++20 coroutines:
//
//   platform::Routine Blink::Run() {
//       co_await platform::WaitSeconds{0.5f};
//       co_await platform::WaitUntil{[this] { return ready_; }};
//       co_await platform::NextFrame{};
//   }
//   ...
//   StartRoutine(Run());
//
// StartRoutine runs it at once up to its first co_await; the scene then
// resumes it once per frame (after every Update) when its wait is over. It
// is owned by the component that started it and destroyed with it; a
// routine that is never started does nothing.
#include <coroutine>
#include <functional>
#include <memory>

namespace platform {

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Why a suspended routine is waiting; checked once per frame.
    struct Wait {
        enum Kind { Fresh, Frame, Until, Child } kind = Fresh;
        long long afterFrame = 0;           // Frame: resume in a later frame than this
        std::function<bool()> ready;        // Until: resume once this answers true
        std::shared_ptr<bool> childDone;    // Child: resume once the awaited routine ended
    };

    struct promise_type {
        Wait wait;
        std::shared_ptr<bool> done = std::make_shared<bool>(false);
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        // A routine starts suspended; StartRoutine runs it up to its first wait.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            *done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Done() const { return !h_ || h_.done(); }
    // Resumes when the wait is over; returns true while the routine goes on.
    bool Step();
    std::shared_ptr<bool> DoneFlag() const { return h_ ? h_.promise().done : nullptr; }

    // co_await another routine: it is handed to the same owner and the
    // awaiting one resumes in the frame after it ends.
    bool await_ready() const noexcept { return Done(); }
    void await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_ = nullptr;
};

// Awaitables have constructors on purpose: g++ 12 destroys the members of
// an aggregate temporary in a co_await expression twice.

// Resume in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

// Resume once this many seconds of frame time have passed.
struct WaitSeconds {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return seconds <= 0; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

// Resume in the first frame in which the predicate answers true (checked
// from the next frame on; if it is true already the routine goes straight on).
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

// Resume once a background request (anything with isDone()) has completed.
template <class Request>
struct WaitDone {
    explicit WaitDone(std::shared_ptr<Request> r) : request(std::move(r)) {}
    std::shared_ptr<Request> request;
    bool await_ready() const { return !request || request->isDone(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
        auto r = request;
        h.promise().wait = {Routine::Wait::Until, 0, [r] { return r->isDone(); }, nullptr};
    }
    void await_resume() const noexcept {}
};
template <class Request>
WaitDone(std::shared_ptr<Request>) -> WaitDone<Request>;

} // namespace platform
