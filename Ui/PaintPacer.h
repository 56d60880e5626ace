#pragma once

#include <chrono>
#include <optional>
#include <vector>

// Something that paints when a frame comes: a window with invalidated parts.
class TPaintTarget {
public:
    TPaintTarget() = default;
    TPaintTarget(const TPaintTarget&) = delete;
    TPaintTarget& operator=(const TPaintTarget&) = delete;

    // Paints (or hands the platform) what was invalidated since the last frame.
    virtual void PaintPending() = 0;

protected:
    ~TPaintTarget() = default;
};

// Gathers a host's paint requests into frames at least one display refresh apart. A request
// after a quiet refresh gets a frame at once; later ones wait for the next refresh, so that
// any number of invalidations costs at most one paint per window and refresh. A frame serves
// every target that asked since the last one, and a target paints what it shows at that
// moment, so each frame shows the latest state. Times are on the host's monotonic clock.
class TPaintPacer {
public:
    using TTime = std::chrono::nanoseconds;

    // The refresh of a display of aHertz; 60 Hz for a display that does not say (zero, less,
    // or not a number).
    static TTime RefreshOf(double aHertz);

    explicit TPaintPacer(TTime aRefresh = RefreshOf(0));

    TTime Refresh() const { return FRefresh; }
    // aRefresh must be more than zero; it applies from the next frame that is asked for.
    void SetRefresh(TTime aRefresh) { FRefresh = aRefresh; }

    // aTarget asks for a paint at aNow. Returns the time of the frame this asks for, for the
    // host to wake up then; nullopt when a frame is already waiting, which aTarget joins.
    std::optional<TTime> Request(TPaintTarget& aTarget, TTime aNow);
    // The time of the waiting frame; nullopt when none waits.
    std::optional<TTime> FrameDue() const { return FDue; }
    // aTarget goes away: it leaves the waiting frame (also while a frame is being served).
    void Forget(TPaintTarget& aTarget);
    // Serves the waiting frame at aNow: each target that asked paints once, in the order of
    // their first requests. A target that asks again meanwhile waits for the next frame.
    void ServeFrame(TTime aNow);

private:
    TTime FRefresh;
    std::optional<TTime> FDue;
    std::optional<TTime> FLastFrame;
    std::vector<TPaintTarget*> FWaiting;
    std::vector<TPaintTarget*> FServing;
};
