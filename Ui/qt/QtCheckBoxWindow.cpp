/*
 * Keeps a QCheckBox in step with a toolkit check box in both directions. Caption, font and state
 * go out to Qt from FCheckBox, while Qt's toggled signal comes back through UserToggled into
 * SetChecked. FSyncing marks the outgoing state changes.
 */
#include "Ui/qt/QtCheckBoxWindow.h"

#include <QCheckBox>

#include "Ui/CheckBox.h"
#include "Ui/qt/QtConversions.h"
#include "Ui/qt/QtEventGate.h"
#include "Ui/qt/QtCountGuard.h"
#include "Ui/qt/QtWindowWidget.h"

TQtCheckBoxWindow::TQtCheckBoxWindow(TQtEventGate& aGate, TQtInputRouter& anInput, TCheckBox& aCheckBox, QWidget* aParent)
    : TQtWindow(aGate, aCheckBox, std::make_unique<TQtWindowWidget<QCheckBox>>(aGate, anInput, aParent)), FCheckBox(aCheckBox) {
    QCheckBox& box = Box();
    box.setFocusPolicy(Qt::StrongFocus);
    box.setText(ToQString(FCheckBox.Caption()));
    box.setFont(ToQFont(FCheckBox.Font()));
    ShowState();
    FConnections.push_back(QObject::connect(&box, &QCheckBox::toggled, &box, [this](bool aChecked) { UserToggled(aChecked); }));
}

TQtCheckBoxWindow::~TQtCheckBoxWindow() {
    // The connections have the box as their context, not this window, so they would not end with
    // this object, whose address the lambda holds.
    for (const QMetaObject::Connection& connection : FConnections) QObject::disconnect(connection);
}

QCheckBox& TQtCheckBoxWindow::Box() const { return static_cast<QCheckBox&>(*Widget()); }

void TQtCheckBoxWindow::ApplyStyle() {
    Box().setFont(ToQFont(FCheckBox.Font()));
    TQtWindow::ApplyStyle();
}

void TQtCheckBoxWindow::TextChanged() { Box().setText(ToQString(FCheckBox.Caption())); }

void TQtCheckBoxWindow::ValueChanged() { ShowState(); }

void TQtCheckBoxWindow::ShowState() {
    // setChecked emits toggled before it returns; the guard makes UserToggled ignore that echo.
    const TQtCountGuard syncing(FSyncing);
    Box().setChecked(FCheckBox.Checked());
}

void TQtCheckBoxWindow::UserToggled(bool aChecked) {
    if (FSyncing > 0) return;
    TCheckBox& checkBox = FCheckBox;
    // May destroy this window (an OnClick handler that frees the form): nothing after it.
    Gate().Guarded([&checkBox, aChecked] { checkBox.SetChecked(aChecked); });
}
