#include "Ui/qt/QtEventGate.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <utility>

#include "Ui/Application.h"
#include "Ui/qt/QtCountGuard.h"

namespace {

TPaintPacer::TTime SteadyNow() {
    return std::chrono::duration_cast<TPaintPacer::TTime>(std::chrono::steady_clock::now().time_since_epoch());
}

// The refresh of the fastest screen (60 Hz where none says).
TPaintPacer::TTime ScreensRefresh() {
    double fastest = 0;
    for (const QScreen* screen : QGuiApplication::screens()) fastest = std::max(fastest, screen->refreshRate());
    return TPaintPacer::RefreshOf(fastest);
}

}  // namespace

TQtEventGate::TQtEventGate(TReport aReport) : FReport(std::move(aReport)), FContext(std::make_unique<QObject>()) {
    FFrameTimer.setSingleShot(true);
    FFrameTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&FFrameTimer, &QTimer::timeout, [this] { ServeFrame(); });
}

TQtEventGate::~TQtEventGate() { FFrameTimer.stop(); }

TQtWindow* TQtEventGate::WindowOf(const QWidget* aWidget) const {
    const auto it = FWindows.find(aWidget);
    return it != FWindows.end() ? it->second : nullptr;
}

void TQtEventGate::Register(const QWidget* aWidget, TQtWindow& aWindow) { FWindows[aWidget] = &aWindow; }

void TQtEventGate::Unregister(const QWidget* aWidget) { FWindows.erase(aWidget); }

void TQtEventGate::Guarded(const std::function<void()>& aCall) {
    const TQtCountGuard calling(FCallDepth);
    try {
        CallGuarded(aCall);
    } catch (const std::exception& e) {
        // No application object to hand it to, or its handling failed.
        Report(e.what());
    } catch (...) {
        Report("Unknown exception");
    }
}

void TQtEventGate::GuardedPaint(const std::function<void()>& aCall) {
    const TQtCountGuard calling(FCallDepth);
    try {
        aCall();
    } catch (...) {
        if (FPaintFailureWaiting) return;
        FPaintFailureWaiting = true;
        QMetaObject::invokeMethod(
            FContext.get(),
            [this, failure = std::current_exception()] {
                Guarded([&failure] { std::rethrow_exception(failure); });
                FPaintFailureWaiting = false;
            },
            Qt::QueuedConnection);
    }
}

void TQtEventGate::RequestPaint(TPaintTarget& aTarget) {
    if (FFrameInterval && FFrameInterval->count() <= 0) {
        aTarget.PaintPending();
        return;
    }
    // The refresh is looked up afresh for each frame, so that a screen that comes or goes counts.
    if (!FPacer.FrameDue()) FPacer.SetRefresh(FrameSpacing());
    const TPaintPacer::TTime now = SteadyNow();
    if (const std::optional<TPaintPacer::TTime> due = FPacer.Request(aTarget, now)) {
        // Whole milliseconds, rounded up: a frame never comes early. Even one due now waits for
        // the loop's next turn, so that every invalidation of the event under way joins it.
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(std::max(*due - now, TPaintPacer::TTime(0)));
        FFrameTimer.start(wait);
    }
}

std::chrono::nanoseconds TQtEventGate::FrameSpacing() const {
    if (FFrameInterval) return std::max(*FFrameInterval, std::chrono::nanoseconds(0));
    return ScreensRefresh();
}

void TQtEventGate::ForgetPaint(TPaintTarget& aTarget) { FPacer.Forget(aTarget); }

void TQtEventGate::ServeFrame() {
    Guarded([this] { FPacer.ServeFrame(SteadyNow()); });
}

void TQtEventGate::Report(const std::string& aText) const {
    try {
        if (FReport) {
            FReport(aText);
            return;
        }
    } catch (...) {
        // Falls through: the message must not be lost, nor cross the event loop.
    }
    std::fprintf(stderr, "Error: %s\n", aText.c_str());
}
