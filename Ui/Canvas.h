#pragma once

#include <cmath>
#include <optional>
#include <string>

#include "Ui/Colors.h"
#include "Ui/FlagSet.h"
#include "Ui/Rect.h"

enum class TPenStyle { psSolid, psDash, psDot, psClear };
enum class TBrushStyle { bsSolid, bsClear };
enum class TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TFlagSet<TFontStyle>;

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = TPenStyle::psSolid;
    friend bool operator==(const TPen&, const TPen&) = default;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;
    friend bool operator==(const TBrush&, const TBrush&) = default;
};

struct TFont {
    std::string Name = "Sans";
    int Size = 9;  // points
    TColor Color = clWindowText;
    TFontStyles Style;
    friend bool operator==(const TFont&, const TFont&) = default;
};

// How a canvas draws beside its pen and brush. Antialiased: lines, outlines and ellipses are
// smooth edged shapes at the surface's full resolution (on a high-density screen, its device
// pixels) instead of whole pixels by the canvas's pixel rules; fills and text are drawn alike
// either way. PenScale: every pen is drawn PenScale times as wide as its Width (a picture larger
// than the screen keeps its lines in proportion); below 1 pixel an aliased pen stays 1 pixel.
struct TCanvasOptions {
    bool Antialiased = false;
    double PenScale = 1.0;
    // PenScale is above 0 and finite.
    bool Valid() const { return PenScale > 0 && std::isfinite(PenScale); }
    friend bool operator==(const TCanvasOptions&, const TCanvasOptions&) = default;
};

// A surface to draw on. Coordinates are logical: the canvas adds its Origin before drawing and
// clips to its clip rectangle. Outlines use the Pen, interiors the Brush, text the Font.
// Rectangle and Ellipse take the corners (X1, Y1) and (X2, Y2) with the right and bottom edge
// excluded, as every rectangle of the toolkit.
class TCanvas {
public:
    TCanvas() = default;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;
    virtual ~TCanvas() = default;

    TPen& Pen() { return FPen; }
    const TPen& Pen() const { return FPen; }
    TBrush& Brush() { return FBrush; }
    const TBrush& Brush() const { return FBrush; }
    TFont& Font() { return FFont; }
    const TFont& Font() const { return FFont; }

    const TCanvasOptions& Options() const { return FOptions; }
    // Throws ERangeError unless aValue is Valid.
    void SetOptions(const TCanvasOptions& aValue);

    TPoint PenPos() const { return FPenPos; }
    void MoveTo(int X, int Y);
    // A line from PenPos to (X, Y), the end point excluded; PenPos moves to (X, Y).
    void LineTo(int X, int Y);

    // Outline with the pen, interior filled with the brush.
    virtual void Rectangle(int X1, int Y1, int X2, int Y2) = 0;
    // Outline with the pen, interior filled with the brush, inscribed in the rectangle.
    virtual void Ellipse(int X1, int Y1, int X2, int Y2) = 0;
    // Fills with the brush; no outline.
    virtual void FillRect(const TRect& aRect) = 0;
    // A raised or lowered frame aWidth pixels thick: the top and left edges in aTopLeft, the
    // bottom and right in aBottomRight. aRect shrinks by aWidth on every side.
    void Frame3D(TRect& aRect, TColor aTopLeft, TColor aBottomRight, int aWidth);
    // Text with its top-left corner at (X, Y) in the font; the background is filled with the
    // brush unless the brush style is bsClear.
    virtual void TextOut(int X, int Y, const std::string& aText) = 0;
    virtual TSize TextExtent(const std::string& aText) = 0;
    int TextWidth(const std::string& aText) { return TextExtent(aText).Width; }
    int TextHeight(const std::string& aText) { return TextExtent(aText).Height; }

    // The device position of logical (0, 0).
    TPoint Origin() const { return FOrigin; }
    void SetOrigin(TPoint anOrigin);
    void MoveOrigin(int dx, int dy) { SetOrigin({FOrigin.X + dx, FOrigin.Y + dy}); }
    // The clip rectangle in device coordinates; none means the whole surface.
    const std::optional<TRect>& DeviceClip() const { return FDeviceClip; }
    void SetDeviceClip(const std::optional<TRect>& aClip);
    // Narrows the clip to aRect, given in logical coordinates.
    void IntersectClipRect(const TRect& aRect);

protected:
    virtual void DoMoveTo(TPoint aPoint) = 0;
    virtual void DoLineTo(TPoint aFrom, TPoint aTo) = 0;
    virtual void DoFrame3D(const TRect& aRect, TColor aTopLeft, TColor aBottomRight, int aWidth) = 0;
    // The origin or the clip changed.
    virtual void StateChanged() {}
    // The options are about to change: what the canvas holds back under the old ones is drawn.
    virtual void OptionsChanging() {}

private:
    friend class TCanvasState;

    // SetOptions without the check, for options the canvas had before.
    void ApplyOptions(const TCanvasOptions& aValue);

    TPen FPen;
    TBrush FBrush;
    TFont FFont;
    TCanvasOptions FOptions;
    TPoint FPenPos;
    TPoint FOrigin;
    std::optional<TRect> FDeviceClip;
};

// Saves a canvas's pen, brush, font, options, pen position, origin and clip, and restores them
// when it goes out of scope.
class TCanvasState {
public:
    explicit TCanvasState(TCanvas& aCanvas);
    TCanvasState(const TCanvasState&) = delete;
    TCanvasState& operator=(const TCanvasState&) = delete;
    ~TCanvasState();

private:
    TCanvas& FCanvas;
    TPen FPen;
    TBrush FBrush;
    TFont FFont;
    TCanvasOptions FOptions;
    TPoint FPenPos;
    TPoint FOrigin;
    std::optional<TRect> FDeviceClip;
};
