#pragma once

#include <QTimer>
#include <memory>

#include "Ui/TimerHandle.h"

class TQtEventGate;
class TTimer;

// A toolkit timer as a precise QTimer: it calls TTimer::Tick every Interval milliseconds on
// the GUI thread, through the event gate; for a timer with CatchUp, each timeout calls it for
// every tick due since the last one on the steady clock (TTickCatchUp); a timer paced to
// frames wakes every TTickCatchUp::PacedStep of the gate's frame spacing and catches up. Throws
// EOutOfResources when Qt cannot start it.
class TQtTimer : public TTimerHandle {
public:
    TQtTimer(TQtEventGate& aGate, TTimer& aTimer);
    TQtTimer(const TQtTimer&) = delete;
    TQtTimer& operator=(const TQtTimer&) = delete;
    ~TQtTimer() override;

private:
    TQtEventGate& FGate;
    std::unique_ptr<QTimer> FTimer;
    // False once the handle is gone: a tick that stopped the timer ends the burst of ticks.
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};
