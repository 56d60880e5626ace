/*
 * Draws a panel from the outside in: background, frame, outer bevel, border gap, inner bevel,
 * caption. AdjustClientRect reserves the same bevel and gap widths for the children, so it and
 * Paint must change together. Setters that see a new value store it and end in Changed.
 */
#include "Ui/CustomPanel.h"

#include "Rtl/Exceptions.h"

namespace {

// The top-left and bottom-right colours of a bevel; bvSpace and bvNone draw none.
bool BevelColors(TBevelCut aCut, TColor& aTopLeft, TColor& aBottomRight) {
    switch (aCut) {
        case TBevelCut::bvRaised:
            aTopLeft = clBtnHighlight;
            aBottomRight = clBtnShadow;
            return true;
        case TBevelCut::bvLowered:
            aTopLeft = clBtnShadow;
            aBottomRight = clBtnHighlight;
            return true;
        case TBevelCut::bvNone:
        case TBevelCut::bvSpace:
            break;
    }
    return false;
}

}  // namespace

TCustomPanel::TCustomPanel(TComponent* anOwner) : TWinControl(anOwner) {
    SetColor(clBtnFace);
    SetBounds(0, 0, 185, 41);
}

// The handle goes while this is still a TCustomPanel; after this body, virtual calls no longer
// reach its overrides.
TCustomPanel::~TCustomPanel() { DestroyHandle(); }

void TCustomPanel::SetBevelInner(TBevelCut aValue) {
    if (aValue == FBevelInner) return;
    FBevelInner = aValue;
    Changed();
}

void TCustomPanel::SetBevelOuter(TBevelCut aValue) {
    if (aValue == FBevelOuter) return;
    FBevelOuter = aValue;
    Changed();
}

void TCustomPanel::SetBevelWidth(int aValue) {
    if (aValue < 1) throw ERangeError();
    if (aValue == FBevelWidth) return;
    FBevelWidth = aValue;
    Changed();
}

void TCustomPanel::SetBorderWidth(int aValue) {
    if (aValue < 0) throw ERangeError();
    if (aValue == FBorderWidth) return;
    FBorderWidth = aValue;
    Changed();
}

void TCustomPanel::SetBorderStyle(TBorderStyle aValue) {
    if (aValue == FBorderStyle) return;
    FBorderStyle = aValue;
    NotifyStyleChanged();
    Changed();
}

void TCustomPanel::Changed() {
    Invalidate();
    // Bevels and border set the inset of the client rectangle, so aligned children have to be
    // placed again.
    Realign();
}

void TCustomPanel::AdjustClientRect(TRect& aRect) const {
    // The frame is left out, as BorderSize reports it. With two bevels of width 2 and a border of
    // 3, each side loses 7; bvSpace counts like a drawn bevel.
    int inset = FBorderWidth;
    if (FBevelOuter != TBevelCut::bvNone) inset += FBevelWidth;
    if (FBevelInner != TBevelCut::bvNone) inset += FBevelWidth;
    aRect = aRect.Inflate(-inset, -inset);
}

void TCustomPanel::Paint() {
    TCanvas& canvas = Canvas();
    TRect rect{0, 0, Width(), Height()};
    canvas.Brush().Color = Color();
    canvas.FillRect(rect);
    if (FBorderStyle == TBorderStyle::bsSingle) canvas.Frame3D(rect, clWindowFrame, clWindowFrame, 1);

    TColor topLeft = clNone;
    TColor bottomRight = clNone;
    // Each ring must leave rect at its inner edge for the next. The bvSpace branch draws nothing
    // and shrinks rect itself, while bvNone takes no room.
    if (BevelColors(FBevelOuter, topLeft, bottomRight))
        canvas.Frame3D(rect, topLeft, bottomRight, FBevelWidth);
    else if (FBevelOuter == TBevelCut::bvSpace)
        rect = rect.Inflate(-FBevelWidth, -FBevelWidth);
    rect = rect.Inflate(-FBorderWidth, -FBorderWidth);
    if (BevelColors(FBevelInner, topLeft, bottomRight))
        canvas.Frame3D(rect, topLeft, bottomRight, FBevelWidth);
    else if (FBevelInner == TBevelCut::bvSpace)
        rect = rect.Inflate(-FBevelWidth, -FBevelWidth);

    if (Caption().empty()) return;
    canvas.Brush().Style = TBrushStyle::bsClear;
    const TSize extent = canvas.TextExtent(Caption());
    // A caption wider than rect sticks out equally on both sides: 120 pixels in 100 start 10 to
    // the left.
    canvas.TextOut(rect.Left + (rect.Width() - extent.Width) / 2, rect.Top + (rect.Height() - extent.Height) / 2,
                   Caption());
}
