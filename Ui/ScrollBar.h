#pragma once

#include <cstdint>

#include "Ui/WinControl.h"

class TValueControlView;

enum class TScrollBarKind { sbHorizontal, sbVertical };

// A scroll bar for a view that shows part of something larger: Position runs over Min..Max
// (the first point shown), PageSize is how much of it shows at once (the thumb's share of the
// bar, and the step of a page). Position always lies within Min..Max: a new range moves it in.
// OnChange fires after every change of Position, whether code or the view made it.
//
// It does not take the keyboard focus: the view it scrolls keeps the keys. The host's view
// shows the range, the page and the position, and reports the user's moves (the arrows, the
// trough, the thumb, the wheel over the bar) through SetPosition.
class TScrollBar : public TWinControl {
public:
    explicit TScrollBar(TComponent* anOwner);
    TScrollBar(const TScrollBar&) = delete;
    TScrollBar& operator=(const TScrollBar&) = delete;
    ~TScrollBar() override;

    TScrollBarKind Kind() const { return FKind; }
    void SetKind(TScrollBarKind aValue);

    int32_t Min() const { return FMin; }
    int32_t Max() const { return FMax; }
    // ERangeError when aMin > aMax (nothing changes).
    void SetRange(int32_t aMin, int32_t aMax);

    int32_t Position() const { return FPosition; }
    // Clamped to Min..Max.
    void SetPosition(int32_t aValue);

    // The steps of the arrows and of the trough; at least 1 (ERangeError below).
    int32_t LineSize() const { return FLineSize; }
    void SetLineSize(int32_t aValue);
    int32_t PageSize() const { return FPageSize; }
    void SetPageSize(int32_t aValue);

    // Position moved by aLines line steps or aPages pages (negative: towards Min), kept within
    // the range.
    void StepLines(int32_t aLines);
    void StepPages(int32_t aPages);

    // Where the thumb lies in the client area: along the bar, its share of it is PageSize of
    // the whole (Max - Min + PageSize), at least ThumbMinimum; across, the bar's thickness.
    // Empty when there is nothing to scroll (Min == Max).
    TRect ThumbRect() const;
    static constexpr int ThumbMinimum = 12;

    TNotifyEvent OnChange;

protected:
    // The trough and the thumb.
    void Paint() override;

private:
    TValueControlView* View() const;
    void Step(int64_t aDelta);

    TScrollBarKind FKind = TScrollBarKind::sbHorizontal;
    int32_t FMin = 0;
    int32_t FMax = 100;
    int32_t FPosition = 0;
    int32_t FLineSize = 1;
    int32_t FPageSize = 10;
};
