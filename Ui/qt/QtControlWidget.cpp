/*
 * Turns Qt's events for a self-painted widget into calls on the host. Mouse, key and focus events
 * go to the host's input router; paint, geometry and close events go to the window that the host
 * finds for this widget, and nothing more happens when it finds none. Tab is diverted in event, so
 * that keyPressEvent can offer it to the router before moving the focus.
 */
#include "Ui/qt/QtControlWidget.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "Ui/qt/QtHost.h"
#include "Ui/qt/QtInputRouter.h"
#include "Ui/qt/QtWindow.h"

TQtControlWidget::TQtControlWidget(TQtHost& aHost, QWidget* aParent) : QWidget(aParent), FHost(aHost) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt sends move events only while a button is held.
    setMouseTracking(true);
    // A form takes the keyboard; a panel inside it does not.
    setFocusPolicy(aParent == nullptr ? Qt::StrongFocus : Qt::NoFocus);
}

bool TQtControlWidget::event(QEvent* anEvent) {
    // Tab goes to the toolkit's key handlers first, not straight to focus navigation.
    if (anEvent->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(anEvent);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QWidget::event(anEvent);
}

void TQtControlWidget::paintEvent(QPaintEvent* anEvent) {
    if (TQtWindow* window = FHost.WindowOf(this)) window->Paint(*anEvent);
}

void TQtControlWidget::mousePressEvent(QMouseEvent* anEvent) { FHost.Input().MousePress(*this, *anEvent); }

void TQtControlWidget::mouseMoveEvent(QMouseEvent* anEvent) { FHost.Input().MouseMove(*this, *anEvent); }

void TQtControlWidget::mouseReleaseEvent(QMouseEvent* anEvent) { FHost.Input().MouseRelease(*this, *anEvent); }

void TQtControlWidget::mouseDoubleClickEvent(QMouseEvent* anEvent) { FHost.Input().MouseDoubleClick(*this, *anEvent); }

void TQtControlWidget::keyPressEvent(QKeyEvent* anEvent) {
    // A true result lets Tab carry on to focus navigation: plain Tab moves forward, Backtab or Tab
    // with Shift moves backward. Other keys end here whatever the router answers.
    const bool goesOn = FHost.Input().KeyPress(*this, *anEvent);
    if (goesOn && (anEvent->key() == Qt::Key_Tab || anEvent->key() == Qt::Key_Backtab))
        focusNextPrevChild(anEvent->key() == Qt::Key_Tab && !anEvent->modifiers().testFlag(Qt::ShiftModifier));
    // An ignored key event would go on to the parent widget, which could handle the same key a
    // second time.
    anEvent->accept();
}

void TQtControlWidget::keyReleaseEvent(QKeyEvent* anEvent) {
    FHost.Input().KeyRelease(*this, *anEvent);
    anEvent->accept();
}

void TQtControlWidget::focusInEvent(QFocusEvent* anEvent) {
    FHost.Input().FocusIn(*this);
    QWidget::focusInEvent(anEvent);
}

void TQtControlWidget::resizeEvent(QResizeEvent*) {
    if (TQtWindow* window = FHost.WindowOf(this)) window->WidgetGeometryChanged();
}

void TQtControlWidget::moveEvent(QMoveEvent*) {
    if (TQtWindow* window = FHost.WindowOf(this)) window->WidgetGeometryChanged();
}

void TQtControlWidget::closeEvent(QCloseEvent* anEvent) {
    // The toolkit decides: closing the main form ends the loop, another form hides.
    anEvent->ignore();
    if (TQtWindow* window = FHost.WindowOf(this)) window->CloseRequested();
}
