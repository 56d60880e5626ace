/*
 * Sends the list's mouse, key and focus events to the host's input router and reports size and
 * position changes to the widget's window. Mouse presses, moves and releases stop at the router,
 * while a key press goes on to the list only when the router returns true. Focus, resize and move
 * events also get the list's normal handling.
 */
#include "Ui/qt/QtListWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "Ui/qt/QtHost.h"
#include "Ui/qt/QtInputRouter.h"
#include "Ui/qt/QtWindow.h"

TQtListWidget::TQtListWidget(TQtHost& aHost, QWidget* aParent) : QListWidget(aParent), FHost(aHost) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The scroll bar then counts rows, not pixels.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    setDragEnabled(false);
    setAcceptDrops(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without tracking, moves would arrive only while a button is held.
    viewport()->setMouseTracking(true);
}

bool TQtListWidget::event(QEvent* anEvent) {
    // Tab goes to the toolkit's key handlers first, not straight to focus navigation.
    if (anEvent->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(anEvent);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            // The event ends here, because the base class would move the focus by itself.
            keyPressEvent(key);
            return true;
        }
    }
    return QListWidget::event(anEvent);
}

void TQtListWidget::mousePressEvent(QMouseEvent* anEvent) { FHost.Input().MousePress(*this, *anEvent); }

void TQtListWidget::mouseMoveEvent(QMouseEvent* anEvent) { FHost.Input().MouseMove(*this, *anEvent); }

void TQtListWidget::mouseReleaseEvent(QMouseEvent* anEvent) { FHost.Input().MouseRelease(*this, *anEvent); }

void TQtListWidget::mouseDoubleClickEvent(QMouseEvent* anEvent) { FHost.Input().MouseDoubleClick(*this, *anEvent); }

void TQtListWidget::keyPressEvent(QKeyEvent* anEvent) {
    const bool goesOn = FHost.Input().KeyPress(*this, *anEvent);
    if (goesOn) {
        // True moves the focus forward: plain Tab gives true, Shift+Tab and Backtab give false.
        if (anEvent->key() == Qt::Key_Tab || anEvent->key() == Qt::Key_Backtab)
            focusNextPrevChild(anEvent->key() == Qt::Key_Tab && !anEvent->modifiers().testFlag(Qt::ShiftModifier));
        else
            QListWidget::keyPressEvent(anEvent);
    }
    // Handled here, whatever the list did with it: it must not reach the form's widget again.
    anEvent->accept();
}

// The list itself does not see releases; accepting them keeps them from going on to the parent
// widget.
void TQtListWidget::keyReleaseEvent(QKeyEvent* anEvent) {
    FHost.Input().KeyRelease(*this, *anEvent);
    anEvent->accept();
}

void TQtListWidget::focusInEvent(QFocusEvent* anEvent) {
    FHost.Input().FocusIn(*this);
    QListWidget::focusInEvent(anEvent);
}

void TQtListWidget::resizeEvent(QResizeEvent* anEvent) {
    QListWidget::resizeEvent(anEvent);
    // WindowOf can give null, and then there is no window to tell.
    if (TQtWindow* window = FHost.WindowOf(this)) window->WidgetGeometryChanged();
}

void TQtListWidget::moveEvent(QMoveEvent* anEvent) {
    QListWidget::moveEvent(anEvent);
    if (TQtWindow* window = FHost.WindowOf(this)) window->WidgetGeometryChanged();
}
