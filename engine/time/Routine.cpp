/*
 * Owns a coroutine until the scheduler takes it, and builds the waits a routine can suspend on.
 * Each wait is only a record with an absolute deadline or condition; RoutineScheduler::due tests
 * it later.
 */
#include "engine/time/Routine.h"

#include "engine/time/RoutineScheduler.h"
#include "engine/time/Time.h"

namespace sd {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::await_suspend(Handle parent) {
    RoutineId child = RoutineScheduler::current().startChild(std::move(*this));
    // The child has already run up to its first wait. An id of 0 means it has ended, so returning
    // false lets the parent go on without suspending.
    if (child == 0) return false;
    parent.promise().wait = RoutineWait{RoutineWait::Kind::Child, 0, {}, child};
    return true;
}

detail::WaitAwaiter nextFrame() {
    // Asked for in frame 41, this stores 41 and is due once the frame count exceeds it, in frame
    // 42.
    return {RoutineWait{RoutineWait::Kind::NextFrame, double(Time::frameCount()), {}, 0}};
}

detail::WaitAwaiter waitSeconds(float gameSeconds) {
    return {RoutineWait{RoutineWait::Kind::GameTime, double(Time::time()) + gameSeconds, {}, 0}};
}

detail::WaitAwaiter waitRealtime(float realSeconds) {
    return {
        RoutineWait{RoutineWait::Kind::RealTime, double(Time::realtimeSinceStartup()) + realSeconds, {}, 0}};
}

detail::WaitAwaiter waitFixedStep() { return {RoutineWait{RoutineWait::Kind::FixedStep, 0, {}, 0}}; }

detail::WaitAwaiter waitUntil(const std::function<bool()>& predicate) {
    return {RoutineWait{RoutineWait::Kind::Until, 0, predicate, 0}};
}

} // namespace sd
