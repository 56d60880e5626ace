/*
 * Keeps a horizontal QSlider and its TTrackBar in step. RangeChanged and ValueChanged copy the
 * control's state to the slider, and UserMoved takes the slider's moves back to the control
 * through the gate, unless FSyncing shows that this window caused them.
 */
#include "Ui/qt/QtTrackBarWindow.h"

#include <QSlider>

#include "Ui/TrackBar.h"
#include "Ui/qt/QtConversions.h"
#include "Ui/qt/QtEventGate.h"
#include "Ui/qt/QtCountGuard.h"
#include "Ui/qt/QtWindowWidget.h"

TQtTrackBarWindow::TQtTrackBarWindow(TQtEventGate& aGate, TQtInputRouter& anInput, TTrackBar& aTrackBar, QWidget* aParent)
    : TQtWindow(aGate, aTrackBar, std::make_unique<TQtWindowWidget<QSlider>>(aGate, anInput, aParent)), FTrackBar(aTrackBar) {
    QSlider& slider = Slider();
    slider.setOrientation(Qt::Horizontal);
    slider.setFocusPolicy(Qt::StrongFocus);
    FConnections.push_back(QObject::connect(&slider, &QSlider::valueChanged, &slider, [this](int aValue) { UserMoved(aValue); }));
    // Range before position: QSlider limits a value to its range, at first 0 to 99, so a position
    // of 500 set earlier would be cut to 99.
    ShowRange();
    ShowPosition();
    slider.setFont(ToQFont(FTrackBar.Font()));
}

TQtTrackBarWindow::~TQtTrackBarWindow() {
    // The slot holds this window, and the slider can outlive it when the base destructor only
    // schedules its deletion.
    for (const QMetaObject::Connection& connection : FConnections) QObject::disconnect(connection);
}

QSlider& TQtTrackBarWindow::Slider() const { return static_cast<QSlider&>(*Widget()); }

void TQtTrackBarWindow::ApplyStyle() {
    Slider().setFont(ToQFont(FTrackBar.Font()));
    TQtWindow::ApplyStyle();
}

void TQtTrackBarWindow::ValueChanged() { ShowPosition(); }

void TQtTrackBarWindow::RangeChanged() { ShowRange(); }

void TQtTrackBarWindow::ShowRange() {
    const TQtCountGuard syncing(FSyncing);
    QSlider& slider = Slider();
    // May push the slider's value into the new range and so emit valueChanged, which must not
    // reach the control as a user's move.
    slider.setRange(FTrackBar.Min(), FTrackBar.Max());
    slider.setSingleStep(FTrackBar.LineSize());
    slider.setPageStep(FTrackBar.PageSize());
}

void TQtTrackBarWindow::ShowPosition() {
    const TQtCountGuard syncing(FSyncing);
    Slider().setValue(FTrackBar.Position());
}

void TQtTrackBarWindow::UserMoved(int aValue) {
    if (FSyncing > 0) return;
    TTrackBar& trackBar = FTrackBar;
    // May destroy this window (an OnChange handler that frees the form): nothing after it.
    Gate().Guarded([&trackBar, aValue] { trackBar.SetPosition(aValue); });
}
