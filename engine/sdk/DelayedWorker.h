#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace sd {

// One background thread that runs each task once its delay has passed on the engine clock
// (Clock::realSeconds), soonest first. Tasks run on that thread: they hand their results to the main thread
// themselves. With a hand-driven clock (headless runs, tests) a delay passes only as the frames move the
// clock, so virtual time sees SDK loads complete. The destructor drops the tasks not yet due and joins.
class DelayedWorker {
public:
    DelayedWorker();
    ~DelayedWorker();
    DelayedWorker(const DelayedWorker&) = delete;
    DelayedWorker& operator=(const DelayedWorker&) = delete;

    // Any thread. Seconds of the engine clock.
    void schedule(float delaySeconds, std::function<void()> task);

    // Tasks of every worker that are waiting or running.
    static int unfinishedTasks();
    // Main thread: waits (at most a second) until every worker has run the tasks that are due on the clock
    // now. Called once a frame by headless runs, and by tests, so results land in a predictable frame.
    static void runDueTasks();

private:
    void run();
    bool busyLocked(double now) const;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::multimap<double, std::function<void()>> tasks_; // by due time on the clock
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_; // last: starts after the members it uses exist, joined before they go
};

} // namespace sd
