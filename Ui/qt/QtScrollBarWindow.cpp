/*
 * Keeps a QScrollBar and the toolkit's scroll bar in step, both ways. The notices copy the
 * toolkit's numbers into the widget, and the widget's valueChanged signal takes the user's move
 * back through the gate to SetPosition. FSyncing is above zero during each copy, so UserMoved
 * drops the signal that the copy itself sets off.
 */
#include "Ui/qt/QtScrollBarWindow.h"

#include <QScrollBar>

#include "Ui/ScrollBar.h"
#include "Ui/qt/QtCountGuard.h"
#include "Ui/qt/QtEventGate.h"
#include "Ui/qt/QtWindowWidget.h"

TQtScrollBarWindow::TQtScrollBarWindow(TQtEventGate& aGate, TQtInputRouter& anInput, TScrollBar& aScrollBar, QWidget* aParent)
    : TQtWindow(aGate, aScrollBar, std::make_unique<TQtWindowWidget<QScrollBar>>(aGate, anInput, aParent)),
      FScrollBar(aScrollBar) {
    QScrollBar& bar = Bar();
    bar.setFocusPolicy(Qt::NoFocus);
    FConnections.push_back(QObject::connect(&bar, &QScrollBar::valueChanged, &bar, [this](int aValue) { UserMoved(aValue); }));
    // The range goes in before the position, since QScrollBar clamps a value to the range it has:
    // under Qt's default of 0 to 99 a position of 150 would show as 99.
    ShowRange();
    ShowPosition();
}

TQtScrollBarWindow::~TQtScrollBarWindow() {
    for (const QMetaObject::Connection& connection : FConnections) QObject::disconnect(connection);
}

QScrollBar& TQtScrollBarWindow::Bar() const { return static_cast<QScrollBar&>(*Widget()); }

void TQtScrollBarWindow::ValueChanged() { ShowPosition(); }

void TQtScrollBarWindow::RangeChanged() { ShowRange(); }

void TQtScrollBarWindow::ShowRange() {
    const TQtCountGuard syncing(FSyncing);
    QScrollBar& bar = Bar();
    bar.setOrientation(FScrollBar.Kind() == TScrollBarKind::sbHorizontal ? Qt::Horizontal : Qt::Vertical);
    // A narrower range can make Qt move the value and signal it; the guard above keeps that from
    // reaching SetPosition.
    bar.setRange(FScrollBar.Min(), FScrollBar.Max());
    bar.setSingleStep(FScrollBar.LineSize());
    bar.setPageStep(FScrollBar.PageSize());
}

void TQtScrollBarWindow::ShowPosition() {
    const TQtCountGuard syncing(FSyncing);
    Bar().setValue(FScrollBar.Position());
}

void TQtScrollBarWindow::UserMoved(int aValue) {
    if (FSyncing > 0) return;
    TScrollBar& scrollBar = FScrollBar;
    // May destroy this window (an OnChange handler that frees the form): nothing after it.
    Gate().Guarded([&scrollBar, aValue] { scrollBar.SetPosition(aValue); });
}
