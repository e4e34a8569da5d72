/*
 * Runs delayed tasks one at a time, in order of due time, on a thread per worker. schedule() files
 * a task and wakes the thread; run() sleeps until the earliest is due, then calls it with the
 * mutex released. Workers enter themselves in a shared registry, through which runDueTasks() holds
 * its caller until they have caught up with the clock or a second has passed. wake_ serves both
 * directions: it tells the worker of new work or stopping, and runDueTasks() of a finished task.
 */
#include "engine/sdk/DelayedWorker.h"

#include "engine/platform/Clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <set>

namespace sd {
namespace {

std::atomic<int> unfinished{0};

// A hand-driven clock moves without telling anyone: a waiting worker looks at it this often.
constexpr auto manualPoll = std::chrono::milliseconds(1);
// Caps one sleep while the clock is not hand-driven: a task due in 3 s is awaited in slices of at
// most 50 ms, and the clock and its mode are read again after each.
constexpr auto longestWait = std::chrono::milliseconds(50);

struct Registry {
    std::mutex mutex;
    std::set<DelayedWorker*> workers;
};
Registry& registry() {
    static Registry r;
    return r;
}

} // namespace

int DelayedWorker::unfinishedTasks() { return unfinished.load(); }

DelayedWorker::DelayedWorker() : thread_([this] { run(); }) {
    std::lock_guard lock(registry().mutex);
    registry().workers.insert(this);
}

DelayedWorker::~DelayedWorker() {
    {
        // Leaving the registry comes first, so runDueTasks() cannot reach a worker that is being
        // torn down; if it is running now, this waits for it.
        std::lock_guard lock(registry().mutex);
        registry().workers.erase(this);
    }
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
    unfinished -= int(tasks_.size());
}

void DelayedWorker::schedule(float delaySeconds, std::function<void()> task) {
    double due = Clock::realSeconds() + double(std::max(0.f, delaySeconds));
    {
        std::lock_guard lock(mutex_);
        tasks_.emplace(due, std::move(task));
        // Counted under the lock, before the worker can take the task and count it down.
        ++unfinished;
    }
    wake_.notify_all();
}

bool DelayedWorker::busyLocked(double now) const {
    return running_ || (!tasks_.empty() && tasks_.begin()->first <= now);
}

void DelayedWorker::runDueTasks() {
    const double now = Clock::realSeconds();
    // On the steady clock, since a hand-driven one may stand still during the wait. All workers
    // share this one second.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    std::lock_guard registryLock(registry().mutex);
    for (DelayedWorker* worker : registry().workers) {
        std::unique_lock lock(worker->mutex_);
        // An idle worker is not woken: a thread switch every frame would cost more than the frame's work.
        if (!worker->busyLocked(now)) continue;
        worker->wake_.notify_all();
        while (worker->busyLocked(now) && std::chrono::steady_clock::now() < deadline)
            worker->wake_.wait_for(lock, manualPoll);
    }
}

void DelayedWorker::run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (tasks_.empty()) {
            wake_.wait(lock);
            continue;
        }
        auto first = tasks_.begin();
        double now = Clock::realSeconds();
        if (now < first->first) {
            auto wait = Clock::manual() ? manualPoll
                                        : std::min<std::chrono::steady_clock::duration>(
                                              std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                  std::chrono::duration<double>(first->first - now)),
                                              longestWait);
            wake_.wait_for(lock, wait);
            continue;
        }
        // The task leaves the map before the unlock, since schedule() may change the map
        // meanwhile; running_ keeps busyLocked() true for it.
        std::function<void()> task = std::move(first->second);
        tasks_.erase(first);
        running_ = true;
        lock.unlock();
        task();
        // Counted down before running_ clears, so a caller released by runDueTasks() no longer
        // finds this task in unfinishedTasks().
        --unfinished;
        lock.lock();
        running_ = false;
        wake_.notify_all(); // runDueTasks may be waiting for this one
    }
}

} // namespace sd
