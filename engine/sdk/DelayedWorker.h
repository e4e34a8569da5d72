#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace sd {

// One background thread that runs each task once its delay (real time) has passed, soonest first. Tasks run
// on that thread: they hand their results to the main thread themselves. The destructor drops the tasks not
// yet due and joins the thread.
class DelayedWorker {
public:
    DelayedWorker();
    ~DelayedWorker();
    DelayedWorker(const DelayedWorker&) = delete;
    DelayedWorker& operator=(const DelayedWorker&) = delete;

    // Any thread.
    void schedule(float delaySeconds, std::function<void()> task);
    // Tasks of every worker that are waiting or running: a test settles once this is 0 and the main-thread
    // queue has been drained.
    static int unfinishedTasks();

private:
    using Clock = std::chrono::steady_clock;
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::multimap<Clock::time_point, std::function<void()>> tasks_;
    bool stopping_ = false;
    std::thread thread_; // last: starts after the members it uses exist, joined before they go
};

} // namespace sd
