#pragma once

#include <QObject>
#include <QWidget>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "Ui/Host.h"

class TDragManager;
class TQtInputRouter;
class TQtWindow;

// The host on the screen, through Qt Widgets: a windowed control's window is a QWidget (a
// list box's a QListWidget), a timer a precise QTimer, the loop QApplication's, a message a
// QMessageBox. A QApplication must exist for the host's whole life, and every control that has
// a window must be destroyed before the host.
//
// Exceptions never cross Qt's event loop: each call from Qt into the toolkit runs through
// Guarded, which hands what escapes to the application object's exception handling (or, with
// no application object, shows it here) and returns.
class TQtHost : public THost {
public:
    using TMessageHook = std::function<void(const std::string& aTitle, const std::string& aText)>;

    // Throws EInvalidOperation when there is no QApplication.
    TQtHost();
    TQtHost(const TQtHost&) = delete;
    TQtHost& operator=(const TQtHost&) = delete;
    ~TQtHost() override;

    std::unique_ptr<TWindowHandle> CreateWindowHandle(TWinControl& aControl) override;
    std::unique_ptr<TTimerHandle> CreateTimer(TTimer& aTimer) override;
    // Runs QApplication's loop until QuitLoop; returns at once when QuitLoop came first.
    void RunLoop() override;
    void QuitLoop() override;
    // A modal message box. A message that arrives while one is open waits for it to close
    // (the same text twice in a row is shown once).
    void ShowMessage(const std::string& aTitle, const std::string& aText) override;

    // Messages go to aHook instead of a message box; an empty hook restores the box.
    void SetMessageHook(TMessageHook aHook) { FMessageHook = std::move(aHook); }
    // The icon of every window, from image data in any format Qt reads (PNG, ICO, ...). Throws
    // Exception when the data is no image.
    static void SetWindowIcon(const std::string& anImageData);

    TQtInputRouter& Input() const { return *FInput; }
    TDragManager& DragManager() const;

    // The widget of a windowed control's window; nullptr while it has none.
    static QWidget* WidgetOf(const TWinControl& aControl);
    // The window whose widget is aWidget; nullptr for any other widget.
    TQtWindow* WindowOf(const QWidget* aWidget) const;
    void Register(const QWidget* aWidget, TQtWindow& aWindow);
    void Unregister(const QWidget* aWidget);

    // Runs a call from Qt into the toolkit: an exception that leaves it goes to
    // Application->HandleException, or is shown here without an application object.
    void Guarded(const std::function<void()>& aCall);
    // Guarded for a paint: the exception is reported once the paint is over (no message box
    // may open while painting); while one such report is waiting or shown, further paint
    // failures are not reported again.
    void GuardedPaint(const std::function<void()>& aCall);
    // Whether a call from Qt into the toolkit is under way.
    bool InCall() const { return FCallDepth > 0; }

private:
    void Report(const std::string& aText);
    void ShowMessageBox(const std::string& aTitle, const std::string& aText);

    std::unique_ptr<QObject> FContext;
    std::unique_ptr<TQtInputRouter> FInput;
    std::unordered_map<const QWidget*, TQtWindow*> FWindows;
    TMessageHook FMessageHook;
    std::deque<std::pair<std::string, std::string>> FWaitingMessages;
    int FShowingMessages = 0;
    bool FPaintFailureWaiting = false;
    int FCallDepth = 0;
    int FLoopDepth = 0;
    bool FQuitEarly = false;
    bool FQuitOnLastWindowClosed = true;
};
