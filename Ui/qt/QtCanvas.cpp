/*
 * Carries out canvas calls on a QPainter, as whole-pixel fills when aliased and as antialiased
 * shapes when smooth. Two things can be held back: large opaque fills in FDeferred and a run of
 * joined lines in FLine. The fills are the older of the two, because Fill draws the line before it
 * queues anything, so drawing the line draws the fills first. Code that uses the painter directly
 * must call Flush beforehand, or older output would land on top of newer. The reach and the pixel
 * target depend on the clip and are dropped in StateChanged.
 */
#include "Ui/qt/QtCanvas.h"

#include <QPaintDevice>
#include <QPainterPath>
#include <algorithm>
#include <cstdint>

#include "Ui/qt/QtConversions.h"

namespace {

// Ellipses whose box is at most this wide and high are drawn from a stamp.
constexpr int MaxStampSize = 16;

// Deferred fills: the smallest area held back, and how many fills are held back at most.
constexpr int64_t MinDeferredArea = 4096;
// The count is tested before a new fill splits the old ones, so the list can pass this for a
// while: with 63 held back, a fill in the middle of one of them leaves 62 + 4 + 1 = 67, and the
// next fill to be queued flushes them.
constexpr size_t MaxDeferredFills = 64;

}  // namespace

// Antialiasing stays off between calls. The smooth routines switch it on for themselves and off
// again before they return, and the whole-pixel drawing relies on that.
TQtCanvas::TQtCanvas(QPainter& aPainter, const QPalette& aPalette) : FPainter(aPainter), FPalette(aPalette) {
    FPainter.setRenderHint(QPainter::Antialiasing, false);
}

TQtCanvas::~TQtCanvas() { Flush(); }

void TQtCanvas::SetFillsDeferred(bool aValue) {
    if (!aValue) Flush();
    FFillsDeferred = aValue;
}

void TQtCanvas::DrawDeferred() {
    // Each fill was cut to the clip it was asked under; the clip now may be narrower.
    const bool clipped = FPainterClip.has_value();
    // StateChanged can leave fills queued across a change of clip. A fill asked for under a clip
    // 200 wide would lose its right part if it were drawn under a later clip 50 wide.
    if (clipped) FPainter.setClipping(false);
    for (const TDeferredFill& fill : FDeferred) FPainter.fillRect(ToQRect(fill.Rect), fill.Colour);
    FDeferred.clear();
    if (clipped) ApplyClip();
}

void TQtCanvas::DrawLine() {
    // These fills were asked for before the line and must lie beneath it.
    if (!FDeferred.empty()) DrawDeferred();
    FPainter.setRenderHint(QPainter::Antialiasing, true);
    // The pen saved when the run began, not the current one: SmoothLineTo comes here precisely
    // when the current pen has changed.
    FPainter.setPen(SmoothPen(FLinePen));
    FPainter.setBrush(Qt::NoBrush);
    FPainter.drawPolyline(FLine);
    FPainter.setRenderHint(QPainter::Antialiasing, false);
    FLine.clear();
}

void TQtCanvas::ApplyClip() {
    // setClipRect also switches clipping back on, which DrawDeferred needs after it has switched
    // it off.
    if (FPainterClip)
        FPainter.setClipRect(ToQRect(*FPainterClip));
    else
        FPainter.setClipping(false);
}

void TQtCanvas::Defer(const TRect& aDeviceRect, const QColor& aColor) {
    // Cut now, because the clip may have changed by the time the fill is drawn.
    const TRect rect = aDeviceRect.Intersect(Reach());
    if (rect.IsEmpty()) return;
    // The fills held back stay apart from each other, so their order does not matter: each
    // loses the part the new one covers (up to four pieces are left of it).
    if (FDeferred.size() >= MaxDeferredFills) Flush();
    std::vector<TDeferredFill> kept;
    kept.reserve(FDeferred.size() + 4);
    for (const TDeferredFill& fill : FDeferred) {
        const TRect& r = fill.Rect;
        const TRect cut = r.Intersect(rect);
        if (cut.IsEmpty()) {
            kept.push_back(fill);
            continue;
        }
        // The strips above and below take the full width, those at the sides only the height of
        // the cut, so no two pieces overlap. With r {0,0,100,100} and cut {20,30,60,80} they are
        // {0,0,100,30}, {0,80,100,100}, {0,30,20,80} and {60,30,100,80}. Where the cut reaches an
        // edge of r, the strip on that side is empty and is dropped.
        const TRect pieces[] = {{r.Left, r.Top, r.Right, cut.Top},
                                {r.Left, cut.Bottom, r.Right, r.Bottom},
                                {r.Left, cut.Top, cut.Left, cut.Bottom},
                                {cut.Right, cut.Top, r.Right, cut.Bottom}};
        for (const TRect& piece : pieces)
            if (!piece.IsEmpty()) kept.push_back({piece, fill.Colour});
    }
    kept.push_back({rect, aColor});
    FDeferred = std::move(kept);
}

int TQtCanvas::PenWidth() const { return PixelRules::PenPixels(Pen().Width, Options().PenScale); }

QPen TQtCanvas::SmoothPen(const TPen& aPen) const {
    QPen pen(ToQColor(aPen.Color, FPalette));
    // A width below 1 counts as 1 before scaling: width 0 at a pen scale of 1.5 gives 1.5.
    pen.setWidthF((aPen.Width < 1 ? 1.0 : aPen.Width) * Options().PenScale);
    const bool patterned = aPen.Width <= 1 && (aPen.Style == TPenStyle::psDash || aPen.Style == TPenStyle::psDot);
    if (patterned) pen.setStyle(aPen.Style == TPenStyle::psDot ? Qt::DotLine : Qt::DashLine);
    // Round caps would lengthen each dash and eat into the gaps, so patterned pens end flat.
    pen.setCapStyle(patterned ? Qt::FlatCap : Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// The valid flag is needed because the key starts at 0, which is also a real colour, black. The
// reference is to the cached member, so its value changes at the first call after the pen's colour
// does.
const QColor& TQtCanvas::PenColor() {
    if (!FPenColorValid || FPenKey != Pen().Color) {
        FPenColor = ToQColor(Pen().Color, FPalette);
        FPenKey = Pen().Color;
        FPenColorValid = true;
    }
    return FPenColor;
}

const QColor& TQtCanvas::BrushColor() {
    if (!FBrushColorValid || FBrushKey != Brush().Color) {
        FBrushColor = ToQColor(Brush().Color, FPalette);
        FBrushKey = Brush().Color;
        FBrushColorValid = true;
    }
    return FBrushColor;
}

// Works out the reach and keeps it until StateChanged clears it. Without a device clip it is the
// size of the painter's device.
const TRect& TQtCanvas::FindReach() const {
    const QPaintDevice* device = FPainter.device();
    if (DeviceClip())
        FReach = *DeviceClip();
    else
        FReach = device != nullptr ? TRect{0, 0, device->width(), device->height()} : TRect{};
    return *FReach;
}

void TQtCanvas::Fill(const TRect& aDeviceRect, const QColor& aColor) {
    if (aDeviceRect.IsEmpty()) return;
    // The line was asked for earlier, so it has to be on the surface before this fill can cover
    // it.
    if (!FLine.empty()) DrawLine();
    // Only large fills are held back: the rest cost less than keeping them apart would.
    if (FFillsDeferred && aColor.alpha() == 255 &&
        static_cast<int64_t>(aDeviceRect.Width()) * aDeviceRect.Height() >= MinDeferredArea) {
        // A translucent fill never gets here, since what lies under it still shows and could not
        // be cut away. By area, 64 x 64 = 4096 is held back and 64 x 63 = 4032 is not; the 64-bit
        // product keeps huge rectangles from overflowing.
        Defer(aDeviceRect, aColor);
        return;
    }
    Flush();
    FPainter.fillRect(ToQRect(aDeviceRect), aColor);
}

// aLast is the last pixel filled, while a TRect's right edge is exclusive, hence the + 1. A run
// whose end lies before its start draws nothing, which Ellipse counts on when clipping leaves no
// part of a run.
void TQtCanvas::FillRow(int y, int aFirst, int aLast, const QColor& aColor) {
    if (aFirst <= aLast) Fill({aFirst, y, aLast + 1, y + 1}, aColor);
}

void TQtCanvas::FillRect(const TRect& aRect) {
    if (!BrushFills()) return;
    Fill(aRect.Offset(Origin().X, Origin().Y), BrushColor());
}

void TQtCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
    const TRect box = DeviceBox(X1, Y1, X2, Y2);
    if (box.IsEmpty()) return;
    switch (Stroke()) {
        case TStroke::None:
            if (BrushFills()) Fill(box, BrushColor());
            return;
        case TStroke::Pattern:
            // The outline takes the outermost pixel on each side, so the brush stays one pixel
            // inside it.
            if (BrushFills()) Fill(box.Inflate(-1, -1), BrushColor());
            UsePatternPen();
            // Qt's outline with a thin pen covers one pixel more than the width it is given: 9 is
            // passed for a box 10 wide.
            FPainter.drawRect(box.Left, box.Top, box.Width() - 1, box.Height() - 1);
            return;
        case TStroke::Solid:
            break;
    }
    if (Smooth()) {
        // A frame of whole pixels is the same either way.
        const double smooth = SmoothPenWidth();
        // Pen width 1 at scale 2 gives 2.0 and goes on to the plain fills below; at scale 1.5 it
        // gives 1.5 and needs blended edges.
        if (smooth != std::floor(smooth)) {
            SmoothRectangle(box, smooth);
            return;
        }
    }
    const PixelRules::TRectangleParts parts = PixelRules::RectangleParts(box, PenWidth());
    const QColor& pen = PenColor();
    for (int i = 0; i < parts.FrameCount; ++i) Fill(parts.Frame[static_cast<size_t>(i)], pen);
    if (BrushFills()) Fill(parts.Inside, BrushColor());
}

void TQtCanvas::SmoothRectangle(const TRect& aDeviceBox, double aWidth) {
    Flush();
    const QRectF box(aDeviceBox.Left, aDeviceBox.Top, aDeviceBox.Width(), aDeviceBox.Height());
    const QColor& pen = PenColor();
    FPainter.setRenderHint(QPainter::Antialiasing, true);
    // The sides of the frame meet or overlap, so the pen covers the whole box and no inside is
    // left for the brush.
    if (2 * aWidth >= box.width() || 2 * aWidth >= box.height()) {
        FPainter.fillRect(box, pen);
    } else {
        const QRectF inner = box.adjusted(aWidth, aWidth, -aWidth, -aWidth);
        // The brush reaches under the frame's blended pixels, so that the frame's edge blends
        // with the brush and not with what lay there before.
        if (BrushFills()) {
            // For a box from 0 to 10 and a frame of 1.5, inner runs from 1.5 to 8.5 and the brush
            // from 1 to 9.
            const QRectF under(QPointF(std::floor(inner.left()), std::floor(inner.top())),
                               QPointF(std::ceil(inner.right()), std::ceil(inner.bottom())));
            FPainter.fillRect(under, BrushColor());
        }
        // The frame in one piece: a pixel that two of its sides share is blended once.
        QPainterPath frame;
        // Under the odd-even rule the area inside both rectangles is left out, which turns the two
        // into a ring.
        frame.setFillRule(Qt::OddEvenFill);
        frame.addRect(box);
        frame.addRect(inner);
        FPainter.fillPath(frame, pen);
    }
    FPainter.setRenderHint(QPainter::Antialiasing, false);
}

const TQtCanvas::TEllipseStamp& TQtCanvas::FindEllipseStamp(int aWidth, int aHeight, int anInset, bool aStroke,
                                                            bool aFills) {
    const TColor pen = aStroke ? Pen().Color : 0;
    const TColor brush = aFills ? Brush().Color : 0;
    for (size_t i = 0; i < FStamps.size(); ++i) {
        const TEllipseStamp& stamp = FStamps[i];
        if (stamp.Width == aWidth && stamp.Height == aHeight && stamp.Inset == anInset && stamp.Pen == pen &&
            stamp.Brush == brush) {
            FLastStamp = i;
            return stamp;
        }
    }
    // rgb() gives full opacity, so the value can be stored as a premultiplied pixel unchanged.
    const QRgb penPixel = aStroke ? PenColor().rgb() : 0;
    const QRgb brushPixel = aFills ? BrushColor().rgb() : 0;
    QImage image(aWidth, aHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // The box starts at 0, so the columns EllipseRow reports are used directly as indexes into the
    // image line.
    const TRect box{0, 0, aWidth, aHeight};
    for (int y = 0; y < aHeight; ++y) {
        PixelRules::TEllipseRow row;
        if (!PixelRules::EllipseRow(box, anInset, y, row)) continue;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = row.First; x <= row.Last; ++x) {
            // Pixels of the row outside the inner run belong to the outline. A part that is not
            // drawn stays transparent and lets the surface show through.
            const bool inside = x >= row.InnerFirst && x <= row.InnerLast;
            if (inside && aFills) line[x] = brushPixel;
            if (!inside && aStroke) line[x] = penPixel;
        }
    }
    // The shape has to be made before the image is moved into the list.
    TQtPixelTarget::TShape shape(image);
    FStamps.push_back({aWidth, aHeight, anInset, pen, brush, std::move(image), std::move(shape)});
    FLastStamp = FStamps.size() - 1;
    // The reference holds until another stamp is added, as the vector may then move its entries;
    // Ellipse draws from it at once.
    return FStamps.back();
}

void TQtCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
    const TRect box = DeviceBox(X1, Y1, X2, Y2);
    if (box.IsEmpty()) return;
    const TStroke stroke = Stroke();
    const bool fills = BrushFills();
    if (Smooth()) {
        SmoothEllipse(box, stroke, fills);
        return;
    }
    // The width of the outline: none for a clear pen; a patterned pen's pixels are Qt's, but the
    // brush stops one pixel inside the edge as under a 1-pixel pen.
    const int inset = stroke == TStroke::None ? 0 : (stroke == TStroke::Pattern ? 1 : PenWidth());
    if (stroke != TStroke::Pattern && box.Width() <= MaxStampSize && box.Height() <= MaxStampSize) {
        // One blit in place of a few fills per row; the clip cuts it as it cuts them.
        const TEllipseStamp& stamp = EllipseStamp(box.Width(), box.Height(), inset, stroke == TStroke::Solid, fills);
        // Writing into the image goes past the painter, so fills still held back would later be
        // painted over the stamp.
        Flush();
        if (TQtPixelTarget* target = PixelTarget())
            target->Draw(box.Left, box.Top, stamp.Shape);
        else if (!box.Intersect(Reach()).IsEmpty())
            FPainter.drawImage(box.Left, box.Top, stamp.Image);
        return;
    }
    const TRect rows = box.Intersect(Reach());
    if (rows.IsEmpty()) return;
    for (int y = rows.Top; y < rows.Bottom; ++y) {
        PixelRules::TEllipseRow row;
        if (!PixelRules::EllipseRow(box, inset, y, row)) continue;
        // A row is filled in up to three runs. With First 2, InnerFirst 4, InnerLast 9 and Last
        // 11, the brush takes 4 to 9 and the pen 2 to 3 and 10 to 11. Each run is cut to the
        // reach, whose right edge is exclusive, hence the - 1.
        if (fills) FillRow(y, std::max(row.InnerFirst, rows.Left), std::min(row.InnerLast, rows.Right - 1), BrushColor());
        if (stroke != TStroke::Solid) continue;
        const QColor& pen = PenColor();
        FillRow(y, std::max(row.First, rows.Left), std::min(row.InnerFirst - 1, rows.Right - 1), pen);
        FillRow(y, std::max(row.InnerLast + 1, rows.Left), std::min(row.Last, rows.Right - 1), pen);
    }
    if (stroke == TStroke::Pattern) {
        // The patterned outline comes last; setting up its pen also flushes the brush rows drawn
        // above.
        UsePatternPen();
        FPainter.drawEllipse(box.Left, box.Top, box.Width() - 1, box.Height() - 1);
    }
}

void TQtCanvas::SmoothEllipse(const TRect& aDeviceBox, TStroke aStroke, bool aFills) {
    Flush();
    FPainter.setRenderHint(QPainter::Antialiasing, true);
    const QRectF box(aDeviceBox.Left, aDeviceBox.Top, aDeviceBox.Width(), aDeviceBox.Height());
    const double w = aStroke == TStroke::None ? 0.0 : SmoothPenWidth();
    if (aStroke != TStroke::None && (2 * w >= box.width() || 2 * w >= box.height())) {
        // The outline leaves no inside.
        FPainter.setPen(Qt::NoPen);
        FPainter.setBrush(PenColor());
        FPainter.drawEllipse(box);
    } else if (aStroke != TStroke::None || aFills) {
        // The outline's middle runs half its width inside the box.
        if (aStroke == TStroke::None)
            FPainter.setPen(Qt::NoPen);
        else
            FPainter.setPen(SmoothPen(Pen()));
        if (aFills)
            FPainter.setBrush(BrushColor());
        else
            FPainter.setBrush(Qt::NoBrush);
        // A Qt pen straddles its path. With w = 3 the path lies 1.5 inside the box, and the
        // outline covers the outer 3 units without leaving it.
        FPainter.drawEllipse(box.adjusted(w / 2, w / 2, -w / 2, -w / 2));
    }
    FPainter.setRenderHint(QPainter::Antialiasing, false);
}

void TQtCanvas::SmoothLineTo(TPoint aFrom, TPoint aTo) {
    if (Stroke() == TStroke::None || aFrom == aTo) return;
    // Through the centres of the end pixels.
    const TPoint o = Origin();
    // Pixel (3, 4) becomes the point (3.5, 4.5). The origin is added here, so the points held back
    // do not depend on it later.
    const QPointF from(static_cast<double>(aFrom.X) + o.X + 0.5, static_cast<double>(aFrom.Y) + o.Y + 0.5);
    const QPointF to(static_cast<double>(aTo.X) + o.X + 0.5, static_cast<double>(aTo.Y) + o.Y + 0.5);
    // A line joins the run only if it starts exactly where the run ends and has the same pen;
    // otherwise the run is drawn and a new one begins.
    if (!FLine.empty() && (FLine.back() != from || FLinePen != Pen())) DrawLine();
    if (FLine.empty()) {
        FLine.append(from);
        FLinePen = Pen();
    }
    FLine.append(to);
}

// Nothing to record: DoLineTo is given both ends, and a move shows up as a start point that
// differs from the end of the run.
void TQtCanvas::DoMoveTo(TPoint) {}

void TQtCanvas::DoLineTo(TPoint aFrom, TPoint aTo) {
    if (Smooth()) {
        SmoothLineTo(aFrom, aTo);
        return;
    }
    const TStroke stroke = Stroke();
    if (stroke == TStroke::None || aFrom == aTo) return;
    const TPoint o = Origin();
    const TPoint from = aFrom + o;
    const TPoint to = aTo + o;
    if (stroke == TStroke::Pattern) {
        UsePatternPen();
        FPainter.drawLine(from.X, from.Y, to.X, to.Y);
        return;
    }
    // The colour is converted only when a run is drawn.
    PixelRules::LineRuns(from, to, PenWidth(), Reach(), [this](const TRect& aRun) { Fill(aRun, PenColor()); });
}

void TQtCanvas::DoFrame3D(const TRect& aRect, TColor aTopLeft, TColor aBottomRight, int aWidth) {
    const TRect outer = aRect.Offset(Origin().X, Origin().Y);
    // Neither pen nor brush takes part in this frame, so their cached colours are no use and both
    // arguments are converted on each call.
    const QColor topLeft = ToQColor(aTopLeft, FPalette);
    const QColor bottomRight = ToQColor(aBottomRight, FPalette);
    PixelRules::Frame3DEdges(outer, aWidth,
                             [&](const TRect& anEdge, bool anInTopLeft) { Fill(anEdge, anInTopLeft ? topLeft : bottomRight); });
}

void TQtCanvas::UsePatternPen() {
    // Before the pen is set, because drawing a held-back line gives the painter a pen of its own.
    Flush();
    QPen pen(PenColor());
    // In Qt, width 0 means a cosmetic pen, one pixel wide whatever the painter's transformation.
    pen.setWidth(0);
    pen.setStyle(Pen().Style == TPenStyle::psDot ? Qt::DotLine : Qt::DashLine);
    pen.setCapStyle(Qt::FlatCap);
    FPainter.setPen(pen);
    FPainter.setBrush(Qt::NoBrush);
}

// Also brings FFont up to date, so TextOut must call this before it hands FFont to the painter.
// The metrics are made for the painter's device and so match its resolution.
const QFontMetrics& TQtCanvas::Metrics() {
    if (!FFontKey || *FFontKey != Font()) {
        FFont = ToQFont(Font());
        FMetrics.emplace(FFont, FPainter.device());
        FFontKey = Font();
    }
    return *FMetrics;
}

TSize TQtCanvas::TextExtent(const std::string& aText) {
    const QFontMetrics& metrics = Metrics();
    return {metrics.horizontalAdvance(ToQString(aText)), metrics.height()};
}

void TQtCanvas::TextOut(int X, int Y, const std::string& aText) {
    const QString text = ToQString(aText);
    const QFontMetrics& metrics = Metrics();
    const TRect box = TRect::FromBounds(X, Y, metrics.horizontalAdvance(text), metrics.height()).Offset(Origin().X, Origin().Y);
    // With a solid brush the text gets a background as wide as its advance and as high as the
    // font; otherwise what lies beneath shows between the letters.
    if (BrushFills()) Fill(box, BrushColor());
    Flush();
    FPainter.setFont(FFont);
    FPainter.setPen(ToQColor(Font().Color, FPalette));
    // Y is the top of the text, but drawText takes the baseline, which lies one ascent lower.
    FPainter.drawText(box.Left, box.Top + metrics.ascent(), text);
}

void TQtCanvas::StateChanged() {
    // The polyline held back was asked for under the clip the painter still has.
    if (!FLine.empty()) DrawLine();
    // Both were worked out from the old clip and are made again on next use. Fills still queued
    // can stay, as they were cut to their clip when they were queued.
    FPixelTarget.reset();
    FReach.reset();
    FPainterClip = DeviceClip();
    ApplyClip();
}

// The width of a held-back line is computed from the pen scale only when it is drawn, so it has to
// go out while the old options still apply.
void TQtCanvas::OptionsChanging() { Flush(); }
