#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>

// A barrier for a group of threads that runs a step on the last one to arrive before any of them
// goes on, as std::barrier with a completion does; built on a mutex and a condition variable,
// because libstdc++'s std::barrier waits on atomics, which in the mingw-w64 build under Wine never
// wake. The step runs with the barrier held: it must not arrive itself.
class TStepBarrier {
public:
    TStepBarrier(int32_t aCount, std::function<void()> aStep) : FCount(aCount), FStep(std::move(aStep)) {}

    // Arrives and waits until every thread of the group has arrived and the step has run.
    void ArriveAndWait() {
        std::unique_lock lock(FLock);
        const uint64_t phase = FPhase;
        ++FArrived;
        if (FArrived >= FCount) {
            Complete();
            return;
        }
        FNextPhase.wait(lock, [&] { return FPhase != phase; });
    }

    // Arrives without waiting and leaves the group: later phases wait for one thread fewer.
    void ArriveAndDrop() {
        const std::lock_guard lock(FLock);
        --FCount;
        if (FArrived >= FCount) Complete();
    }

private:
    void Complete() {
        if (FStep) FStep();
        FArrived = 0;
        ++FPhase;
        FNextPhase.notify_all();
    }

    std::mutex FLock;
    std::condition_variable FNextPhase;
    int32_t FCount;
    int32_t FArrived = 0;
    uint64_t FPhase = 0;
    std::function<void()> FStep;
};
