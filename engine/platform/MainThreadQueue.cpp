/*
 * Passes closures between threads through a mutex-guarded deque, first posted, first run.
 */
#include "engine/platform/MainThreadQueue.h"

namespace sd {

void MainThreadQueue::post(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    actions_.push_back(std::move(action));
}

std::size_t MainThreadQueue::drain() {
    std::size_t count = 0;
    for (;;) {
        std::function<void()> action;
        {
            std::lock_guard lock(mutex_);
            if (actions_.empty()) return count;
            action = std::move(actions_.front());
            actions_.pop_front();
        }
        // Runs unlocked because post takes the same non-recursive mutex, so an action that posts
        // would deadlock.
        action();
        ++count;
    }
}

} // namespace sd
