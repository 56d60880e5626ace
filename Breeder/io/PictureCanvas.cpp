/*
 * A call that is passed on first copies this canvas's state to the target and then alters only
 * that copy, to drop a fill or an outline or to set a step's colour, so what the painter set here
 * stays untouched. Each rectangle moves on to the next figure, and the lines, ellipses and fills
 * after it take that figure's step colours.
 */
#include "Breeder/io/PictureCanvas.h"

#include <algorithm>
#include <utility>

#include "Worms/Worm.h"
#include "Worms/WormLook.h"
#include "Worms/core/Gene.h"

TPictureCanvas::TPictureCanvas(TCanvas& aTarget, bool aFills, bool aRectangleOutlines)
    : FTarget(aTarget), FFills(aFills), FRectangleOutlines(aRectangleOutlines) {
    SetOrigin(aTarget.Origin());
    SetDeviceClip(aTarget.DeviceClip());
    SetOptions(aTarget.Options());
}

// Set this before painting: the figure index goes back to -1, so that the first rectangle makes it
// 0, the first entry of aFigures.
void TPictureCanvas::ColourFigures(TWormColouring aColouring, std::vector<TFigure> aFigures) {
    FColouring = aColouring;
    FFigures = std::move(aFigures);
    FFigure = -1;
    FStep = 0;
}

// The step is counted only when a colour is given: the first call after a rectangle asks for step
// 0, the next for step 1.
std::optional<TColor> TPictureCanvas::NextStepColour() {
    if (FColouring == TWormColouring::Line || FFigure < 0 || FFigure >= static_cast<int32_t>(FFigures.size()))
        return std::nullopt;
    const TFigure& figure = FFigures[static_cast<size_t>(FFigure)];
    return FigureColour(FColouring, FStep++, figure.Steps, figure.Pen, figure.Gene);
}

// Callers set a step's colour after this, as the copied pen and brush would overwrite it; the copy
// also clears the colour left by the step before.
void TPictureCanvas::PassState(bool anOutline) {
    FTarget.Pen() = Pen();
    if (!anOutline) FTarget.Pen().Style = TPenStyle::psClear;
    FTarget.Brush() = Brush();
    if (!FFills) FTarget.Brush().Style = TBrushStyle::bsClear;
    FTarget.Font() = Font();
    FTarget.SetOptions(Options());
    FTarget.SetOrigin(Origin());
    FTarget.SetDeviceClip(DeviceClip());
}

void TPictureCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
    // Counted before the early return, since a frame that is not painted still starts a figure;
    // otherwise the worms' colours would shift.
    ++FFigure;
    FStep = 0;
    if (!FFills && !FRectangleOutlines) return;
    PassState(FRectangleOutlines);
    FTarget.Rectangle(X1, Y1, X2, Y2);
}

void TPictureCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
    PassState(true);
    if (const auto colour = NextStepColour()) FTarget.Pen().Color = *colour;
    FTarget.Ellipse(X1, Y1, X2, Y2);
}

void TPictureCanvas::FillRect(const TRect& aRect) {
    if (!FFills) return;
    PassState(true);
    if (const auto colour = NextStepColour()) FTarget.Brush().Color = *colour;
    FTarget.FillRect(aRect);
}

void TPictureCanvas::TextOut(int X, int Y, const std::string& aText) {
    PassState(true);
    FTarget.TextOut(X, Y, aText);
}

TSize TPictureCanvas::TextExtent(const std::string& aText) {
    PassState(true);
    return FTarget.TextExtent(aText);
}

void TPictureCanvas::DoMoveTo(TPoint aPoint) {
    PassState(true);
    FTarget.MoveTo(aPoint.X, aPoint.Y);
}

void TPictureCanvas::DoLineTo(TPoint aFrom, TPoint aTo) {
    PassState(true);
    if (const auto colour = NextStepColour()) FTarget.Pen().Color = *colour;
    // Moves only when the target's pen is elsewhere, so joined lines run on without a break.
    if (FTarget.PenPos() != aFrom) FTarget.MoveTo(aFrom.X, aFrom.Y);
    FTarget.LineTo(aTo.X, aTo.Y);
}

void TPictureCanvas::DoFrame3D(const TRect& aRect, TColor aTopLeft, TColor aBottomRight, int aWidth) {
    PassState(true);
    TRect rect = aRect;
    FTarget.Frame3D(rect, aTopLeft, aBottomRight, aWidth);
}

// For a size of 5 this gives 5 lines or 4 circles; a size of 0 gives 0 steps, not -1.
TPictureCanvas::TFigure WormFigure(const TWorm& aWorm, TColor aPen) {
    const int32_t size = std::max(aWorm.Size(), 0);
    return {aWorm.DrawLines() ? size : std::max(size - 1, 0), aPen, GeneColour(*aWorm.Gene())};
}

TPictureCanvas::TFigure GeneFigure(const TGene& aGene, const TWormLook& aLook) {
    return {std::max(aGene.Size(), 0), aLook.PenColor, GeneColour(aGene)};
}
