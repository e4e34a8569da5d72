#pragma once

// Routines: time-sliced actions written as C++20 coroutines and run by the engine on the main thread.
//
//   Routine Blink::flash() {
//       renderer->setColor(red);
//       co_await waitSeconds(0.2f);      // game time: slowed by timeScale, frozen at 0
//       renderer->setColor(white);
//   }
//   startRoutine(flash());
//
// Contract
// - startRoutine runs the routine at once up to its first co_await; it then belongs to the scheduler.
// - Each frame, after every update, the scheduler resumes the routines whose wait is over, in start order:
//   nextFrame (the next frame), waitSeconds (game time), waitRealtime (real time), waitUntil (a predicate).
//   waitFixedStep resumes right after the next physics step instead.
// - `co_await otherRoutine()` starts the other routine under the same owner and resumes when it ends.
// - A routine ends when its body returns, when stopRoutine/stopAllRoutines is called (it is never resumed
//   again; a routine may stop itself), when its owner's object is deactivated, or when its owner is
//   destroyed. An exception escaping a routine is logged and ends that routine only.
// - GCC 12 destroys the temporaries of a co_await expression twice when they own something (a lambda that
//   captures a string or a shared pointer, say). So the predicate of waitUntil must be trivially
//   destructible (capture pointers and references), or a std::function made before the co_await.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>

namespace sd {

using RoutineId = std::uint64_t;

struct RoutineWait {
    enum class Kind { None, NextFrame, GameTime, RealTime, FixedStep, Until, Child };
    Kind kind = Kind::None;
    double until = 0;
    std::function<bool()> predicate;
    RoutineId child = 0;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to the scheduler.
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // co_await on a routine runs it as a child of the awaiting one.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
} // namespace detail

detail::WaitAwaiter nextFrame();
detail::WaitAwaiter waitSeconds(float gameSeconds);
detail::WaitAwaiter waitRealtime(float realSeconds);
detail::WaitAwaiter waitFixedStep();
detail::WaitAwaiter waitUntil(const std::function<bool()>& predicate);

template <typename Predicate> detail::WaitAwaiter waitUntil(Predicate predicate) {
    static_assert(std::is_trivially_destructible_v<Predicate>,
                  "capture pointers or references only, or pass a std::function made before the co_await "
                  "(GCC 12 destroys co_await temporaries twice)");
    return waitUntil(std::function<bool()>(predicate));
}

} // namespace sd
