#pragma once

#include "engine/platform/MainThreadQueue.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/RoutineScheduler.h"

#include <functional>
#include <vector>

namespace sd {

// The frame loop and the process-wide engine state. Exactly one lives while the game (or a test) runs.
//
// One frame: clocks advance → main-thread queue drained → systems' frame begin (UI input) → start for new
// components → 0..n fixed steps (fixedUpdate, scene systems such as physics, fixed-step routines) → update →
// routines → lateUpdate → systems' frame end → destroyed objects removed → scene loading advances →
// frame-end hooks.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& instance();
    static bool exists();

    SceneManager& scenes() { return scenes_; }
    RoutineScheduler& routines() { return routines_; }
    MainThreadQueue& mainThread() { return mainThread_; }

    void frame(float realDelta);
    // Runs `frames` frames of `realDelta` each.
    void run(int frames, float realDelta = 1.f / 60.f);

    // Called at the very end of every frame (rendering, the script runner).
    void addFrameEndHook(std::function<void()> hook) { frameEndHooks_.push_back(std::move(hook)); }

private:
    RoutineScheduler routines_;
    MainThreadQueue mainThread_;
    SceneManager scenes_;
    std::vector<std::function<void()>> frameEndHooks_;
};

} // namespace sd
