#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "Ui/PaintPacer.h"

class QWidget;
class TQtWindow;

// Where Qt calls into the toolkit. It knows the window of each widget (a window registers its
// widget when it is made and leaves when it goes, so a late event of a widget finds no window),
// and it runs every call from Qt into the toolkit (a widget's event, a timer's tick, a paint) so
// that no exception crosses Qt's event loop: what escapes goes to the application object's
// exception handling, or, with no application object or when that handling fails, to the
// report given.
//
// It also paces the windows' repaints (TPaintPacer): a window keeps what was invalidated and
// asks the gate for a frame; frames come at most once per display refresh (the fastest
// screen's, 60 Hz where a screen does not say, unless a frame interval is set), and a frame has
// every window that asked hand all it gathered to Qt at once, which paints it at its next turn.
class TQtEventGate {
public:
    // Shows an error text; what it throws is written to stderr instead.
    using TReport = std::function<void(const std::string& aText)>;

    explicit TQtEventGate(TReport aReport);
    TQtEventGate(const TQtEventGate&) = delete;
    TQtEventGate& operator=(const TQtEventGate&) = delete;
    ~TQtEventGate();

    // The window whose widget is aWidget; nullptr for any other widget.
    TQtWindow* WindowOf(const QWidget* aWidget) const;
    void Register(const QWidget* aWidget, TQtWindow& aWindow);
    void Unregister(const QWidget* aWidget);

    // Runs a call from Qt into the toolkit: an exception that leaves it goes to
    // Application->HandleException, or to the report without an application object.
    void Guarded(const std::function<void()>& aCall);
    // Guarded for a paint: the exception is reported once the paint is over (no message box
    // may open while painting); while one such report is waiting or shown, further paint
    // failures are not reported again.
    void GuardedPaint(const std::function<void()>& aCall);
    // Whether a call from Qt into the toolkit is under way: what it may be running (a widget,
    // a timer) is then deleted later, not at once.
    bool InCall() const { return FCallDepth > 0; }

    // aTarget has something to paint: its PaintPending runs at the next frame (at once when
    // frames are off).
    void RequestPaint(TPaintTarget& aTarget);
    // aTarget goes away: it leaves the waiting frame.
    void ForgetPaint(TPaintTarget& aTarget);
    // nullopt (the default): frames at the screens' refresh; zero: no frames, every request is
    // handed on at once; otherwise frames anInterval apart.
    void SetFrameInterval(std::optional<std::chrono::nanoseconds> anInterval) { FFrameInterval = anInterval; }
    // The time between frames as they are now: the frame interval set, else the screens'
    // refresh; zero when frames are off.
    std::chrono::nanoseconds FrameSpacing() const;

private:
    void Report(const std::string& aText) const;
    void ServeFrame();

    TReport FReport;
    // The receiver of the queued paint failure reports; they go with it.
    std::unique_ptr<QObject> FContext;
    std::unordered_map<const QWidget*, TQtWindow*> FWindows;
    bool FPaintFailureWaiting = false;
    int FCallDepth = 0;
    TPaintPacer FPacer;
    // Wakes the loop for the waiting frame.
    QTimer FFrameTimer;
    std::optional<std::chrono::nanoseconds> FFrameInterval;
};
