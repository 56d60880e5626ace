/*
 * Keeps a position inside a range and mirrors each change to the host's view, when there is one.
 * Line steps, page steps and new ranges all end in SetPosition, which clamps, tells the view,
 * repaints and fires OnChange, but only if the position really changed. ThumbRect turns the same
 * numbers into a rectangle, which Paint draws over the trough.
 */
#include "Ui/ScrollBar.h"

#include <algorithm>

#include "Rtl/Exceptions.h"
#include "Ui/ValueControlView.h"

TScrollBar::TScrollBar(TComponent* anOwner) : TWinControl(anOwner) {
    SetColor(clScrollBar);
    SetBounds(0, 0, 120, 16);
}

TScrollBar::~TScrollBar() {
    // The view reads the control: it goes first.
    DestroyHandle();
}

// Null while there is no handle or the handle is of another kind, so callers test it before use.
TValueControlView* TScrollBar::View() const { return dynamic_cast<TValueControlView*>(Handle()); }

void TScrollBar::SetKind(TScrollBarKind aValue) {
    if (aValue == FKind) return;
    FKind = aValue;
    if (TValueControlView* view = View()) view->RangeChanged();
    Invalidate();
}

void TScrollBar::SetRange(int32_t aMin, int32_t aMax) {
    if (aMin > aMax) throw ERangeError();
    if (aMin == FMin && aMax == FMax) return;
    FMin = aMin;
    FMax = aMax;
    if (TValueControlView* view = View()) view->RangeChanged();
    Invalidate();
    // Comes last, so that the clamp uses the new limits: position 80 under a new range 0..50
    // becomes 50 and fires OnChange, while one still inside changes nothing.
    SetPosition(FPosition);
}

void TScrollBar::SetPosition(int32_t aValue) {
    const int32_t value = std::clamp(aValue, FMin, FMax);
    // Also ends the echo when the view or an OnChange handler sets the same value again.
    if (value == FPosition) return;
    FPosition = value;
    if (TValueControlView* view = View()) view->ValueChanged();
    Invalidate();
    FireEvent(OnChange, this);
}

void TScrollBar::SetLineSize(int32_t aValue) {
    if (aValue < 1) throw ERangeError();
    if (aValue == FLineSize) return;
    FLineSize = aValue;
    // No repaint here: ThumbRect does not use the line size.
    if (TValueControlView* view = View()) view->RangeChanged();
}

void TScrollBar::SetPageSize(int32_t aValue) {
    if (aValue < 1) throw ERangeError();
    if (aValue == FPageSize) return;
    FPageSize = aValue;
    if (TValueControlView* view = View()) view->RangeChanged();
    Invalidate();
}

void TScrollBar::Step(int64_t aDelta) {
    // The sum is made in 64 bits and clamped before narrowing, so a step near the ends of int32_t
    // stops at the limit instead of wrapping.
    SetPosition(static_cast<int32_t>(std::clamp<int64_t>(int64_t{FPosition} + aDelta, FMin, FMax)));
}

void TScrollBar::StepLines(int32_t aLines) { Step(int64_t{aLines} * FLineSize); }

void TScrollBar::StepPages(int32_t aPages) { Step(int64_t{aPages} * FPageSize); }

TRect TScrollBar::ThumbRect() const {
    // This also keeps the division by Max - Min below from dividing by zero.
    if (FMin == FMax) return {};
    const bool horizontal = FKind == TScrollBarKind::sbHorizontal;
    const int length = std::max(0, horizontal ? ClientWidth() : ClientHeight());
    const int across = horizontal ? ClientHeight() : ClientWidth();
    const int64_t whole = int64_t{FMax} - FMin + FPageSize;
    // With a bar of 120 pixels, range 0..100 and page 10, the share is 120 * 10 / 110 = 10, raised
    // to 12; position 50 then starts the thumb at 50 * 108 / 100 = 54. On a bar shorter than the
    // minimum the thumb takes the whole length, so its start never goes negative.
    const int thumb = std::min(length, std::max(ThumbMinimum, static_cast<int>(int64_t{length} * FPageSize / whole)));
    // The thumb's start runs over 0..length - thumb as Position runs over Min..Max.
    const int start = static_cast<int>((int64_t{FPosition} - FMin) * (length - thumb) / (int64_t{FMax} - FMin));
    return horizontal ? TRect{start, 0, start + thumb, across} : TRect{0, start, across, start + thumb};
}

void TScrollBar::Paint() {
    TCanvas& canvas = Canvas();
    canvas.Brush().Color = Color();
    canvas.FillRect(ClientRect());
    TRect thumb = ThumbRect();
    if (thumb.Width() <= 0 || thumb.Height() <= 0) return;
    canvas.Brush().Color = clBtnFace;
    canvas.FillRect(thumb);
    canvas.Frame3D(thumb, clBtnHighlight, clBtnShadow, 1);
}
