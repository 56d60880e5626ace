/*
 * Carries a control's state to its QWidget and the widget's events back to the control. Notices
 * from the control set the widget's geometry, visibility, title, look and focus, while the
 * widget's events run the control's code through the gate. Parts to repaint gather in
 * FPendingPaint until PaintPending hands them to Qt. FShownState holds the window state last shown
 * or reported, so that a state the window manager set is not applied a second time. The widget can
 * go before this object does, with its parent widget, which is why the notices test FWidget first.
 */
#include "Ui/qt/QtWindow.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <utility>

#include "Ui/Form.h"
#include "Ui/qt/QtCanvas.h"
#include "Ui/qt/QtConversions.h"
#include "Ui/qt/QtEventGate.h"

namespace {

// Gives null for a control that is no form; the callers then take the normal state and the plain
// window flags.
const TForm* AsForm(const TWinControl& aControl) { return dynamic_cast<const TForm*>(&aControl); }

}  // namespace

// The widget is released into a QPointer, which does not own it: the destructor has to delete it
// unless Qt has done so already.
TQtWindow::TQtWindow(TQtEventGate& aGate, TWinControl& aControl, std::unique_ptr<QWidget> aWidget)
    : FGate(aGate), FControl(aControl), FWidget(aWidget.release()) {
    FGate.Register(FWidget.data(), *this);
    FWidget->setGeometry(TargetGeometry());
    if (FWidget->isWindow()) {
        ApplyWindowFlags();
        ApplyConstraints();
        FWidget->setWindowTitle(ToQString(FControl.Caption()));
    } else {
        // A top-level window appears when its control is shown; a child one with its parent.
        FWidget->setVisible(FControl.Visible());
    }
}

TQtWindow::~TQtWindow() {
    FGate.ForgetPaint(*this);
    for (const QMetaObject::Connection& connection : FScreenConnections) QObject::disconnect(connection);
    // The widget went with its parent widget, so there is nothing left to unregister or delete.
    if (FWidget.isNull()) return;
    // Done before the widget is hidden or deleted, so that events sent on the way out no longer
    // find this window.
    FGate.Unregister(FWidget.data());
    if (FGate.InCall()) {
        // NOTE: the widget may be the one whose event is being handled; it goes once that
        // event is over, and out of its parent now, which may go at once.
        FWidget->hide();
        FWidget->setParent(nullptr);
        FWidget->deleteLater();
    } else {
        delete FWidget.data();
    }
}

// A control's bounds count from inside its parent's frame, a widget's position from the corner of
// the parent widget: with a BorderSize of 2, bounds at (10, 5) put the widget at (12, 7).
// WidgetGeometryChanged takes the same border off again, so the two must change together.
QRect TQtWindow::TargetGeometry() const {
    const int border = FControl.Parent() != nullptr ? FControl.Parent()->BorderSize() : 0;
    return ToQRect(FControl.BoundsRect().Offset(border, border));
}

void TQtWindow::Invalidate(const TRect& aRect) {
    if (!FWidget) return;
    FPendingPaint += ToQRect(aRect);
    FGate.RequestPaint(*this);
}

void TQtWindow::RequestRepaint() {
    if (!FWidget) return;
    FPendingPaint += FWidget->rect();
    FGate.RequestPaint(*this);
}

void TQtWindow::PaintPending() {
    // The region is emptied before the repaint is asked for, so that a part invalidated meanwhile
    // is kept for the next round.
    const QRegion region = std::exchange(FPendingPaint, QRegion());
    if (FWidget && !region.isEmpty()) RepaintWidget(region);
}

void TQtWindow::RepaintWidget(const QRegion& aRegion) { FWidget->update(aRegion); }

void TQtWindow::BoundsChanged() {
    if (FWidget) FWidget->setGeometry(TargetGeometry());
}

void TQtWindow::WidgetGeometryChanged() {
    const QRect geometry = FWidget->geometry();
    const int border = FControl.Parent() != nullptr ? FControl.Parent()->BorderSize() : 0;
    const TRect bounds = ToTRect(geometry).Offset(-border, -border);
    // This ends the circle for changes that began in the control: BoundsChanged moves the widget,
    // the widget reports its move here, and the bounds agree already.
    if (bounds == FControl.BoundsRect()) return;
    TWinControl& control = FControl;
    FGate.Guarded([&control, bounds] { control.WindowBoundsChanged(bounds); });
}

void TQtWindow::WidgetStateChanged() {
    auto* form = dynamic_cast<TForm*>(&FControl);
    if (form == nullptr || !FWidget || !FWidget->isWindow()) return;
    const Qt::WindowStates states = FWidget->windowState();
    // Minimized is tested first because Qt can set it together with maximized: a maximized window
    // that is then minimized counts as minimized. Full screen counts as maximized.
    const TWindowState state = states.testFlag(Qt::WindowMinimized)                                   ? TWindowState::wsMinimized
                               : states.testAnyFlags(Qt::WindowMaximized | Qt::WindowFullScreen) ? TWindowState::wsMaximized
                                                                                                   : TWindowState::wsNormal;
    // The window shows the state already: the form's taking it shows nothing again.
    FShownState = static_cast<int>(state);
    // The place the window goes back to when restored, which its present geometry does not tell
    // while it is maximized.
    const TRect normal = ToTRect(FWidget->normalGeometry());
    FGate.Guarded([form, state, normal] { form->WindowStateChanged(state, normal); });
}

void TQtWindow::VisibleChanged() { ApplyVisibility(); }

void TQtWindow::ApplyVisibility() {
    if (!FWidget) return;
    if (!FControl.Visible()) {
        FWidget->hide();
        // No state is on the screen now; ShowTopLevel notes one again at the next showing.
        FShownState = -1;
        return;
    }
    if (FWidget->isWindow())
        ShowTopLevel();
    else
        FWidget->show();
}

void TQtWindow::ShowTopLevel() {
    const TForm* form = AsForm(FControl);
    const TWindowState state = form != nullptr ? form->WindowState() : TWindowState::wsNormal;
    FShownState = static_cast<int>(state);
    switch (state) {
        case TWindowState::wsMaximized:
            // Without a window manager a maximized window keeps its size: one shown maximized is
            // given the screen's available geometry as well. A window on the screen already is
            // left to the window manager, which keeps its place to restore it to.
            if (!FWidget->isVisible()) FitToScreen();
            FWidget->showMaximized();
            // Comes after showMaximized, since a widget that has not been shown may have no
            // QWindow yet whose screen changes could be followed.
            FollowScreen();
            break;
        case TWindowState::wsMinimized:
            FWidget->showMinimized();
            break;
        case TWindowState::wsNormal:
            // Centres at every showing in the normal state, not just the first. On an available
            // area of 1920 by 1040 at (0, 0), a window of 400 by 300 goes to (760, 370).
            if (form != nullptr && form->Position() == TPosition::poScreenCenter && FWidget->screen() != nullptr) {
                QRect centred = FWidget->geometry();
                centred.moveCenter(FWidget->screen()->availableGeometry().center());
                FWidget->setGeometry(centred);
            }
            FWidget->showNormal();
            break;
    }
    FWidget->activateWindow();
}

void TQtWindow::FitToScreen() {
    if (FWidget && FWidget->screen() != nullptr) FWidget->setGeometry(FWidget->screen()->availableGeometry());
}

void TQtWindow::FollowScreen() {
    // The old connections go first, so that a repeated call leaves one of each kind and none to a
    // former screen.
    for (const QMetaObject::Connection& connection : FScreenConnections) QObject::disconnect(connection);
    FScreenConnections.clear();
    QScreen* screen = FWidget->screen();
    // The state is tested when the signal comes, because the connections stay in place after the
    // form is restored or hidden and must do nothing then.
    const auto refit = [this] {
        const TForm* form = AsForm(FControl);
        if (form != nullptr && form->WindowState() == TWindowState::wsMaximized && FWidget && FWidget->isVisible()) FitToScreen();
    };
    if (screen != nullptr) FScreenConnections.push_back(QObject::connect(screen, &QScreen::availableGeometryChanged, FWidget, refit));
    if (QWindow* window = FWidget->windowHandle()) {
        // FollowScreen cuts the connection this very slot was called through; Qt keeps a running
        // slot and what it holds until it returns.
        FScreenConnections.push_back(QObject::connect(window, &QWindow::screenChanged, FWidget, [this, refit] {
            refit();
            FollowScreen();
        }));
    }
}

void TQtWindow::TextChanged() {
    if (!FWidget) return;
    if (FWidget->isWindow())
        FWidget->setWindowTitle(ToQString(FControl.Caption()));
    else
        RequestRepaint();
}

void TQtWindow::StyleChanged() {
    if (FWidget) ApplyStyle();
}

void TQtWindow::FocusRequested() {
    if (FWidget && !FWidget->hasFocus()) FWidget->setFocus(Qt::OtherFocusReason);
}

void TQtWindow::ActivateRequested() {
    if (!FWidget || !FWidget->isWindow() || !FWidget->isVisible()) return;
    FWidget->raise();
    FWidget->activateWindow();
}

void TQtWindow::ApplyConstraints() {
    const TSizeConstraints& limits = FControl.Constraints();
    FWidget->setMinimumSize(limits.MinWidth, limits.MinHeight);
    // A maximum of 0 sets no limit, each side for itself: MaxWidth 800 with MaxHeight 0 bounds the
    // width alone.
    FWidget->setMaximumSize(limits.MaxWidth > 0 ? limits.MaxWidth : QWIDGETSIZE_MAX,
                            limits.MaxHeight > 0 ? limits.MaxHeight : QWIDGETSIZE_MAX);
}

void TQtWindow::ApplyStyle() {
    if (FWidget->isWindow()) {
        ApplyWindowFlags();
        ApplyConstraints();
        const TForm* form = AsForm(FControl);
        const int state = static_cast<int>(form != nullptr ? form->WindowState() : TWindowState::wsNormal);
        // Shown again just for a state that differs from the last one, since ShowTopLevel also
        // activates the window and may centre it.
        if (FWidget->isVisible() && state != FShownState) ApplyVisibility();
    }
    RequestRepaint();
}

void TQtWindow::ApplyWindowFlags() {
    Qt::WindowFlags flags = Qt::Window;
    if (const TForm* form = AsForm(FControl)) {
        switch (form->BorderStyle()) {
            case TFormBorderStyle::bsNone: flags |= Qt::FramelessWindowHint; break;
            case TFormBorderStyle::bsToolWindow:
            case TFormBorderStyle::bsSizeToolWin: flags = Qt::Tool; break;
            case TFormBorderStyle::bsDialog: flags = Qt::Dialog; break;
            case TFormBorderStyle::bsSingle:
            case TFormBorderStyle::bsSizeable: break;
        }
    }
    // Qt adds the hints of the frame's buttons to what it was given: the kind of window and the
    // frame are what tell.
    constexpr Qt::WindowFlags told = Qt::WindowType_Mask | Qt::FramelessWindowHint;
    // Without this return each change of style would hide a visible top-level window and show it
    // again.
    if ((FWidget->windowFlags() & told) == flags) return;
    // Changing the flags hides the window; it comes back as it was.
    const bool visible = FWidget->isVisible();
    FWidget->setWindowFlags(flags);
    if (visible) {
        FShownState = -1;
        ApplyVisibility();
    }
}

void TQtWindow::Paint(const QPaintEvent& anEvent) {
    QPainter painter(FWidget);
    TQtCanvas canvas(painter, FWidget->palette());
    canvas.SetDeviceClip(ToTRect(anEvent.rect()));
    // A form's background under a control that fills itself is then never drawn.
    canvas.SetFillsDeferred(true);
    TWinControl& control = FControl;
    FGate.GuardedPaint([&control, &canvas] { control.PaintWindow(canvas); });
    // Fills still held back are drawn here, once the control has painted and while the painter is
    // still open.
    canvas.Flush();
}

// The widget has refused Qt's own closing by now (closeEvent), so whether the window goes is up to
// the form's Close; a control that is no form is just hidden.
void TQtWindow::CloseRequested() {
    TWinControl& control = FControl;
    FGate.Guarded([&control] {
        if (auto* form = dynamic_cast<TForm*>(&control))
            form->Close();
        else
            control.Hide();
    });
}
