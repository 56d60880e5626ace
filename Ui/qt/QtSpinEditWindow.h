#pragma once

#include <QMetaObject>
#include <vector>

#include "Ui/ValueControlView.h"
#include "Ui/qt/QtWindow.h"

class QSpinBox;
class TSpinEdit;
class TQtEventGate;
class TQtInputRouter;

// The window of a spin edit: a QSpinBox that shows the toolkit's range, increment and value.
// The toolkit owns the value and handles the stepping keys; the box edits the typed text and
// reports the number once the user settles on it (Enter, leaving the box, the buttons, the
// wheel) through SetValue.
class TQtSpinEditWindow : public TQtWindow, public TValueControlView {
public:
    TQtSpinEditWindow(TQtEventGate& aGate, TQtInputRouter& anInput, TSpinEdit& aSpinEdit, QWidget* aParent);
    TQtSpinEditWindow(const TQtSpinEditWindow&) = delete;
    TQtSpinEditWindow& operator=(const TQtSpinEditWindow&) = delete;
    ~TQtSpinEditWindow() override;

    void ValueChanged() override;
    void RangeChanged() override;
    void SettleTyping() override;

protected:
    void ApplyStyle() override;

private:
    QSpinBox& Box() const;
    // The work of the notices, also done while the window is being made.
    void ShowStyle();
    void ShowRange();
    void ShowValue();
    void UserChanged(int aValue);

    TSpinEdit& FSpinEdit;
    int FSyncing = 0;
    std::vector<QMetaObject::Connection> FConnections;
};
