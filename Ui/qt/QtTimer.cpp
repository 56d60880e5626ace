#include "Ui/qt/QtTimer.h"

#include <algorithm>
#include <chrono>
#include <climits>

#include "Rtl/Exceptions.h"
#include "Ui/TickCatchUp.h"
#include "Ui/Timer.h"
#include "Ui/qt/QtEventGate.h"

namespace {

TTickCatchUp::TTime SteadyNow() {
    return std::chrono::duration_cast<TTickCatchUp::TTime>(std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace

TQtTimer::TQtTimer(TQtEventGate& aGate, TTimer& aTimer) : FGate(aGate), FTimer(std::make_unique<QTimer>()) {
    const int interval = static_cast<int>(std::min<uint32_t>(aTimer.Interval(), INT_MAX));
    FTimer->setTimerType(Qt::PreciseTimer);
    if (aTimer.PacedToFrames()) {
        // Whole milliseconds, rounded down: the wakeups never fall behind the frames.
        const auto step = TTickCatchUp::PacedStep(std::chrono::milliseconds(interval), aGate.FrameSpacing());
        FTimer->setInterval(static_cast<int>(std::min<int64_t>(std::chrono::floor<std::chrono::milliseconds>(step).count(), INT_MAX)));
    } else {
        FTimer->setInterval(interval);
    }
    TQtEventGate& gate = aGate;
    // The tick may destroy this handle (a handler that stops the timer): the slots touch
    // nothing of it, and a burst of ticks ends once it is gone. (Qt keeps a slot and what it
    // holds alive while it runs, also when it is disconnected meanwhile.)
    if (aTimer.CatchUp() || aTimer.PacedToFrames()) {
        auto schedule = std::make_shared<TTickCatchUp>(std::chrono::milliseconds(interval), SteadyNow());
        QObject::connect(FTimer.get(), &QTimer::timeout, [&gate, &aTimer, schedule, alive = FAlive] {
            for (int64_t due = schedule->TakeDue(SteadyNow()); due > 0 && *alive; --due)
                gate.Guarded([&aTimer] { aTimer.Tick(); });
        });
    } else {
        QObject::connect(FTimer.get(), &QTimer::timeout, [&gate, &aTimer] { gate.Guarded([&aTimer] { aTimer.Tick(); }); });
    }
    FTimer->start();
    if (!FTimer->isActive()) throw EOutOfResources("Not enough timers available");
}

TQtTimer::~TQtTimer() {
    *FAlive = false;
    FTimer->stop();
    QObject::disconnect(FTimer.get(), nullptr, nullptr, nullptr);
    // Inside a call from Qt the timer may be the one whose tick is running: it goes once that
    // tick is over.
    if (FGate.InCall()) FTimer.release()->deleteLater();
}
