#pragma once

#include <string>

#include "Ui/Canvas.h"

// A canvas that passes every call on to another with its own pen, brush, font, options, origin
// and clip, and that can leave out two things on the way: every fill with the brush (for a
// transparent picture), and the outline of a rectangle (for worms without their frame, which is
// the only rectangle a worm draws).
class TPictureCanvas : public TCanvas {
public:
    TPictureCanvas(TCanvas& aTarget, bool aFills, bool aRectangleOutlines)
        : FTarget(aTarget), FFills(aFills), FRectangleOutlines(aRectangleOutlines) {}

    void Rectangle(int X1, int Y1, int X2, int Y2) override;
    void Ellipse(int X1, int Y1, int X2, int Y2) override;
    void FillRect(const TRect& aRect) override;
    void TextOut(int X, int Y, const std::string& aText) override;
    TSize TextExtent(const std::string& aText) override;

protected:
    void DoMoveTo(TPoint aPoint) override;
    void DoLineTo(TPoint aFrom, TPoint aTo) override;
    void DoFrame3D(const TRect& aRect, TColor aTopLeft, TColor aBottomRight, int aWidth) override;

private:
    // Gives the target this canvas's state, less what is left out.
    void PassState(bool anOutline);

    TCanvas& FTarget;
    bool FFills;
    bool FRectangleOutlines;
};
