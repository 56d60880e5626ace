#include "Ui/qt/QtEventGate.h"

#include <cstdio>
#include <exception>
#include <utility>

#include "Ui/Application.h"

namespace {

// Counts a call in progress for the lifetime of the guard.
class TDepthGuard {
public:
    explicit TDepthGuard(int& aDepth) : FDepth(aDepth) { ++FDepth; }
    TDepthGuard(const TDepthGuard&) = delete;
    TDepthGuard& operator=(const TDepthGuard&) = delete;
    ~TDepthGuard() { --FDepth; }

private:
    int& FDepth;
};

}  // namespace

TQtEventGate::TQtEventGate(TReport aReport) : FReport(std::move(aReport)), FContext(std::make_unique<QObject>()) {}

TQtEventGate::~TQtEventGate() = default;

TQtWindow* TQtEventGate::WindowOf(const QWidget* aWidget) const {
    const auto it = FWindows.find(aWidget);
    return it != FWindows.end() ? it->second : nullptr;
}

void TQtEventGate::Register(const QWidget* aWidget, TQtWindow& aWindow) { FWindows[aWidget] = &aWindow; }

void TQtEventGate::Unregister(const QWidget* aWidget) { FWindows.erase(aWidget); }

void TQtEventGate::Guarded(const std::function<void()>& aCall) {
    const TDepthGuard calling(FCallDepth);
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
    const TDepthGuard calling(FCallDepth);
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
