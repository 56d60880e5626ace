/*
 * Draws shapes and text blocks into a pixel vector in memory. Public calls arrive in logical
 * coordinates, are shifted by Origin() into device coordinates and end up in Fill, the one place
 * that writes pixels after construction. Fill cuts to Reach(), so the shape methods may pass
 * rectangles that hang over an edge. PixelRules decides which pixels a shape covers; pen and brush
 * are read at the moment of the call.
 */
#include "Ui/RasterCanvas.h"

#include <algorithm>
#include <cstddef>

#include "Rtl/Exceptions.h"
#include "Ui/PixelRules.h"
#include "Ui/RecordingCanvas.h"

// FSize is declared before FPixels, so the pixel count uses the corrected size: -3 by 5 becomes 0
// by 0 and allocates nothing.
TRasterCanvas::TRasterCanvas(TSize aSize, TColor aPaper)
    : FSize(aSize.Width > 0 && aSize.Height > 0 ? aSize : TSize{}),
      FPixels(static_cast<size_t>(FSize.Width) * static_cast<size_t>(FSize.Height), ColorToRGB(aPaper)) {}

TColor TRasterCanvas::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= FSize.Width || y >= FSize.Height) throw ERangeError();
    // Rows lie one after another: in a raster 10 wide, pixel (3, 2) is element 2 * 10 + 3 = 23.
    // Without the check above, x = 10 would read the next row's first pixel.
    return FPixels[static_cast<size_t>(y) * static_cast<size_t>(FSize.Width) + static_cast<size_t>(x)];
}

TRect TRasterCanvas::Reach() const {
    const TRect surface{0, 0, FSize.Width, FSize.Height};
    return DeviceClip() ? surface.Intersect(*DeviceClip()) : surface;
}

TRect TRasterCanvas::DeviceBox(int X1, int Y1, int X2, int Y2) const {
    return PixelRules::Box(X1, Y1, X2, Y2).Offset(Origin().X, Origin().Y);
}

void TRasterCanvas::Fill(const TRect& aDeviceRect, TColor aColor) {
    // The cut must come first, since the iterator arithmetic below checks nothing.
    const TRect rect = aDeviceRect.Intersect(Reach());
    if (rect.IsEmpty()) return;
    const TColor colour = ColorToRGB(aColor);
    for (int y = rect.Top; y < rect.Bottom; ++y) {
        const auto row = FPixels.begin() + static_cast<ptrdiff_t>(y) * FSize.Width;
        std::fill(row + rect.Left, row + rect.Right, colour);
    }
}

void TRasterCanvas::FillRow(int y, int aFirst, int aLast, TColor aColor) {
    // aLast is inclusive, hence the + 1; a span whose first column lies past its last draws
    // nothing.
    if (aFirst <= aLast) Fill({aFirst, y, aLast + 1, y + 1}, aColor);
}

void TRasterCanvas::FillRect(const TRect& aRect) {
    if (BrushFills()) Fill(aRect.Offset(Origin().X, Origin().Y), Brush().Color);
}

void TRasterCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
    const TRect box = DeviceBox(X1, Y1, X2, Y2);
    if (box.IsEmpty()) return;
    if (!Strokes()) {
        if (BrushFills()) Fill(box, Brush().Color);
        return;
    }
    // With a pen, the brush gets only the inside, and just the first FrameCount entries of Frame
    // are valid to draw.
    const PixelRules::TRectangleParts parts = PixelRules::RectangleParts(box, PenWidth());
    for (int i = 0; i < parts.FrameCount; ++i) Fill(parts.Frame[static_cast<size_t>(i)], Pen().Color);
    if (BrushFills()) Fill(parts.Inside, Brush().Color);
}

void TRasterCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
    const TRect box = DeviceBox(X1, Y1, X2, Y2);
    // Only reachable rows are walked, but EllipseRow still gets the whole box, so a clipped
    // ellipse keeps its shape.
    const TRect rows = box.Intersect(Reach());
    if (rows.IsEmpty()) return;
    const int inset = Strokes() ? PenWidth() : 0;
    for (int y = rows.Top; y < rows.Bottom; ++y) {
        PixelRules::TEllipseRow row;
        if (!PixelRules::EllipseRow(box, inset, y, row)) continue;
        // Columns are inclusive here, hence rows.Right - 1: with rows spanning 0 to 50, an inner
        // run of -5..60 becomes 0..49.
        if (BrushFills()) FillRow(y, std::max(row.InnerFirst, rows.Left), std::min(row.InnerLast, rows.Right - 1), Brush().Color);
        if (!Strokes()) continue;
        // The outline is what lies between the outer and inner runs: First 10 and InnerFirst 12
        // give columns 10 and 11 on the left.
        FillRow(y, std::max(row.First, rows.Left), std::min(row.InnerFirst - 1, rows.Right - 1), Pen().Color);
        FillRow(y, std::max(row.InnerLast + 1, rows.Left), std::min(row.Last, rows.Right - 1), Pen().Color);
    }
}

// Moving draws nothing; DoLineTo receives its start point as an argument.
void TRasterCanvas::DoMoveTo(TPoint) {}

void TRasterCanvas::DoLineTo(TPoint aFrom, TPoint aTo) {
    if (!Strokes()) return;
    const TPoint o = Origin();
    PixelRules::LineRuns(aFrom + o, aTo + o, PenWidth(), Reach(),
                         [this](const TRect& aRun) { Fill(aRun, Pen().Color); });
}

void TRasterCanvas::DoFrame3D(const TRect& aRect, TColor aTopLeft, TColor aBottomRight, int aWidth) {
    PixelRules::Frame3DEdges(aRect.Offset(Origin().X, Origin().Y), aWidth,
                             [&](const TRect& anEdge, bool anInTopLeft) { Fill(anEdge, anInTopLeft ? aTopLeft : aBottomRight); });
}

TSize TRasterCanvas::TextExtent(const std::string& aText) {
    // A temporary recording canvas measures, so both canvases share one cell size: "ab c" is 28 by
    // 14.
    TRecordingCanvas measure;
    measure.Font() = Font();
    return measure.TextExtent(aText);
}

void TRasterCanvas::TextOut(int X, int Y, const std::string& aText) {
    const TSize extent = TextExtent(aText);
    const TRect box = TRect::FromBounds(X, Y, extent.Width, extent.Height).Offset(Origin().X, Origin().Y);
    if (BrushFills()) Fill(box, Brush().Color);
    // One cell per UTF-8 code point: continuation bytes belong to the character before them.
    int cell = -1;
    bool blank = true;
    const auto drawCell = [&] {
        if (cell < 0 || blank) return;
        const TRect block = TRect::FromBounds(box.Left + cell * TRecordingCanvas::CharWidth, box.Top,
                                              TRecordingCanvas::CharWidth, TRecordingCanvas::CharHeight);
        Fill(block.Inflate(-1, -1), Font().Color);
    };
    for (const unsigned char c : aText) {
        if ((c & 0xC0) == 0x80) continue;
        // A lead byte finishes the character before it; cell starts at -1, so the first call draws
        // nothing. For "a b", cells 0 and 2 are drawn, the second one 14 pixels from the left.
        drawCell();
        ++cell;
        blank = c == ' ';
    }
    // The last character has no successor to trigger its drawing.
    drawCell();
}
