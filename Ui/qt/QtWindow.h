#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QWidget>
#include <memory>
#include <vector>

#include "Ui/PaintPacer.h"
#include "Ui/WindowHandle.h"

class QPaintEvent;
class TQtEventGate;
class TWinControl;

// The window of a windowed control: a QWidget, top-level for a control without a parent and a
// child of the parent's widget otherwise, covering the control's bounds (its frame included).
// The widget follows what the control reports; the widget's own events (paint, resize, move,
// close) come back through the gate's lookup of the widget, which ends when the window goes.
//
// A top-level form shows its BorderStyle (bsNone: no frame) and WindowState; a maximized form
// takes its screen's available geometry and follows that geometry when it changes. A state the
// user gives the window (maximized through the window manager, restored) goes back to the form.
//
// Invalidated parts are gathered until the event gate's next frame, so that a window repaints
// at most once per display refresh however often it is invalidated; so are the repaints the
// window asks for itself (a changed text or style, a list's item pictures).
class TQtWindow : public TWindowHandle, private TPaintTarget {
public:
    TQtWindow(TQtEventGate& aGate, TWinControl& aControl, std::unique_ptr<QWidget> aWidget);
    TQtWindow(const TQtWindow&) = delete;
    TQtWindow& operator=(const TQtWindow&) = delete;
    ~TQtWindow() override;

    QWidget* Widget() const { return FWidget.data(); }
    TWinControl& Control() const { return FControl; }

    void Invalidate(const TRect& aRect) override;
    void BoundsChanged() override;
    void VisibleChanged() override;
    void TextChanged() override;
    void StyleChanged() override;
    void FocusRequested() override;
    void ActivateRequested() override;

    // Events of the widget.
    void Paint(const QPaintEvent& anEvent);
    void WidgetGeometryChanged();
    // The window manager maximized, minimized or restored a top-level window.
    void WidgetStateChanged();
    void CloseRequested();

protected:
    TQtEventGate& Gate() const { return FGate; }
    // Applies the control's look to the widget; a derived window adds its own.
    virtual void ApplyStyle();
    // Has Qt repaint aRegion of the widget; a derived window may repaint a part of its own.
    virtual void RepaintWidget(const QRegion& aRegion);
    // Has the whole widget repainted at the gate's next frame, as an invalidation does.
    void RequestRepaint();

private:
    void PaintPending() override;
    // Where the widget goes: the control's bounds, moved by the parent's frame.
    QRect TargetGeometry() const;
    void ApplyWindowFlags();
    // A top-level window's size limits: the control's constraints.
    void ApplyConstraints();
    void ApplyVisibility();
    void ShowTopLevel();
    void FollowScreen();
    void FitToScreen();

    TQtEventGate& FGate;
    TWinControl& FControl;
    QPointer<QWidget> FWidget;
    std::vector<QMetaObject::Connection> FScreenConnections;
    int FShownState = -1;
    QRegion FPendingPaint;
};
