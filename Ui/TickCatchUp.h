#pragma once

#include <chrono>
#include <cstdint>

// The ticks of a periodic timer, counted from its start: tick k falls due k intervals after
// the start. A wakeup takes every tick that fell due since the last one, so that a timer whose
// wakeups come late still ticks at its interval's rate on average. A wakeup makes up at most
// MaxMissed ticks besides the one due; older ones are dropped, so that a loop that stalled
// does not spin through a backlog afterwards.
class TTickCatchUp {
public:
    using TTime = std::chrono::nanoseconds;
    static constexpr int64_t MaxMissed = 100;

    // The time between the wakeups of a timer paced to frames (TTimer::PacedToFrames): the
    // largest whole number of intervals within one refresh, at least one interval and at most
    // the MaxMissed + 1 that one wakeup fires (a slow refresh must not drop ticks). A refresh of
    // zero or less (frames off) gives one interval. anInterval must be more than zero.
    static TTime PacedStep(TTime anInterval, TTime aRefresh);

    // anInterval must be more than zero.
    TTickCatchUp(TTime anInterval, TTime aStart);

    // How many ticks to fire at aNow: those due since the last call (0 when none), at most
    // MaxMissed + 1. They count as fired.
    int64_t TakeDue(TTime aNow);
    // When the next tick falls due.
    TTime NextDue() const { return FStart + FInterval * (FFired + 1); }

private:
    TTime FInterval;
    TTime FStart;
    int64_t FFired = 0;
};
