#include "Worms/core/WorkerThreads.h"

#include <algorithm>
#include <exception>

TWorkerThreads::TWorkerThreads(int32_t aThreads) {
    // Room for every thread first, so that adding one cannot fail after it started.
    FThreads.reserve(static_cast<size_t>(std::max(aThreads - 1, 0)));
    for (int32_t t = 1; t < aThreads; ++t) {
        try {
            FThreads.emplace_back([this] { Work(); });
        } catch (const std::exception&) {
            break;  // fewer threads: the batches take longer, nothing else changes
        }
    }
}

TWorkerThreads::~TWorkerThreads() {
    {
        const std::lock_guard lock(FLock);
        FStop = true;
    }
    FStart.notify_all();
    for (std::jthread& thread : FThreads) thread.join();
}

int32_t TWorkerThreads::Available(int32_t aMost) {
    return std::clamp(static_cast<int32_t>(std::thread::hardware_concurrency()), 1, std::max(aMost, 1));
}

void TWorkerThreads::TakeParts() {
    std::unique_lock lock(FLock);
    while (FNext < FCount) {
        const size_t part = FNext++;
        const std::function<void(size_t)>& job = *FPart;
        lock.unlock();
        job(part);
        lock.lock();
        // The batch cannot end before this part is done, so it is still the same batch.
        if (++FFinished == FCount) FDone.notify_all();
    }
}

void TWorkerThreads::Work() {
    // Between the batches of one piece of work a thread looks for the next one for a while
    // before it sleeps, so that a batch does not wait for threads to wake.
    constexpr int32_t kLooksBeforeSleeping = 200;
    uint64_t seen = 0;
    for (;;) {
        for (int32_t look = 0; look < kLooksBeforeSleeping && FBatch.load(std::memory_order_acquire) == seen; ++look)
            std::this_thread::yield();
        {
            std::unique_lock lock(FLock);
            FStart.wait(lock, [&] { return FStop || FBatch.load(std::memory_order_relaxed) != seen; });
            if (FStop) return;
            seen = FBatch.load(std::memory_order_relaxed);
        }
        TakeParts();
    }
}

void TWorkerThreads::Run(size_t aCount, const std::function<void(size_t)>& aPart) {
    if (FThreads.empty() || aCount < 2) {
        for (size_t i = 0; i < aCount; ++i) aPart(i);
        return;
    }
    {
        const std::lock_guard lock(FLock);
        FPart = &aPart;
        FCount = aCount;
        FNext = 0;
        FFinished = 0;
        FBatch.fetch_add(1, std::memory_order_release);
    }
    FStart.notify_all();
    TakeParts();
    std::unique_lock lock(FLock);
    FDone.wait(lock, [&] { return FFinished == FCount; });
}
