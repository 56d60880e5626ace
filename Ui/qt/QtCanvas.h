#pragma once

#include <QColor>
#include <QImage>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <optional>
#include <vector>

#include "Ui/Canvas.h"
#include "Ui/PixelRules.h"
#include "Ui/qt/QtPixelTarget.h"

// A canvas that draws with a QPainter. Aliased (the default), it follows the pixel rules of
// Ui/PixelRules.h, the pen widened by the pen scale. Its own parts: psDash and psDot on a 1-pixel pen are Qt's dash and dot
// patterns, whose pixels are Qt's; text is Qt's in the font's face, size and colour; colours
// are 0x00BBGGRR as they are, system colours from the palette given (QtConversions.h).
//
// Antialiased (TCanvasOptions), the pen draws smooth shapes in the painter's own coordinates,
// so that a painter on a high-density screen draws them in device pixels: a line runs through
// the centres of its end pixels, as wide as the scaled pen, with round ends and joins (a line
// one device pixel wide is Qt's thin line, which reaches its end pixels whole), and a run of
// LineTo calls that go on from each other is drawn as one polyline; an ellipse's outline lies
// inside its box, as wide as the scaled pen. A rectangle keeps the rules above, its frame
// as wide as the scaled pen, which may then be a fraction of a pixel. Fills, frames and text
// are drawn alike either way. Through a vector device (an SVG generator) the shapes arrive as
// polylines, ellipses and rectangles.
//
// Small ellipses (the worm's circles) are drawn from a stamp of their pixels made once per
// size, pen and brush, with the very pixels of those rules; where the painter draws on a
// 32-bit image (TQtPixelTarget), the stamp's pixels are written into it straight.
//
// The painter's clip follows the canvas's device clip. Pen and brush colours are converted once
// per change, so that a run of calls in the same colours costs no conversion or allocation.
// While the canvas lives, the painter is its own: nothing else draws with it or changes it.
class TQtCanvas : public TCanvas {
public:
    TQtCanvas(QPainter& aPainter, const QPalette& aPalette);
    TQtCanvas(const TQtCanvas&) = delete;
    TQtCanvas& operator=(const TQtCanvas&) = delete;
    // Draws what is still deferred.
    ~TQtCanvas() override;

    // With deferred fills, an opaque fill is held back until something else draws, and the
    // part of it that later fills cover is never drawn: a window's background under a control
    // that fills itself costs nothing. The pixels come out the same. The painter must stay
    // active until Flush or the canvas's end.
    void SetFillsDeferred(bool aValue);
    // Lines, ellipses and fractional frames drawn as smooth shapes whatever the options say: for
    // a vector device, where they are to arrive as shapes and not as runs of pixels.
    void SetShapesSmooth(bool aValue) {
        Flush();
        FShapesSmooth = aValue;
    }
    // Draws the deferred fills and the polyline held back.
    void Flush() {
        if (!FLine.empty())
            DrawLine();
        else if (!FDeferred.empty())
            DrawDeferred();
    }

    void Rectangle(int X1, int Y1, int X2, int Y2) override;
    void Ellipse(int X1, int Y1, int X2, int Y2) override;
    void FillRect(const TRect& aRect) override;
    void TextOut(int X, int Y, const std::string& aText) override;
    TSize TextExtent(const std::string& aText) override;

protected:
    void DoMoveTo(TPoint aPoint) override;
    void DoLineTo(TPoint aFrom, TPoint aTo) override;
    void DoFrame3D(const TRect& aRect, TColor aTopLeft, TColor aBottomRight, int aWidth) override;
    void StateChanged() override;
    void OptionsChanging() override;

private:
    // The pen as it draws: nothing, solid pixels by the rules above, or a Qt pattern.
    enum class TStroke { None, Solid, Pattern };

    TStroke Stroke() const {
        switch (Pen().Style) {
            case TPenStyle::psClear: return TStroke::None;
            case TPenStyle::psSolid: return TStroke::Solid;
            case TPenStyle::psDash:
            case TPenStyle::psDot: return Pen().Width <= 1 ? TStroke::Pattern : TStroke::Solid;
        }
        return TStroke::Solid;
    }
    // The pen's width with the pen scale, in whole pixels for the pixel rules.
    int PenWidth() const;
    // The same, unrounded, for smooth shapes.
    double SmoothPenWidth() const { return (Pen().Width < 1 ? 1.0 : Pen().Width) * Options().PenScale; }
    // aPen for smooth shapes: solid or in its Qt pattern, the scaled width, round ends.
    QPen SmoothPen(const TPen& aPen) const;
    bool Smooth() const { return FShapesSmooth || Options().Antialiased; }
    bool BrushFills() const { return Brush().Style == TBrushStyle::bsSolid; }
    const QColor& PenColor();
    const QColor& BrushColor();
    // The device rectangle that drawing can reach: the clip, or the whole surface.
    const TRect& Reach() const { return FReach ? *FReach : FindReach(); }
    const TRect& FindReach() const;
    // Logical corners in either order to a device rectangle.
    TRect DeviceBox(int X1, int Y1, int X2, int Y2) const {
        return PixelRules::Box(X1, Y1, X2, Y2).Offset(Origin().X, Origin().Y);
    }
    void Fill(const TRect& aDeviceRect, const QColor& aColor);
    // Holds back an opaque fill, taking its area out of the fills held back before it.
    void Defer(const TRect& aDeviceRect, const QColor& aColor);
    // The painter's pixels when they can be written straight, made on first use after a change
    // of the clip; nullptr when they cannot.
    TQtPixelTarget* PixelTarget() {
        if (!FPixelTarget) FPixelTarget.emplace(FPainter);
        return FPixelTarget->Usable() ? &*FPixelTarget : nullptr;
    }
    void DrawDeferred();
    // Draws the polyline held back (the deferred fills under it first).
    void DrawLine();
    // Gives the painter the clip last applied (FPainterClip).
    void ApplyClip();
    void SmoothLineTo(TPoint aFrom, TPoint aTo);
    void SmoothEllipse(const TRect& aDeviceBox, TStroke aStroke, bool aFills);
    // A solid frame aWidth wide, a fraction of a pixel, and the brush inside it.
    void SmoothRectangle(const TRect& aDeviceBox, double aWidth);
    void FillRow(int y, int aFirst, int aLast, const QColor& aColor);
    // Sets the painter up for a line or outline in the pen's Qt pattern.
    void UsePatternPen();
    const QFontMetrics& Metrics();
    struct TEllipseStamp {
        int Width;
        int Height;
        int Inset;
        TColor Pen;    // 0 without an outline
        TColor Brush;  // 0 without a fill
        QImage Image;  // the rest transparent
        TQtPixelTarget::TShape Shape;  // the same pixels
    };
    struct TDeferredFill {
        TRect Rect;  // inside the clip it was asked under
        QColor Colour;
    };

    // The pixels of an ellipse in a aWidth x aHeight box with the current pen and brush: made
    // on first use, kept while the canvas lives. A figure draws one stamp after another: the
    // last one is tried first.
    const TEllipseStamp& EllipseStamp(int aWidth, int aHeight, int anInset, bool aStroke, bool aFills) {
        const TColor pen = aStroke ? Pen().Color : 0;
        const TColor brush = aFills ? Brush().Color : 0;
        if (FLastStamp < FStamps.size()) {
            const TEllipseStamp& last = FStamps[FLastStamp];
            if (last.Width == aWidth && last.Height == aHeight && last.Inset == anInset && last.Pen == pen && last.Brush == brush)
                return last;
        }
        return FindEllipseStamp(aWidth, aHeight, anInset, aStroke, aFills);
    }
    const TEllipseStamp& FindEllipseStamp(int aWidth, int aHeight, int anInset, bool aStroke, bool aFills);

    QPainter& FPainter;
    QPalette FPalette;
    TColor FPenKey = 0;
    QColor FPenColor;
    bool FPenColorValid = false;
    TColor FBrushKey = 0;
    QColor FBrushColor;
    bool FBrushColorValid = false;
    std::optional<TFont> FFontKey;
    QFont FFont;
    std::optional<QFontMetrics> FMetrics;
    std::vector<TEllipseStamp> FStamps;
    size_t FLastStamp = 0;
    bool FFillsDeferred = false;
    std::vector<TDeferredFill> FDeferred;
    std::optional<TQtPixelTarget> FPixelTarget;
    mutable std::optional<TRect> FReach;
    // The clip the painter has: the device clip as it was at the last StateChanged.
    std::optional<TRect> FPainterClip;
    // The polyline held back, in painter coordinates, and the pen and options it is drawn with.
    QPolygonF FLine;
    TPen FLinePen;
    bool FShapesSmooth = false;
};
