#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace sd {

// Hands work from background threads (downloads, SDK callbacks) to the main thread.
class MainThreadQueue {
public:
    // Any thread.
    void post(std::function<void()> action);
    // Main thread: runs queued actions one at a time, outside the lock, until the queue is empty;
    // actions posted meanwhile (also by the actions themselves) run in the same call. Returns how many ran.
    std::size_t drain();

private:
    std::mutex mutex_;
    std::deque<std::function<void()>> actions_;
};

} // namespace sd
