#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Breeder/ui/WormColouring.h"
#include "Ui/Canvas.h"

// A canvas that passes every call on to another with its own pen, brush, font, options, origin
// and clip, and that can leave out two things on the way: every fill with the brush (for a
// transparent picture), and the outline of a rectangle (for worms without their frame, which is
// the only rectangle a worm draws). It can also colour the worms' figures: a worm paints its
// frame (a rectangle) and then its figure, one line or circle a step (a stored gene's picture:
// one line or one filled dot a step).
class TGene;
class TWorm;
struct TWormLook;

class TPictureCanvas : public TCanvas {
public:
    // Starts at aTarget's origin, clip and options, so that a picture can be painted into a part
    // of another.
    TPictureCanvas(TCanvas& aTarget, bool aFills, bool aRectangleOutlines);

    // A worm's figure as it is painted: its steps (lines or circles), its pen, its gene's colour.
    struct TFigure {
        int32_t Steps = 0;
        TColor Pen = clBlack;
        TColor Gene = clBlack;
    };
    // The figures painted after each rectangle, in order, coloured as aColouring says (Line
    // leaves every pen as it is): the pen of their lines and circles, the brush of their filled
    // dots. What is painted after the last figure keeps its pen and brush.
    void ColourFigures(TWormColouring aColouring, std::vector<TFigure> aFigures);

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

    // The colour of the next figure step, counting it; none outside a coloured figure.
    std::optional<TColor> NextStepColour();

    TCanvas& FTarget;
    bool FFills;
    bool FRectangleOutlines;
    TWormColouring FColouring = TWormColouring::Line;
    std::vector<TFigure> FFigures;
    // The figure painted now (-1 before the first rectangle) and its steps painted so far.
    int32_t FFigure = -1;
    int32_t FStep = 0;
};

// The figure of aWorm as its paint draws it (a line a step, or a circle at every point between
// the ends) in aPen, and that of a stored gene's picture (PaintGeneFigure: a line or a dot a step).
TPictureCanvas::TFigure WormFigure(const TWorm& aWorm, TColor aPen);
TPictureCanvas::TFigure GeneFigure(const TGene& aGene, const TWormLook& aLook);
