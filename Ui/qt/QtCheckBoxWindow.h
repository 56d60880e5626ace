#pragma once

#include <QMetaObject>
#include <vector>

#include "Ui/ValueControlView.h"
#include "Ui/qt/QtWindow.h"

class QCheckBox;
class TCheckBox;
class TQtEventGate;
class TQtInputRouter;

// The window of a check box: a QCheckBox that shows the toolkit's caption and state. The
// toolkit owns the state and handles the Space key; a click goes back through SetChecked.
class TQtCheckBoxWindow : public TQtWindow, public TValueControlView {
public:
    TQtCheckBoxWindow(TQtEventGate& aGate, TQtInputRouter& anInput, TCheckBox& aCheckBox, QWidget* aParent);
    TQtCheckBoxWindow(const TQtCheckBoxWindow&) = delete;
    TQtCheckBoxWindow& operator=(const TQtCheckBoxWindow&) = delete;
    ~TQtCheckBoxWindow() override;

    void TextChanged() override;
    void ValueChanged() override;
    void RangeChanged() override {}

protected:
    void ApplyStyle() override;

private:
    QCheckBox& Box() const;
    void ShowState();
    void UserToggled(bool aChecked);

    TCheckBox& FCheckBox;
    int FSyncing = 0;
    std::vector<QMetaObject::Connection> FConnections;
};
