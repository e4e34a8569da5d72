/*
 * Checks that MainThreadQueue loses and repeats nothing while several threads post, and that it
 * runs actions in posting order. drain() returns how many actions it ran, which the tests compare
 * with what was posted.
 */
#include "engine/platform/MainThreadQueue.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace sd {
namespace {

TEST(MainThreadQueueTest, RunsEveryActionFromEveryThreadExactlyOnce) {
    constexpr int threads = 4, perThread = 2000;
    MainThreadQueue queue;
    // Plain ints suffice: the actions run inside drain(), on this thread alone. The slot is t *
    // perThread + i, so action 5 of thread 2 counts in slot 4005.
    std::vector<int> runs(threads * perThread, 0);
    std::atomic<int> finished{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < threads; ++t)
        posters.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i)
                queue.post([&runs, id = t * perThread + i] { ++runs[id]; });
            ++finished;
        });

    std::size_t ran = 0;
    // Drain while the others are still posting, the way the main loop does each frame.
    while (finished < threads)
        ran += queue.drain();
    for (auto& poster : posters)
        poster.join();
    // Picks up what was posted after the loop's last drain had already finished.
    ran += queue.drain();

    EXPECT_EQ(ran, runs.size());
    for (std::size_t id = 0; id < runs.size(); ++id)
        ASSERT_EQ(runs[id], 1) << "action " << id;
    EXPECT_EQ(queue.drain(), 0u);
}

TEST(MainThreadQueueTest, ActionsPostedWhileDrainingRunInTheSameDrain) {
    MainThreadQueue queue;
    std::vector<std::string> order;
    queue.post([&] {
        order.push_back("first");
        // Posting from inside an action must not deadlock: actions run outside the lock.
        queue.post([&] {
            order.push_back("posted by first");
            queue.post([&] { order.push_back("posted by that one"); });
        });
    });
    // Queued before the first action runs, so it comes ahead of what that action posts.
    queue.post([&] { order.push_back("second"); });

    EXPECT_EQ(queue.drain(), 4u);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "posted by first", "posted by that one"}));
}

} // namespace
} // namespace sd
