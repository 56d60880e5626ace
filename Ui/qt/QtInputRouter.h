#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "Ui/Rect.h"

class QKeyEvent;
class QMimeData;
class QMouseEvent;
class QWheelEvent;
class TControl;
class TDragManager;
class TQtEventGate;

// Takes the mouse and the keyboard from the windows' widgets to the toolkit, each call through
// the event gate.
//
// Mouse: presses, moves and releases go, in screen coordinates, to the drag manager, which
// hands them to the control under the mouse (in its client coordinates) and runs drag and
// drop. The control under a point is found through the widget there (the widget of the event
// when the point lies in it, else QApplication::widgetAt), its windowed control, and the
// topmost graphic child of that control at the point. A press that begins a drag grabs the
// mouse for the pressed widget until the release; while dragging, the drag manager's cursor
// (crDrag, crNoDrop) is shown over every window.
//
// Keys: a key pressed in any widget of a form goes to the form's key handling (KeyPreview
// gives the form's OnKeyDown the key first, then the focused control hears it), with the
// widget's control as the form's active control. KeyPress and KeyUp follow the same order.
class TQtInputRouter {
public:
    explicit TQtInputRouter(TQtEventGate& aGate);
    TQtInputRouter(const TQtInputRouter&) = delete;
    TQtInputRouter& operator=(const TQtInputRouter&) = delete;
    ~TQtInputRouter();

    TDragManager& DragManager() const { return *FDragManager; }

    void MousePress(QWidget& aWidget, const QMouseEvent& anEvent);
    void MouseMove(QWidget& aWidget, const QMouseEvent& anEvent);
    void MouseRelease(QWidget& aWidget, const QMouseEvent& anEvent);
    void MouseDoubleClick(QWidget& aWidget, const QMouseEvent& anEvent);
    // The wheel: the control under the mouse hears it, else its parents (MouseWheelAt).
    void Wheel(QWidget& aWidget, const QWheelEvent& anEvent);

    // Whether the key goes on to the widget's own handling: no handler set it (or the character
    // it types) to 0 and the widget's window still exists.
    bool KeyPress(QWidget& aWidget, const QKeyEvent& anEvent);
    void KeyRelease(QWidget& aWidget, const QKeyEvent& anEvent);
    // The widget took the keyboard focus: its control becomes the form's active control.
    void FocusIn(QWidget& aWidget);

    // A modal dialog is about to open: lets go of the mouse grab and the drag cursor, which
    // would keep the mouse from it, and ends the press under way (TDragManager::ModalStarted):
    // the dialog gets its release.
    void FreeForModal();

    // Text from another program dragged over aWidget at aScreenPoint: whether a control there
    // takes text drops (TextDropTarget). Dropped there: the target's OnTextDrop hears aData's
    // text, within its TextDropLimit.
    bool TakesTextAt(QWidget& aWidget, TPoint aScreenPoint);
    void TextDropped(QWidget& aWidget, TPoint aScreenPoint, const QMimeData* aData);

    // The control under a screen point, nullptr when none of ours lies there.
    TControl* ControlAt(TPoint aScreenPoint) const;

private:
    // Runs a drag manager call for an event of aWidget.
    template <class F>
    void Deliver(QWidget& aWidget, F aCall);
    void Grab(QWidget& aWidget);
    void ReleaseGrab();
    void UpdateCursor(QWidget& aWidget, TPoint aScreenPoint, bool aButtonsHeld);

    TQtEventGate& FGate;
    std::unique_ptr<TDragManager> FDragManager;
    // The widget whose event is being delivered (its window defers its deletion meanwhile).
    QWidget* FEventWidget = nullptr;
    QPointer<QWidget> FGrabber;
    bool FOverrideCursor = false;
};
