#pragma once

#include <QTimer>
#include <memory>

#include "Ui/TimerHandle.h"

class TQtHost;
class TTimer;

// A toolkit timer as a precise QTimer: it calls TTimer::Tick every Interval milliseconds on
// the GUI thread, through the host's guard. Throws EOutOfResources when Qt cannot start it.
class TQtTimer : public TTimerHandle {
public:
    TQtTimer(TQtHost& aHost, TTimer& aTimer);
    TQtTimer(const TQtTimer&) = delete;
    TQtTimer& operator=(const TQtTimer&) = delete;
    ~TQtTimer() override;

private:
    TQtHost& FHost;
    std::unique_ptr<QTimer> FTimer;
};
