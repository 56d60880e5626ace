#pragma once

#include <cstdint>

#include "Ui/WinControl.h"

enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

// A windowed container that paints a background in Color, an outer and an inner bevel with a
// border between them, and its caption centred.
class TCustomPanel : public TWinControl {
public:
    explicit TCustomPanel(TComponent* anOwner);
    TCustomPanel(const TCustomPanel&) = delete;
    TCustomPanel& operator=(const TCustomPanel&) = delete;
    ~TCustomPanel() override;

    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut aValue);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut aValue);
    // Thickness of each bevel, at least 1.
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int aValue);
    // Gap between the outer and the inner bevel, at least 0.
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int aValue);
    // bsSingle adds a one-pixel frame outside the client area.
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle aValue);
    int BorderSize() const override { return FBorderStyle == TBorderStyle::bsSingle ? 1 : 0; }

protected:
    void Paint() override;
    void AdjustClientRect(TRect& aRect) const override;

private:
    void Changed();

    TBevelCut FBevelInner = TBevelCut::bvNone;
    TBevelCut FBevelOuter = TBevelCut::bvRaised;
    int FBevelWidth = 1;
    int FBorderWidth = 0;
    TBorderStyle FBorderStyle = TBorderStyle::bsNone;
};
