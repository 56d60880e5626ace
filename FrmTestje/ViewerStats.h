#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>

// Counts of the viewer's work for measuring its speed: ticks handled and frames painted, from
// the first tick on. Off unless the environment sets WORMS_VIEWER_STATS=1.
class TViewerStats {
public:
    // Whether the environment sets WORMS_VIEWER_STATS=1.
    static bool WantedByEnvironment();
    // Whether the environment sets WORMS_VIEWER_EVERY_TICK=1: the viewer as it was before its
    // paints kept to the display's pace, for comparison: a wakeup and a paint for every tick,
    // and no catching up on ticks that late wakeups missed.
    static bool EveryTickWanted();

    void TickHandled();
    void FramePainted();
    uint64_t Ticks() const { return FTicks; }
    uint64_t Frames() const { return FFrames; }
    // One line: "ticks N frames M seconds S ticks/s T frames/s F".
    void Report(std::FILE* aStream) const;

private:
    void Start();

    uint64_t FTicks = 0;
    uint64_t FFrames = 0;
    bool FStarted = false;
    std::chrono::steady_clock::time_point FStart;
};

// The viewer's counter while measuring; nullptr otherwise.
extern TViewerStats* ViewerStats;
