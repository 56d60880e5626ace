#pragma once

// Counts a change a view is making to its widget (or to its control) for the lifetime of the
// guard, so that the view can tell the echo of its own change from the user's.
class TQtSyncGuard {
public:
    explicit TQtSyncGuard(int& aCounter) : FCounter(aCounter) { ++FCounter; }
    TQtSyncGuard(const TQtSyncGuard&) = delete;
    TQtSyncGuard& operator=(const TQtSyncGuard&) = delete;
    ~TQtSyncGuard() { --FCounter; }

private:
    int& FCounter;
};
