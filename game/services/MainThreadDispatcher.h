#pragma once

#include "engine/scene/Component.h"

#include <deque>
#include <functional>
#include <mutex>

namespace sd {

// Runs actions posted from the SDKs' threads on the main thread. The queue is the only state shared between
// threads and is touched only under its lock; each frame the dispatcher takes one action at a time under the
// lock and runs it outside, until the queue is empty (actions queued meanwhile run in the same frame).
class MainThreadDispatcher : public Component {
public:
    // Main thread: the dispatcher, made on first use on an object "MainThreadDispatcher" kept across loads.
    static MainThreadDispatcher& Instance();
    // Any thread.
    static void Enqueue(std::function<void()> action);

    void update() override;
    void onDestroy() override;

private:
    static inline std::mutex lock_;
    static inline std::deque<std::function<void()>> queue_;
    static inline Ref<MainThreadDispatcher> _instance;
};

} // namespace sd
