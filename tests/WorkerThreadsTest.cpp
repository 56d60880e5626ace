#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "Worms/core/WorkerThreads.h"

namespace {

// Every part of every batch is done exactly once, for batches of any size one after another.
TEST(WorkerThreads, DoesEveryPartOnce) {
    for (const int32_t threads : {0, 1, 4}) {
        TWorkerThreads workers(threads);
        EXPECT_EQ(threads <= 1 ? 1 : threads, workers.Count()) << threads;
        for (const size_t count : {size_t{0}, size_t{1}, size_t{2}, size_t{7}, size_t{1000}}) {
            std::vector<std::atomic<int32_t>> done(count);
            workers.Run(count, [&](size_t aPart) { done[aPart].fetch_add(1); });
            for (size_t i = 0; i < count; ++i) EXPECT_EQ(1, done[i].load()) << threads << ' ' << count << ' ' << i;
        }
    }
}

// With several threads the parts are shared out: some run on another thread than the caller.
TEST(WorkerThreads, SharesThePartsOut) {
    TWorkerThreads workers(4);
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int32_t> elsewhere{0};
    // The caller's parts wait for the others to take one (at most 10 s: a busy machine may be
    // slow to wake them), so the test does not depend on how fast the threads start.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    workers.Run(64, [&](size_t) {
        if (std::this_thread::get_id() != caller) {
            elsewhere.fetch_add(1);
            return;
        }
        while (elsewhere.load() == 0 && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    });
    EXPECT_GT(elsewhere.load(), 0);
}

}  // namespace
