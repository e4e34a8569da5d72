#pragma once

#include "engine/time/Routine.h"

#include <vector>

namespace sd {

class Component;

// Runs every routine of the process. Owned by the engine loop; components reach it through startRoutine.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    static RoutineScheduler& current();
    static RoutineScheduler* currentOrNull();

    // Runs the routine to its first wait. Returns 0 when it finished at once.
    RoutineId start(Component* owner, Routine routine, bool isInvoke = false);
    // Starts a routine awaited by the running one, under the same owner.
    RoutineId startChild(Routine routine);
    void stop(RoutineId id);
    void stopAll(const Component* owner);
    void stopInvokes(const Component* owner);
    bool hasInvokes(const Component* owner) const;
    bool isRunning(RoutineId id) const;
    std::size_t count() const;

    // Once per frame, after update.
    void resumeFrame();
    // After each physics step.
    void resumeFixedStep();

private:
    struct Entry {
        RoutineId id;
        Component* owner;
        Routine::Handle handle;
        RoutineId parent;
        bool isInvoke;
        bool finished;
        bool running;
        int lastFrame; // a routine is resumed at most once per frame outside fixed steps
    };

    bool due(const Entry& entry, bool fixedStep) const;
    void step(std::size_t index);
    void compact();
    Entry* find(RoutineId id);

    std::vector<Entry> entries_;
    RoutineId nextId_ = 1;
    RoutineId runningId_ = 0;
    int depth_ = 0;
    RoutineScheduler* previous_ = nullptr;
};

} // namespace sd
