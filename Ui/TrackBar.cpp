/*
 * Moves a thumb over a whole-number range and tells the host's view and OnChange when it moved.
 * Keys, new ranges and direct calls all end in SetPosition, the one place that clamps, stores and
 * announces a position. View() gives null while there is no window, so the setters work without
 * one and just skip the notice.
 */
#include "Ui/TrackBar.h"

#include <algorithm>

#include "Rtl/Exceptions.h"
#include "Ui/Keys.h"
#include "Ui/ValueControlView.h"
#include "Ui/KeyKinds.h"

namespace {

// The thumb's size across and along the groove, and the groove's thickness.
constexpr int ThumbWidth = 10;
constexpr int ThumbHeight = 18;
constexpr int GrooveHeight = 4;

}  // namespace

TTrackBar::TTrackBar(TComponent* anOwner) : TWinControl(anOwner) {
    SetColor(clBtnFace);
    SetBounds(0, 0, 150, 25);
}

TTrackBar::~TTrackBar() {
    // The view reads the control: it goes first.
    DestroyHandle();
}

TValueControlView* TTrackBar::View() const { return dynamic_cast<TValueControlView*>(Handle()); }

void TTrackBar::SetMin(int32_t aValue) { RangeChanged(aValue, std::max(aValue, FMax)); }

void TTrackBar::SetMax(int32_t aValue) { RangeChanged(std::min(aValue, FMin), aValue); }

void TTrackBar::SetRange(int32_t aMin, int32_t aMax) {
    if (aMin > aMax) throw ERangeError();
    RangeChanged(aMin, aMax);
}

void TTrackBar::RangeChanged(int32_t aMin, int32_t aMax) {
    if (aMin == FMin && aMax == FMax) return;
    FMin = aMin;
    FMax = aMax;
    // FPosition may lie outside the new range until SetPosition below, so the view hears of the
    // range first and of the moved value after it. With 0..10 at 8, SetMax(5) stores 0..5, then
    // SetPosition(8) clamps to 5 and fires OnChange once.
    if (TValueControlView* view = View()) view->RangeChanged();
    Invalidate();
    SetPosition(FPosition);
}

void TTrackBar::SetPosition(int32_t aValue) {
    const int32_t value = std::clamp(aValue, FMin, FMax);
    // Stops the round trip when the view or a handler sets the same position again. The new value
    // is stored before either is called, so both read it.
    if (value == FPosition) return;
    FPosition = value;
    if (TValueControlView* view = View()) view->ValueChanged();
    Invalidate();
    FireEvent(OnChange, this);
}

void TTrackBar::SetLineSize(int32_t aValue) {
    if (aValue < 1) throw ERangeError();
    if (aValue == FLineSize) return;
    FLineSize = aValue;
    if (TValueControlView* view = View()) view->RangeChanged();
}

void TTrackBar::SetPageSize(int32_t aValue) {
    if (aValue < 1) throw ERangeError();
    if (aValue == FPageSize) return;
    FPageSize = aValue;
    if (TValueControlView* view = View()) view->RangeChanged();
}

void TTrackBar::Step(int64_t aDelta) {
    SetPosition(static_cast<int32_t>(std::clamp<int64_t>(int64_t{FPosition} + aDelta, FMin, FMax)));
}

void TTrackBar::KeyDown(uint16_t& Key, TShiftState Shift) {
    TWinControl::KeyDown(Key, Shift);
    switch (Key) {
        case vkRight:
        case vkUp: Step(FLineSize); break;
        case vkLeft:
        case vkDown: Step(-int64_t{FLineSize}); break;
        case vkPrior: Step(FPageSize); break;
        case vkNext: Step(-int64_t{FPageSize}); break;
        case vkHome: SetPosition(FMin); break;
        case vkEnd: SetPosition(FMax); break;
        default: return;
    }
    // Also reached when the thumb already stood at the end and nothing moved.
    Key = 0;
}

void TTrackBar::Paint() {
    TCanvas& canvas = Canvas();
    canvas.Brush().Color = Color();
    canvas.FillRect(ClientRect());
    const int width = ClientWidth();
    const int middle = ClientHeight() / 2;
    TRect groove{ThumbWidth / 2, middle - GrooveHeight / 2, width - ThumbWidth / 2, middle + GrooveHeight / 2};
    canvas.Frame3D(groove, clBtnShadow, clBtnHighlight, 1);
    // The thumb's left edge runs over 0..width - ThumbWidth as Position runs over Min..Max.
    const int64_t span = int64_t{FMax} - FMin;
    const int64_t travel = std::max(width - ThumbWidth, 0);
    // In a client width of 150 travel is 140, so position 3 of 0..10 gives 3 * 140 / 10 = 42. A
    // range of one value would divide by zero and puts the thumb at 0.
    const int left = span > 0 ? static_cast<int>((int64_t{FPosition} - FMin) * travel / span) : 0;
    canvas.Brush().Color = clBtnFace;
    canvas.Pen().Color = clBtnShadow;
    canvas.Rectangle(left, middle - ThumbHeight / 2, left + ThumbWidth, middle + ThumbHeight / 2);
}

bool TTrackBar::KeepsKey(uint16_t aKey, TShiftState aShift) const { return IsValueKey(aKey, aShift); }
