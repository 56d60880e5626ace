/*
 * Turns a Qt widget class into a toolkit window by overriding its event handlers. Compile-time
 * flags such as ToolkitPaints and ToolkitMouse choose whether an event goes to the toolkit or to
 * the Qt class. Input goes to the input router, while painting, geometry, state and closing go to
 * the TQtWindow the gate finds for this widget. That lookup can come back null, so its result is
 * tested at each use.
 */
#include "Ui/qt/QtWindowWidget.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QWheelEvent>

#include "Ui/Hint.h"
#include "Ui/WinControl.h"

#include "Ui/qt/QtEventGate.h"
#include "Ui/qt/QtConversions.h"
#include "Ui/qt/QtInputRouter.h"
#include "Ui/qt/QtWindow.h"

namespace {

// Qt usually reports Shift+Tab as a key of its own, Key_Backtab, so both count as Tab.
bool IsTab(const QKeyEvent& anEvent) { return anEvent.key() == Qt::Key_Tab || anEvent.key() == Qt::Key_Backtab; }

}  // namespace

template <class TBase>
TQtWindowWidget<TBase>::TQtWindowWidget(TQtEventGate& aGate, TQtInputRouter& anInput, QWidget* aParent)
    : TBase(aParent), FGate(aGate), FInput(anInput) {
    if constexpr (ToolkitPaints) {
        // Qt no longer clears the background before a paint event, so the toolkit's painting has
        // to cover the whole part being repainted.
        this->setAttribute(Qt::WA_OpaquePaintEvent);
        // Without tracking, Qt sends mouse moves just while a button is held down.
        this->setMouseTracking(true);
        // A form takes the keyboard; a panel inside it does not.
        this->setFocusPolicy(aParent == nullptr ? Qt::StrongFocus : Qt::NoFocus);
    }
    if constexpr (ToolkitMouse) this->setAcceptDrops(true);
}

template <class TBase>
bool TQtWindowWidget<TBase>::event(QEvent* anEvent) {
    // Tab goes to the toolkit's key handlers first, not straight to focus navigation.
    if (anEvent->type() == QEvent::KeyPress && IsTab(*static_cast<QKeyEvent*>(anEvent))) {
        keyPressEvent(static_cast<QKeyEvent*>(anEvent));
        return true;
    }
    // Tooltips are the toolkit's hints, of this window's control or of the graphic child
    // under the mouse.
    if (anEvent->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(anEvent);
        std::string hint;
        if (TQtWindow* window = FGate.WindowOf(this)) {
            const TWinControl& control = window->Control();
            const int border = control.BorderSize();
            // The mouse position counts from the widget's corner, frame included, and the hint is
            // looked up from inside the frame: with a BorderSize of 2, (12, 7) becomes (10, 5).
            hint = HintAt(control, {help->pos().x() - border, help->pos().y() - border});
        }
        if (hint.empty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), ToQString(hint), this);
        return true;
    }
    const bool handled = TBase::event(anEvent);
    if (anEvent->type() == QEvent::WindowStateChange && this->isWindow())
        if (TQtWindow* window = FGate.WindowOf(this)) window->WidgetStateChanged();
    return handled;
}

template <class TBase>
void TQtWindowWidget<TBase>::paintEvent(QPaintEvent* anEvent) {
    if constexpr (ToolkitPaints) {
        if (TQtWindow* window = FGate.WindowOf(this)) window->Paint(*anEvent);
    } else {
        TBase::paintEvent(anEvent);
    }
}

template <class TBase>
void TQtWindowWidget<TBase>::mousePressEvent(QMouseEvent* anEvent) {
    // Either the router or the Qt class gets the mouse event, not both; the move, release and
    // double-click handlers below choose the same way.
    if constexpr (ToolkitMouse)
        FInput.MousePress(*this, *anEvent);
    else
        TBase::mousePressEvent(anEvent);
}

template <class TBase>
void TQtWindowWidget<TBase>::mouseMoveEvent(QMouseEvent* anEvent) {
    if constexpr (ToolkitMouse)
        FInput.MouseMove(*this, *anEvent);
    else
        TBase::mouseMoveEvent(anEvent);
}

template <class TBase>
void TQtWindowWidget<TBase>::mouseReleaseEvent(QMouseEvent* anEvent) {
    if constexpr (ToolkitMouse)
        FInput.MouseRelease(*this, *anEvent);
    else
        TBase::mouseReleaseEvent(anEvent);
}

template <class TBase>
void TQtWindowWidget<TBase>::mouseDoubleClickEvent(QMouseEvent* anEvent) {
    if constexpr (ToolkitMouse)
        FInput.MouseDoubleClick(*this, *anEvent);
    else
        TBase::mouseDoubleClickEvent(anEvent);
}

template <class TBase>
void TQtWindowWidget<TBase>::wheelEvent(QWheelEvent* anEvent) {
    // Chosen by ToolkitPaints, unlike the mouse handlers above: a widget that Qt paints keeps Qt's
    // own wheel handling even if the toolkit takes its mouse.
    if constexpr (ToolkitPaints) {
        FInput.Wheel(*this, *anEvent);
        // The toolkit asked the parents already: the parent widgets are not asked again.
        anEvent->accept();
    } else {
        TBase::wheelEvent(anEvent);
    }
}

template <class TBase>
void TQtWindowWidget<TBase>::keyPressEvent(QKeyEvent* anEvent) {
    // A true answer leaves the key to the widget. Tab then moves the focus, backward for
    // Key_Backtab or with Shift held, and another key reaches the Qt class if WidgetKeys allows
    // it.
    if (FInput.KeyPress(*this, *anEvent)) {
        if (IsTab(*anEvent))
            this->focusNextPrevChild(anEvent->key() == Qt::Key_Tab && !anEvent->modifiers().testFlag(Qt::ShiftModifier));
        else if constexpr (WidgetKeys)
            TBase::keyPressEvent(anEvent);
    }
    // Handled here, whatever the widget did with it: it must not reach the form's widget again.
    anEvent->accept();
}

template <class TBase>
void TQtWindowWidget<TBase>::keyReleaseEvent(QKeyEvent* anEvent) {
    FInput.KeyRelease(*this, *anEvent);
    anEvent->accept();
}

template <class TBase>
void TQtWindowWidget<TBase>::focusInEvent(QFocusEvent* anEvent) {
    FInput.FocusIn(*this);
    TBase::focusInEvent(anEvent);
}

template <class TBase>
void TQtWindowWidget<TBase>::resizeEvent(QResizeEvent* anEvent) {
    TBase::resizeEvent(anEvent);
    // Sizes set by BoundsChanged come through here as well as the user's; WidgetGeometryChanged
    // drops those that match the control's bounds.
    if (TQtWindow* window = FGate.WindowOf(this)) window->WidgetGeometryChanged();
}

template <class TBase>
void TQtWindowWidget<TBase>::moveEvent(QMoveEvent* anEvent) {
    TBase::moveEvent(anEvent);
    if (TQtWindow* window = FGate.WindowOf(this)) window->WidgetGeometryChanged();
}

template <class TBase>
void TQtWindowWidget<TBase>::closeEvent(QCloseEvent* anEvent) {
    // Ignoring the event keeps Qt from hiding the window by itself; CloseRequested leaves that to
    // the control.
    anEvent->ignore();
    if (TQtWindow* window = FGate.WindowOf(this)) window->CloseRequested();
}

template <class TBase>
TPoint TQtWindowWidget<TBase>::DropPoint(QPoint aPosition) const {
    // A list's drag events come in its viewport's coordinates.
    if constexpr (std::is_same_v<TBase, QListView>)
        return ToTPoint(this->viewport()->mapToGlobal(aPosition));
    else
        return ToTPoint(this->mapToGlobal(aPosition));
}

template <class TBase>
void TQtWindowWidget<TBase>::dragEnterEvent(QDragEnterEvent* anEvent) {
    // QDragEnterEvent derives from QDragMoveEvent, so one test answers both.
    dragMoveEvent(anEvent);
}

template <class TBase>
void TQtWindowWidget<TBase>::dragMoveEvent(QDragMoveEvent* anEvent) {
    // Drags within the program are the toolkit's own (TDragManager); Qt's are other programs'.
    const TPoint point = DropPoint(anEvent->position().toPoint());
    if constexpr (ToolkitMouse) {
        if (anEvent->mimeData()->hasText() && FInput.TakesTextAt(*this, point)) {
            // Set to a copy whatever the source proposes: after a move the source program might
            // delete its own text.
            anEvent->setDropAction(Qt::CopyAction);
            anEvent->accept();
            return;
        }
    }
    anEvent->ignore();
}

template <class TBase>
void TQtWindowWidget<TBase>::dropEvent(QDropEvent* anEvent) {
    if constexpr (ToolkitMouse) {
        if (anEvent->mimeData()->hasText()) {
            anEvent->setDropAction(Qt::CopyAction);
            // Answered before the text is handed on, so that the event is not touched once the
            // toolkit has dealt with the drop.
            anEvent->accept();
            FInput.TextDropped(*this, DropPoint(anEvent->position().toPoint()), anEvent->mimeData());
            return;
        }
    }
    anEvent->ignore();
}

// The members are defined in this .cpp, so a further base class needs a line here, or code that
// uses it will not link.
template class TQtWindowWidget<QWidget>;
template class TQtWindowWidget<QListView>;
template class TQtWindowWidget<QSlider>;
template class TQtWindowWidget<QScrollBar>;
template class TQtWindowWidget<QSpinBox>;
template class TQtWindowWidget<QCheckBox>;
template class TQtWindowWidget<QLineEdit>;
