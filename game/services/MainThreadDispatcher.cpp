/*
 * Carries actions from any thread to the main thread and runs them in the order they were posted.
 * The queue is static, so actions posted before the dispatcher object exists wait for its first
 * update.
 */
#include "game/services/MainThreadDispatcher.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"

namespace sd {

SD_COMPONENT(MainThreadDispatcher);

MainThreadDispatcher& MainThreadDispatcher::Instance() {
    if (!_instance) {
        GameObject& object = Engine::instance().scenes().persistent().createObject("MainThreadDispatcher");
        _instance = Ref<MainThreadDispatcher>(object.addComponent<MainThreadDispatcher>());
    }
    return *_instance;
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    std::lock_guard guard(lock_);
    queue_.push_back(std::move(action));
}

void MainThreadDispatcher::update() {
    for (;;) {
        std::function<void()> action;
        {
            std::lock_guard guard(lock_);
            if (queue_.empty()) return;
            action = std::move(queue_.front());
            queue_.pop_front();
        }
        // The lock is released by now, so an action may call Enqueue itself; std::mutex is not
        // recursive, and holding it here would deadlock.
        if (action) action();
    }
}

void MainThreadDispatcher::onDestroy() {
    // Actions of a finished run (a test, a closed game) must not run in the next.
    std::lock_guard guard(lock_);
    queue_.clear();
}

} // namespace sd
