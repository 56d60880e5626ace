#pragma once

// A timer running in the host. Destroying it stops the ticks.
class TTimerHandle {
public:
    TTimerHandle() = default;
    TTimerHandle(const TTimerHandle&) = delete;
    TTimerHandle& operator=(const TTimerHandle&) = delete;
    virtual ~TTimerHandle() = default;
};
