/*
 * Runs the frame loop over every loaded scene and holds the pointer behind Engine::instance. The
 * constructor resets the clock and publishes the engine; the destructor withdraws it last. Within
 * a frame, each phase finishes for all scenes before the next phase begins.
 */
#include "engine/scene/Engine.h"

#include "engine/time/Time.h"

#include <cassert>

namespace sd {
namespace {
Engine* currentEngine = nullptr;
}

Engine::Engine() {
    assert(!currentEngine && "only one engine at a time");
    Time::reset();
    currentEngine = this;
}

Engine::~Engine() {
    // Scenes go while the pointer is still set, so code run by the unloading can still call
    // instance().
    scenes_.unloadAll();
    currentEngine = nullptr;
}

Engine& Engine::instance() {
    assert(currentEngine && "no engine");
    return *currentEngine;
}

bool Engine::exists() {
    return currentEngine != nullptr;
}

void Engine::frame(float realDelta) {
    Time::beginFrame(realDelta);
    mainThread_.drain();
    auto each = [this](auto&& fn) {
        for (Scene* s : scenes_.loaded())
            fn(*s);
    };
    each([](Scene& s) { s.systemsFrameBegin(); });
    each([](Scene& s) { s.startPending(); });
    while (Time::takeFixedStep()) {
        // Catches components created in the previous step before their first fixedUpdate; the call
        // after the loop does so for the last step, ahead of update.
        each([](Scene& s) { s.startPending(); });
        each([](Scene& s) { s.fixedUpdate(); });
        each([](Scene& s) { s.systemsFixedStep(Time::fixedDeltaTime()); });
        routines_.resumeFixedStep();
        Time::endFixedStep();
    }
    each([](Scene& s) { s.startPending(); });
    each([](Scene& s) { s.update(); });
    routines_.resumeFrame();
    each([](Scene& s) { s.lateUpdate(); });
    each([](Scene& s) { s.systemsFrameEnd(); });
    each([](Scene& s) { s.processDestroyed(); });
    scenes_.advanceLoading();
    for (auto& hook : frameEndHooks_)
        hook();
}

void Engine::run(int frames, float realDelta) {
    for (int i = 0; i < frames; ++i)
        frame(realDelta);
}

} // namespace sd
