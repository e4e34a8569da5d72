/*
 * Runs queued tasks on one thread, kept in order of due time. schedule inserts under the mutex and
 * wakes run, which sleeps until the first task is due. The destructor lets a running task finish,
 * then takes the dropped ones off the process-wide count.
 */
#include "engine/sdk/DelayedWorker.h"

#include <algorithm>

namespace sd {
namespace {
std::atomic<int> unfinished{0};
}

int DelayedWorker::unfinishedTasks() { return unfinished.load(); }

DelayedWorker::DelayedWorker() : thread_([this] { run(); }) {}

DelayedWorker::~DelayedWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
    unfinished -= int(tasks_.size());
}

void DelayedWorker::schedule(float delaySeconds, std::function<void()> task) {
    auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                  std::chrono::duration<float>(std::max(0.f, delaySeconds)));
    {
        std::lock_guard lock(mutex_);
        tasks_.emplace(due, std::move(task));
        ++unfinished;
    }
    wake_.notify_all();
}

void DelayedWorker::run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (tasks_.empty()) {
            wake_.wait(lock);
            continue;
        }
        auto first = tasks_.begin();
        if (Clock::now() < first->first) {
            // The notify in schedule ends this wait early, so a new task that is due sooner
            // becomes the first.
            wake_.wait_until(lock, first->first);
            continue;
        }
        std::function<void()> task = std::move(first->second);
        tasks_.erase(first);
        // Unlocked while the task runs, so the task itself can call schedule without a deadlock.
        lock.unlock();
        task();
        --unfinished;
        lock.lock();
    }
}

} // namespace sd
