#pragma once

#include <cstdint>

#include "Ui/WinControl.h"

class TValueControlView;

// A horizontal slider over the whole numbers Min..Max with its thumb at Position. Position
// always lies within Min..Max: a new range moves it in. OnChange fires after every change of
// Position, whether code, a key or the view made it.
//
// Keys: Right and Up move LineSize towards Max, Left and Down towards Min; Page Up and Page
// Down move PageSize; Home and End go to Min and Max. A key it uses is set to 0. The host's
// view shows the range and the position and reports the user's moves through SetPosition.
class TTrackBar : public TWinControl {
public:
    explicit TTrackBar(TComponent* anOwner);
    TTrackBar(const TTrackBar&) = delete;
    TTrackBar& operator=(const TTrackBar&) = delete;
    ~TTrackBar() override;

    int32_t Min() const { return FMin; }
    // Raises Max to aValue when it lies below.
    void SetMin(int32_t aValue);
    int32_t Max() const { return FMax; }
    // Lowers Min to aValue when it lies above.
    void SetMax(int32_t aValue);
    // Both at once; ERangeError when aMin > aMax (nothing changes).
    void SetRange(int32_t aMin, int32_t aMax);

    int32_t Position() const { return FPosition; }
    // Clamped to Min..Max.
    void SetPosition(int32_t aValue);

    // The steps of the keys; at least 1 (ERangeError below).
    int32_t LineSize() const { return FLineSize; }
    void SetLineSize(int32_t aValue);
    int32_t PageSize() const { return FPageSize; }
    void SetPageSize(int32_t aValue);

    TNotifyEvent OnChange;

    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    // The arrows, Home, End, Page Up, Page Down (and Space) stay with the slider.
    bool KeepsKey(uint16_t aKey, TShiftState aShift) const override;

protected:
    // The groove across the middle and the thumb at Position.
    void Paint() override;

private:
    TValueControlView* View() const;
    void RangeChanged(int32_t aMin, int32_t aMax);
    // Position moved by aDelta, kept within the range without overflow.
    void Step(int64_t aDelta);

    int32_t FMin = 0;
    int32_t FMax = 10;
    int32_t FPosition = 0;
    int32_t FLineSize = 1;
    int32_t FPageSize = 2;
};
