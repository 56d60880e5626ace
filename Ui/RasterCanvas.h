#pragma once

#include <string>
#include <vector>

#include "Ui/Canvas.h"
#include "Ui/PixelRules.h"

// A canvas that draws into a block of pixels of its own, without a display, by the pixel rules
// of Ui/PixelRules.h: for tests that look at pixels, and for any picture made headless. A pixel
// holds a plain colour, 0x00BBGGRR; system colours are resolved with ColorToRGB (the classic
// palette; ERangeError for an index that does not exist). Its own parts: it knows no dash
// patterns, so psDash and psDot draw as psSolid; text is measured as TRecordingCanvas measures
// it, a fixed cell per character, and each character other than a space is drawn as a block in
// the font's colour, its cell less one pixel on every side. It draws by the pixel rules also when
// the options ask for antialiasing; the pen scale widens its pen as the rules say.
class TRasterCanvas : public TCanvas {
public:
    // aSize pixels of aPaper; a size of 0 or less in either direction has no pixels.
    explicit TRasterCanvas(TSize aSize, TColor aPaper = clWhite);

    TSize Size() const { return FSize; }
    // The colour of pixel (x, y); ERangeError outside the raster.
    TColor Pixel(int x, int y) const;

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
    bool Strokes() const { return Pen().Style != TPenStyle::psClear; }
    int PenWidth() const { return PixelRules::PenPixels(Pen().Width, Options().PenScale); }
    bool BrushFills() const { return Brush().Style == TBrushStyle::bsSolid; }
    // The device rectangle drawing can reach: the raster, cut by the clip.
    TRect Reach() const;
    // Logical corners in either order to a device rectangle.
    TRect DeviceBox(int X1, int Y1, int X2, int Y2) const;
    // Fills the part of aDeviceRect that drawing can reach with aColor (resolved first).
    void Fill(const TRect& aDeviceRect, TColor aColor);
    void FillRow(int y, int aFirst, int aLast, TColor aColor);

    TSize FSize;
    std::vector<TColor> FPixels;
};
