#pragma once

// Counts something in progress for the lifetime of the guard, also when an exception leaves
// its scope: a call from Qt into the toolkit, a loop, a message box, or a change a view is
// making to its widget (or to its control), so that the view can tell the echo of its own
// change from the user's. A count rather than a flag, as these nest.
class TQtCountGuard {
public:
    explicit TQtCountGuard(int& aCounter) : FCounter(aCounter) { ++FCounter; }
    TQtCountGuard(const TQtCountGuard&) = delete;
    TQtCountGuard& operator=(const TQtCountGuard&) = delete;
    ~TQtCountGuard() { --FCounter; }

private:
    int& FCounter;
};
