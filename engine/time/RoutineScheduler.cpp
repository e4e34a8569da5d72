/*
 * Keeps the started routines in start order and resumes those whose wait is over. start and both
 * resume passes go through step, which runs a coroutine to its next suspension and records how it
 * ended. Stopping only marks an entry finished; compact destroys the coroutine and removes the
 * entry later. depth_ counts the steps and passes in progress, and entries are removed only at 0,
 * so indexes stay valid while routines start and stop each other.
 */
#include "engine/time/RoutineScheduler.h"

#include "engine/platform/Log.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cassert>

namespace sd {
namespace {
RoutineScheduler* currentScheduler = nullptr;
}

// Schedulers nest: the newest is current and its destructor brings back the previous one, so they
// must be destroyed in reverse order of creation.
RoutineScheduler::RoutineScheduler() : previous_(currentScheduler) {
    currentScheduler = this;
}

RoutineScheduler::~RoutineScheduler() {
    // Destroying a coroutine runs the destructors of its locals, and this scheduler is still the
    // current one while they run.
    for (Entry& e : entries_)
        if (e.handle) e.handle.destroy();
    currentScheduler = previous_;
}

RoutineScheduler& RoutineScheduler::current() {
    assert(currentScheduler && "no engine loop is running");
    return *currentScheduler;
}

RoutineScheduler* RoutineScheduler::currentOrNull() {
    return currentScheduler;
}

RoutineId RoutineScheduler::start(Component* owner, Routine routine, bool isInvoke) {
    Routine::Handle handle = routine.release();
    if (!handle) return 0;
    RoutineId id = nextId_++;
    entries_.push_back(Entry{id, owner, handle, runningId_, isInvoke, false, false, Time::frameCount()});
    step(entries_.size() - 1);
    Entry* entry = find(id);
    // At depth 0 a routine that ended at once is already compacted away; in a nested start it is
    // still listed but finished. Both give 0.
    return entry && !entry->finished ? id : 0;
}

RoutineId RoutineScheduler::startChild(Routine routine) {
    Entry* parent = find(runningId_);
    // The child takes over the owner and the invoke mark, so stopAll and stopInvokes reach it
    // along with its parent.
    return start(parent ? parent->owner : nullptr, std::move(routine), parent && parent->isInvoke);
}

void RoutineScheduler::stop(RoutineId id) {
    for (Entry& e : entries_) {
        if (e.id == id && !e.finished) {
            // Only marked, since the routine may be stopping itself and its coroutine cannot be
            // destroyed while it runs.
            e.finished = true;
            // Children awaited by a stopped routine have nobody left to resume.
            for (Entry& c : entries_)
                if (c.parent == id && !c.finished) stop(c.id);
            return;
        }
    }
}

void RoutineScheduler::stopAll(const Component* owner) {
    for (Entry& e : entries_)
        if (e.owner == owner) e.finished = true;
}

void RoutineScheduler::stopInvokes(const Component* owner) {
    for (Entry& e : entries_)
        if (e.owner == owner && e.isInvoke) e.finished = true;
}

bool RoutineScheduler::hasInvokes(const Component* owner) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.owner == owner && e.isInvoke && !e.finished; });
}

bool RoutineScheduler::isRunning(RoutineId id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.id == id && !e.finished; });
}

std::size_t RoutineScheduler::count() const {
    return std::size_t(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.finished; }));
}

RoutineScheduler::Entry* RoutineScheduler::find(RoutineId id) {
    for (Entry& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

bool RoutineScheduler::due(const Entry& entry, bool fixedStep) const {
    const RoutineWait& wait = entry.handle.promise().wait;
    using K = RoutineWait::Kind;
    if (fixedStep) return wait.kind == K::FixedStep;
    // At most one resume per frame in this pass: a routine started in frame 41 with waitSeconds(0)
    // goes on in frame 42.
    if (entry.lastFrame == Time::frameCount()) return false;
    switch (wait.kind) {
    case K::None:
        return true;
    case K::NextFrame:
        return Time::frameCount() > int(wait.until);
    case K::GameTime:
        return Time::time() >= wait.until;
    case K::RealTime:
        return Time::realtimeSinceStartup() >= wait.until;
    case K::FixedStep:
        return false;
    case K::Until:
        return wait.predicate && wait.predicate();
    case K::Child:
        // True as well when the child's entry has already been removed.
        return !isRunning(wait.child);
    }
    return false;
}

void RoutineScheduler::step(std::size_t index) {
    Routine::Handle handle = entries_[index].handle;
    RoutineId id = entries_[index].id;
    handle.promise().wait = RoutineWait{};
    // Saved because steps nest: when routine 3 starts routine 5, runningId_ goes from 3 to 5 and
    // back to 3.
    RoutineId outer = runningId_;
    runningId_ = id;
    entries_[index].running = true;
    entries_[index].lastFrame = Time::frameCount();
    ++depth_;
    handle.resume();
    --depth_;
    runningId_ = outer;
    // Looked up again because the routine may have added entries. It is still there, as nothing is
    // removed while depth_ is above 0.
    Entry* entry = find(id);
    entry->running = false;
    // A finished coroutine stays suspended at its end, so its promise can still be read here.
    if (handle.promise().error) {
        try {
            std::rethrow_exception(handle.promise().error);
        } catch (const std::exception& e) {
            Log::error("routine ended by an exception: {}", e.what());
        } catch (...) {
            Log::error("routine ended by an unknown exception");
        }
        entry->finished = true;
    }
    if (handle.done()) entry->finished = true;
    if (depth_ == 0) compact();
}

void RoutineScheduler::resumeFrame() {
    // Routines started during the pass land at n or beyond and wait for a later one. A child
    // always sits after its parent, so a parent whose child ends in its own step here resumes in
    // the next frame.
    std::size_t n = entries_.size();
    ++depth_;
    for (std::size_t i = 0; i < n; ++i) {
        if (entries_[i].finished || entries_[i].running) continue;
        if (due(entries_[i], false)) step(i);
    }
    --depth_;
    compact();
}

void RoutineScheduler::resumeFixedStep() {
    std::size_t n = entries_.size();
    ++depth_;
    for (std::size_t i = 0; i < n; ++i) {
        if (entries_[i].finished || entries_[i].running) continue;
        if (due(entries_[i], true)) step(i);
    }
    --depth_;
    compact();
}

void RoutineScheduler::compact() {
    if (depth_ != 0) return;
    std::erase_if(entries_, [](Entry& e) {
        if (!e.finished || e.running) return false;
        e.handle.destroy();
        return true;
    });
}

} // namespace sd
