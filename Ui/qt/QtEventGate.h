#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

class QWidget;
class TQtWindow;

// Where Qt calls into the toolkit. It knows the window of each widget (a window registers its
// widget when it is made and leaves when it goes, so a late event of a widget finds no window),
// and it runs every call from Qt into the toolkit (a widget's event, a timer's tick, a paint) so
// that no exception crosses Qt's event loop: what escapes goes to the application object's
// exception handling, or, with no application object or when that handling fails, to the
// report given.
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

private:
    void Report(const std::string& aText) const;

    TReport FReport;
    // The receiver of the queued paint failure reports; they go with it.
    std::unique_ptr<QObject> FContext;
    std::unordered_map<const QWidget*, TQtWindow*> FWindows;
    bool FPaintFailureWaiting = false;
    int FCallDepth = 0;
};
