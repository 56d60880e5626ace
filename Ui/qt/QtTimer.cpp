#include "Ui/qt/QtTimer.h"

#include <algorithm>
#include <climits>

#include "Rtl/Exceptions.h"
#include "Ui/Timer.h"
#include "Ui/qt/QtEventGate.h"

TQtTimer::TQtTimer(TQtEventGate& aGate, TTimer& aTimer) : FGate(aGate), FTimer(std::make_unique<QTimer>()) {
    FTimer->setTimerType(Qt::PreciseTimer);
    FTimer->setInterval(static_cast<int>(std::min<uint32_t>(aTimer.Interval(), INT_MAX)));
    TQtEventGate& gate = aGate;
    // The tick may destroy this handle (a handler that stops the timer): the slot touches
    // nothing of it.
    QObject::connect(FTimer.get(), &QTimer::timeout, [&gate, &aTimer] { gate.Guarded([&aTimer] { aTimer.Tick(); }); });
    FTimer->start();
    if (!FTimer->isActive()) throw EOutOfResources("Not enough timers available");
}

TQtTimer::~TQtTimer() {
    FTimer->stop();
    QObject::disconnect(FTimer.get(), nullptr, nullptr, nullptr);
    // Inside a call from Qt the timer may be the one whose tick is running: it goes once that
    // tick is over.
    if (FGate.InCall()) FTimer.release()->deleteLater();
}
