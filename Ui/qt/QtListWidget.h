#pragma once

#include <QListWidget>

class TQtHost;

// The view of a list box: Qt's list widget, so that it looks and handles the keyboard as a real
// list box does. Mouse presses, moves and releases on its items go to the toolkit (which
// selects on a press and may start a drag) instead of Qt's own selection handling; keys go to
// the form's key handling first and then, unless a handler consumed them, to the list.
class TQtListWidget : public QListWidget {
public:
    TQtListWidget(TQtHost& aHost, QWidget* aParent);

protected:
    bool event(QEvent* anEvent) override;
    void mousePressEvent(QMouseEvent* anEvent) override;
    void mouseMoveEvent(QMouseEvent* anEvent) override;
    void mouseReleaseEvent(QMouseEvent* anEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* anEvent) override;
    void keyPressEvent(QKeyEvent* anEvent) override;
    void keyReleaseEvent(QKeyEvent* anEvent) override;
    void focusInEvent(QFocusEvent* anEvent) override;
    void resizeEvent(QResizeEvent* anEvent) override;
    void moveEvent(QMoveEvent* anEvent) override;

private:
    TQtHost& FHost;
};
