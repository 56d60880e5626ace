#include "Ui/qt/QtTimer.h"

#include <algorithm>
#include <climits>

#include "Rtl/Exceptions.h"
#include "Ui/Timer.h"
#include "Ui/qt/QtHost.h"

TQtTimer::TQtTimer(TQtHost& aHost, TTimer& aTimer) : FHost(aHost), FTimer(std::make_unique<QTimer>()) {
    FTimer->setTimerType(Qt::PreciseTimer);
    FTimer->setInterval(static_cast<int>(std::min<uint32_t>(aTimer.Interval(), INT_MAX)));
    TQtHost& host = aHost;
    // The tick may destroy this handle (a handler that stops the timer): the slot touches
    // nothing of it.
    QObject::connect(FTimer.get(), &QTimer::timeout, [&host, &aTimer] { host.Guarded([&aTimer] { aTimer.Tick(); }); });
    FTimer->start();
    if (!FTimer->isActive()) throw EOutOfResources("Not enough timers available");
}

TQtTimer::~TQtTimer() {
    FTimer->stop();
    QObject::disconnect(FTimer.get(), nullptr, nullptr, nullptr);
    // Inside a call from Qt the timer may be the one whose tick is running: it goes once that
    // tick is over.
    if (FHost.InCall()) FTimer.release()->deleteLater();
}
