/*
 * Keeps a component's on/off state and registers its timed work with the scheduler. enabled_ holds
 * what was asked for, live_ whether the component is really on; routines and invokes are started
 * with the component as owner, so its destructor can stop them together.
 */
#include "engine/scene/Component.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/RoutineScheduler.h"

namespace sd {
namespace {

// Parameters are taken by value, so the coroutine frame keeps fn alive across its waits. With
// delay 2 and rate 5, calls come after about 2, 7 and 12 seconds.
Routine invokeRoutine(std::function<void()> fn, float delay, float rate, bool repeat) {
    co_await waitSeconds(delay);
    fn();
    while (repeat) {
        co_await waitSeconds(rate);
        fn();
    }
}

} // namespace

Component::~Component() {
    // The scheduler may already be gone when a component is destroyed.
    if (auto* routines = RoutineScheduler::currentOrNull()) routines->stopAll(this);
}

Transform& Component::transform() const {
    return gameObject_->transform();
}

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!gameObject_) return;
    if (enabled && gameObject_->activeInHierarchy() && awoken_ && !live_ && !destroying_) {
        // live_ changes before the callback, so a nested setEnabled() sees the new state; a
        // component not yet started is queued before onEnable() runs.
        live_ = true;
        if (!started_) gameObject_->scene().awaitStart(*this);
        onEnable();
    } else if (!enabled && live_) {
        live_ = false;
        onDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return live_;
}

RoutineId Component::startRoutine(Routine routine) {
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroying_) return 0;
    return RoutineScheduler::current().start(this, std::move(routine));
}

void Component::stopRoutine(RoutineId id) {
    RoutineScheduler::current().stop(id);
}

void Component::stopAllRoutines() {
    RoutineScheduler::current().stopAll(this);
}

RoutineId Component::invoke(std::function<void()> fn, float delay) {
    // Unlike startRoutine(), this also works while the object is inactive; 0 means nothing was
    // scheduled.
    if (!gameObject_ || destroying_) return 0;
    return RoutineScheduler::current().start(this, invokeRoutine(std::move(fn), delay, 0, false), true);
}

RoutineId Component::invokeRepeating(std::function<void()> fn, float delay, float rate) {
    if (!gameObject_ || destroying_) return 0;
    return RoutineScheduler::current().start(this, invokeRoutine(std::move(fn), delay, rate, true), true);
}

void Component::cancelInvoke() {
    RoutineScheduler::current().stopInvokes(this);
}

bool Component::isInvoking() const {
    return RoutineScheduler::current().hasInvokes(this);
}

std::string_view Component::typeName() const {
    return ComponentRegistry::nameOf(*this);
}

} // namespace sd
