#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Workers.h"

namespace {

using engine::Task;
using engine::Workers;

// Every behaviour that callers rely on holds with worker threads and in-line alike.
class WorkersModes : public ::testing::TestWithParam<int> {};

TEST_P(WorkersModes, TasksGiveTheirResultsAndWaitingNeverHangs) {
    Workers workers(GetParam());
    std::vector<Task<int>> tasks;
    for (int i = 0; i < 50; ++i) tasks.push_back(workers.run([i] { return i * i; }));
    // A job that waits for another job still queued behind it (one thread: it must run it itself).
    Task<int> late = workers.run([] { return 7; });
    Task<int> outer = workers.run([late]() mutable { return late.get() + 1; });
    for (int i = 0; i < 50; ++i) EXPECT_EQ(tasks[i].get(), i * i);
    EXPECT_EQ(outer.get(), 8);
    EXPECT_TRUE(late.ready());
    EXPECT_EQ(workers.pending(), 0);
}

TEST_P(WorkersModes, DestructionDropsWorkNotStartedAndFinishesWorkRunning) {
    if (!LF_HAS_THREADS) GTEST_SKIP() << "a build without threads (the test itself needs one)";
    std::atomic<bool> release{false};
    std::atomic<int> started{0};
    std::vector<std::shared_ptr<engine::Job>> busy;
    std::shared_ptr<engine::Job> queued;
    std::thread releaser;
    {
        Workers workers(GetParam());
        // Keep every worker busy, so the next job stays in the queue.
        for (int i = 0; i < workers.threadCount(); ++i)
            busy.push_back(workers.submit([&] {
                ++started;
                while (!release) std::this_thread::yield();
            }));
        while (started < workers.threadCount()) std::this_thread::yield();
        queued = workers.submit([] {});
        releaser = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            release = true;
        });
    }
    releaser.join();
    for (auto& job : busy) EXPECT_TRUE(job->ran());
    EXPECT_TRUE(queued->done());
    EXPECT_FALSE(queued->ran());
    queued->wait();  // a dropped job does not block its waiter
}

INSTANTIATE_TEST_SUITE_P(ThreadsAndInline, WorkersModes, ::testing::Values(0, 1, 3),
                         [](const auto& info) {
                             return info.param == 0 ? std::string("Inline")
                                                    : "Threads" + std::to_string(info.param);
                         });

TEST(Workers, InlineWorkWaitsForPumpOrAWaiterAndRunsInOrderOnTheCallingThread) {
    Workers workers(0);
    EXPECT_FALSE(workers.threaded());
    std::vector<int> order;
    std::vector<std::thread::id> where;
    for (int i = 0; i < 4; ++i)
        workers.submit([&, i] {
            order.push_back(i);
            where.push_back(std::this_thread::get_id());
        });
    Task<std::string> named = workers.run([] { return std::string("late"); });
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(workers.pending(), 5);

    EXPECT_EQ(named.get(), "late");  // a waiter runs just its own job
    EXPECT_TRUE(order.empty());

    // A zero budget still makes progress: one job per pump.
    EXPECT_TRUE(workers.pump(0));
    EXPECT_EQ(order, std::vector<int>({0}));
    EXPECT_FALSE(workers.pump(1000));
    EXPECT_EQ(order, std::vector<int>({0, 1, 2, 3}));
    for (auto id : where) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(Workers, ThreadedWorkRunsWithoutPumpingOffTheCallingThread) {
    if (!LF_HAS_THREADS) GTEST_SKIP() << "a build without threads";
    Workers workers(2);
    ASSERT_TRUE(workers.threaded());
    std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> started{false};
    auto job = workers.run([&] {
        started = true;
        return std::this_thread::get_id();
    });
    // Nobody pumps or waits, yet the job starts.
    while (!started) std::this_thread::yield();
    EXPECT_NE(job.get(), caller);
}

}  // namespace
