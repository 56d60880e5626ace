#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QWidget>
#include <type_traits>

#include "Ui/Rect.h"

class TQtEventGate;
class TQtInputRouter;

// The widget of a toolkit window: a plain QWidget for a form, a panel or another windowed
// control that paints itself through the toolkit, or Qt's list view for a list box, so that
// the list looks and handles the keyboard as a real list box does. Either passes its events on
// the same way: mouse presses, moves and releases and the keys go to the input router (keys to
// the form's key handling first, then, unless a handler consumed them, to the widget's own
// handling, Tab included); paint, geometry changes and a close request go to the widget's
// window, found through the gate.
//
// The toolkit paints the whole of a plain widget, so Qt clears nothing first; Qt's backing
// store already shows each paint in one piece, which is what DoubleBuffered asks for. A list
// paints its rows itself. Closing a window is the toolkit's decision: a main form's close ends
// the loop, another window hides.
//
// A tooltip shows the toolkit's hint at the mouse (HintAt): the graphic child's there, else the
// window's control's or its parents'.
//
// The wheel over a plain widget goes to the input router too (the control under the mouse, else
// its parents); a list scrolls itself.
//
// The slider of a track bar, the scroll bar of a scroll bar, the spin box of a spin edit, the
// check box of a check box and the line edit of an edit paint themselves and keep their own
// mouse handling (a thumb to drag, buttons to press, text to select), and their changes go back through their windows. Their
// keys go to the input router as well; a key that no handler used reaches the spin box's and
// the line edit's own handling (typing), but not the slider's or the check box's, whose keys
// the toolkit's control handles.
template <class TBase>
class TQtWindowWidget : public TBase {
    static_assert(std::is_same_v<TBase, QWidget> || std::is_same_v<TBase, QListView> || std::is_same_v<TBase, QSlider> ||
                  std::is_same_v<TBase, QScrollBar> || std::is_same_v<TBase, QSpinBox> || std::is_same_v<TBase, QCheckBox> ||
                  std::is_same_v<TBase, QLineEdit>);

public:
    TQtWindowWidget(TQtEventGate& aGate, TQtInputRouter& anInput, QWidget* aParent);

protected:
    bool event(QEvent* anEvent) override;
    void paintEvent(QPaintEvent* anEvent) override;
    void mousePressEvent(QMouseEvent* anEvent) override;
    void mouseMoveEvent(QMouseEvent* anEvent) override;
    void mouseReleaseEvent(QMouseEvent* anEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* anEvent) override;
    void wheelEvent(QWheelEvent* anEvent) override;
    void keyPressEvent(QKeyEvent* anEvent) override;
    void keyReleaseEvent(QKeyEvent* anEvent) override;
    void focusInEvent(QFocusEvent* anEvent) override;
    void resizeEvent(QResizeEvent* anEvent) override;
    void moveEvent(QMoveEvent* anEvent) override;
    void closeEvent(QCloseEvent* anEvent) override;
    // Text dragged in from another program, for the control under the mouse (TakesTextAt).
    void dragEnterEvent(QDragEnterEvent* anEvent) override;
    void dragMoveEvent(QDragMoveEvent* anEvent) override;
    void dropEvent(QDropEvent* anEvent) override;

private:
    // A plain widget is painted by the toolkit, a list by Qt.
    static constexpr bool ToolkitPaints = std::is_same_v<TBase, QWidget>;
    // The mouse goes to the toolkit (for clicks and drag-and-drop) on a plain widget and a list.
    static constexpr bool ToolkitMouse = std::is_same_v<TBase, QWidget> || std::is_same_v<TBase, QListView>;
    // Keys that no handler used go on to the widget's own handling.
    static constexpr bool WidgetKeys =
        !std::is_same_v<TBase, QSlider> && !std::is_same_v<TBase, QScrollBar> && !std::is_same_v<TBase, QCheckBox>;

    // The screen point of a drag event's position.
    TPoint DropPoint(QPoint aPosition) const;

    TQtEventGate& FGate;
    TQtInputRouter& FInput;
};

extern template class TQtWindowWidget<QWidget>;
extern template class TQtWindowWidget<QListView>;
extern template class TQtWindowWidget<QSlider>;
extern template class TQtWindowWidget<QScrollBar>;
extern template class TQtWindowWidget<QSpinBox>;
extern template class TQtWindowWidget<QCheckBox>;
extern template class TQtWindowWidget<QLineEdit>;
