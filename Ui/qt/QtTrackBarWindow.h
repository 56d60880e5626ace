#pragma once

#include <QMetaObject>
#include <vector>

#include "Ui/ValueControlView.h"
#include "Ui/qt/QtWindow.h"

class QSlider;
class TTrackBar;
class TQtEventGate;
class TQtInputRouter;

// The window of a track bar: a horizontal QSlider that shows the toolkit's range, steps and
// position. The toolkit owns the position and handles the keys; the user's moves with the
// mouse (or the wheel) go back through SetPosition.
class TQtTrackBarWindow : public TQtWindow, public TValueControlView {
public:
    TQtTrackBarWindow(TQtEventGate& aGate, TQtInputRouter& anInput, TTrackBar& aTrackBar, QWidget* aParent);
    TQtTrackBarWindow(const TQtTrackBarWindow&) = delete;
    TQtTrackBarWindow& operator=(const TQtTrackBarWindow&) = delete;
    ~TQtTrackBarWindow() override;

    void ValueChanged() override;
    void RangeChanged() override;

protected:
    void ApplyStyle() override;

private:
    QSlider& Slider() const;
    // The work of the notices, also done while the window is being made.
    void ShowRange();
    void ShowPosition();
    void UserMoved(int aValue);

    TTrackBar& FTrackBar;
    int FSyncing = 0;
    std::vector<QMetaObject::Connection> FConnections;
};
