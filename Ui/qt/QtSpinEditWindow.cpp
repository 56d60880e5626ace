#include "Ui/qt/QtSpinEditWindow.h"

#include <QApplication>
#include <QSpinBox>

#include "Ui/SpinEdit.h"
#include "Ui/qt/QtConversions.h"
#include "Ui/qt/QtEventGate.h"
#include "Ui/qt/QtCountGuard.h"
#include "Ui/qt/QtWindowWidget.h"

TQtSpinEditWindow::TQtSpinEditWindow(TQtEventGate& aGate, TQtInputRouter& anInput, TSpinEdit& aSpinEdit, QWidget* aParent)
    : TQtWindow(aGate, aSpinEdit, std::make_unique<TQtWindowWidget<QSpinBox>>(aGate, anInput, aParent)), FSpinEdit(aSpinEdit) {
    QSpinBox& box = Box();
    // A number is reported once it is settled on, not at every digit typed on the way to it.
    box.setKeyboardTracking(false);
    box.setFocusPolicy(Qt::StrongFocus);
    FConnections.push_back(
        QObject::connect(&box, &QSpinBox::valueChanged, &box, [this](int aValue) { UserChanged(aValue); }));
    ShowStyle();
    // The range goes first because QSpinBox forces a value into its range, at first 0 to 99: a
    // value of 150 set earlier would become 99.
    ShowRange();
    ShowValue();
}

TQtSpinEditWindow::~TQtSpinEditWindow() {
    // The base destructor may leave the widget alive until its current event is over, and the slot
    // holds this window.
    for (const QMetaObject::Connection& connection : FConnections) QObject::disconnect(connection);
}

QSpinBox& TQtSpinEditWindow::Box() const { return static_cast<QSpinBox&>(*Widget()); }

void TQtSpinEditWindow::ApplyStyle() {
    ShowStyle();
    TQtWindow::ApplyStyle();
}

void TQtSpinEditWindow::ShowStyle() {
    QSpinBox& box = Box();
    // Starts from the application's palette, not the box's current one, so that colours set
    // earlier do not carry over.
    const QPalette standard = QApplication::palette(&box);
    QPalette palette = standard;
    palette.setColor(QPalette::Base, ToQColor(FSpinEdit.Color(), standard));
    palette.setColor(QPalette::Text, ToQColor(FSpinEdit.Font().Color, standard));
    box.setPalette(palette);
    box.setFont(ToQFont(FSpinEdit.Font()));
}

void TQtSpinEditWindow::ValueChanged() { ShowValue(); }

void TQtSpinEditWindow::RangeChanged() { ShowRange(); }

// The box reports the number it reads from its text (valueChanged) when it differs.
void TQtSpinEditWindow::SettleTyping() { Box().interpretText(); }

void TQtSpinEditWindow::ShowRange() {
    const TQtCountGuard syncing(FSyncing);
    QSpinBox& box = Box();
    // A narrower range can change the box's value and emit valueChanged; UserChanged ignores that
    // while FSyncing is above 0.
    box.setRange(FSpinEdit.MinValue(), FSpinEdit.MaxValue());
    box.setSingleStep(FSpinEdit.Increment());
}

void TQtSpinEditWindow::ShowValue() {
    const TQtCountGuard syncing(FSyncing);
    Box().setValue(FSpinEdit.Value());
}

void TQtSpinEditWindow::UserChanged(int aValue) {
    if (FSyncing > 0) return;
    TSpinEdit& spinEdit = FSpinEdit;
    // May destroy this window (an OnChange handler that frees the form): nothing after it.
    Gate().Guarded([&spinEdit, aValue] { spinEdit.SetValue(aValue); });
}
