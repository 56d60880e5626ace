#pragma once

#include <QWidget>

class TQtHost;

// The widget of a form, a panel or another windowed control that paints itself through the
// toolkit. It passes every event on to the host: paint to its window, mouse and keys to the
// input router. The toolkit paints the whole widget, so Qt clears nothing first; Qt's backing
// store already shows each paint in one piece, which is what DoubleBuffered asks for.
class TQtControlWidget : public QWidget {
public:
    TQtControlWidget(TQtHost& aHost, QWidget* aParent);

protected:
    bool event(QEvent* anEvent) override;
    void paintEvent(QPaintEvent* anEvent) override;
    void mousePressEvent(QMouseEvent* anEvent) override;
    void mouseMoveEvent(QMouseEvent* anEvent) override;
    void mouseReleaseEvent(QMouseEvent* anEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* anEvent) override;
    void keyPressEvent(QKeyEvent* anEvent) override;
    void keyReleaseEvent(QKeyEvent* anEvent) override;
    void focusInEvent(QFocusEvent* anEvent) override;
    void resizeEvent(QResizeEvent* anEvent) override;
    void moveEvent(QMoveEvent* anEvent) override;
    void closeEvent(QCloseEvent* anEvent) override;

private:
    TQtHost& FHost;
};
