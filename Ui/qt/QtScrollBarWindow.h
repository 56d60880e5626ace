#pragma once

#include <QMetaObject>
#include <vector>

#include "Ui/ValueControlView.h"
#include "Ui/qt/QtWindow.h"

class QScrollBar;
class TScrollBar;
class TQtEventGate;
class TQtInputRouter;

// The window of a scroll bar: a QScrollBar that shows the toolkit's kind, range, steps, page
// and position. It takes no keyboard focus. The toolkit owns the position; the user's moves with
// the mouse (the arrows, the trough, the thumb, the wheel) go back through SetPosition.
class TQtScrollBarWindow : public TQtWindow, public TValueControlView {
public:
    TQtScrollBarWindow(TQtEventGate& aGate, TQtInputRouter& anInput, TScrollBar& aScrollBar, QWidget* aParent);
    TQtScrollBarWindow(const TQtScrollBarWindow&) = delete;
    TQtScrollBarWindow& operator=(const TQtScrollBarWindow&) = delete;
    ~TQtScrollBarWindow() override;

    void ValueChanged() override;
    void RangeChanged() override;

private:
    QScrollBar& Bar() const;
    // The work of the notices, also done while the window is being made.
    void ShowRange();
    void ShowPosition();
    void UserMoved(int aValue);

    TScrollBar& FScrollBar;
    int FSyncing = 0;
    std::vector<QMetaObject::Connection> FConnections;
};
