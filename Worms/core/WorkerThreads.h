#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A few threads kept for the length of one piece of work that is split many times over into
// parts that do not depend on each other (the candidates of a breeding step). Run hands the
// threads one batch of parts and returns when every part is done; the calling thread works on
// the batch too. Where no thread can be had (or one was asked for), the caller does it all.
class TWorkerThreads {
public:
    // aThreads: how many threads work on a batch, the calling one included (1 or less: only it).
    explicit TWorkerThreads(int32_t aThreads);
    ~TWorkerThreads();
    TWorkerThreads(const TWorkerThreads&) = delete;
    TWorkerThreads& operator=(const TWorkerThreads&) = delete;

    // aPart(i) for every i in 0..aCount-1, each once, in any order and on any of the threads.
    // aPart must not throw.
    void Run(size_t aCount, const std::function<void(size_t)>& aPart);

    // The threads that work on a batch, the calling one included.
    int32_t Count() const { return static_cast<int32_t>(FThreads.size()) + 1; }

    // The threads a batch is worth on this machine: one per core, at most aMost.
    static int32_t Available(int32_t aMost);

private:
    void Work();
    // Takes and does parts of the batch at hand until none is left.
    void TakeParts();

    std::mutex FLock;
    std::condition_variable FStart;
    std::condition_variable FDone;
    std::atomic<uint64_t> FBatch{0};  // counts the batches handed out
    bool FStop = false;
    size_t FCount = 0;  // the batch's parts, and how many are taken and done, under FLock
    size_t FNext = 0;
    size_t FFinished = 0;
    const std::function<void(size_t)>* FPart = nullptr;
    std::vector<std::jthread> FThreads;
};
