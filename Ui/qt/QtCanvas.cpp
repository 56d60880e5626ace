#include "Ui/qt/QtCanvas.h"

#include <QPaintDevice>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "Ui/qt/QtConversions.h"

namespace {

// Ellipses whose box is at most this wide and high are drawn from a stamp.
constexpr int MaxStampSize = 16;

// Deferred fills: the smallest area held back, and how many fills are held back at most.
constexpr int64_t MinDeferredArea = 4096;
constexpr size_t MaxDeferredFills = 64;

// Products of squared radii overflow 64 bits for boxes a few hundred thousand pixels wide.
__extension__ using TWide = __int128;

int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

// The largest m >= 0 with m * m <= aValue (aValue >= 0).
int64_t IntSqrt(TWide aValue) {
    auto m = static_cast<int64_t>(std::sqrt(static_cast<long double>(aValue)));
    while (m > 0 && static_cast<TWide>(m) * m > aValue) --m;
    while (static_cast<TWide>(m + 1) * (m + 1) <= aValue) ++m;
    return m;
}

}  // namespace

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
    const bool clipped = DeviceClip().has_value();
    if (clipped) FPainter.setClipping(false);
    for (const TDeferredFill& fill : FDeferred) FPainter.fillRect(ToQRect(fill.Rect), fill.Colour);
    FDeferred.clear();
    if (clipped) StateChanged();
}

void TQtCanvas::Defer(const TRect& aDeviceRect, const QColor& aColor) {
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
    // Only large fills are held back: the rest cost less than keeping them apart would.
    if (FFillsDeferred && aColor.alpha() == 255 &&
        static_cast<int64_t>(aDeviceRect.Width()) * aDeviceRect.Height() >= MinDeferredArea) {
        Defer(aDeviceRect, aColor);
        return;
    }
    Flush();
    FPainter.fillRect(ToQRect(aDeviceRect), aColor);
}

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
            if (BrushFills()) Fill(box.Inflate(-1, -1), BrushColor());
            UsePatternPen();
            FPainter.drawRect(box.Left, box.Top, box.Width() - 1, box.Height() - 1);
            return;
        case TStroke::Solid:
            break;
    }
    const int w = PenWidth();
    const QColor& pen = PenColor();
    if (2 * w >= box.Width() || 2 * w >= box.Height()) {
        Fill(box, pen);
        return;
    }
    Fill({box.Left, box.Top, box.Right, box.Top + w}, pen);
    Fill({box.Left, box.Bottom - w, box.Right, box.Bottom}, pen);
    Fill({box.Left, box.Top + w, box.Left + w, box.Bottom - w}, pen);
    Fill({box.Right - w, box.Top + w, box.Right, box.Bottom - w}, pen);
    if (BrushFills()) Fill(box.Inflate(-w, -w), BrushColor());
}

bool TQtCanvas::EllipseRow(const TRect& aBox, int anInset, int y, int& aFirst, int& aLast) {
    // In doubled coordinates, so that centres and radii are integers: a pixel (x, y) lies inside
    // when X^2 * b^2 + Y^2 * a^2 <= a^2 * b^2, with X = 2x + 1 - (Left + Right), Y likewise and
    // a, b the box's width and height less twice the inset.
    const int64_t a = static_cast<int64_t>(aBox.Width()) - 2 * static_cast<int64_t>(anInset);
    const int64_t b = static_cast<int64_t>(aBox.Height()) - 2 * static_cast<int64_t>(anInset);
    if (a <= 0 || b <= 0) return false;
    const int64_t centreX = static_cast<int64_t>(aBox.Left) + aBox.Right;
    const int64_t centreY = static_cast<int64_t>(aBox.Top) + aBox.Bottom;
    const int64_t dy = 2 * static_cast<int64_t>(y) + 1 - centreY;
    if (dy < -b || dy > b) return false;
    const TWide room = static_cast<TWide>(a) * a * (static_cast<TWide>(b) * b - static_cast<TWide>(dy) * dy);
    // The largest X with X^2 * b^2 <= room; X^2 is whole, so the quotient may be rounded down.
    const int64_t dx = IntSqrt(room / (static_cast<TWide>(b) * b));
    const int64_t first = CeilDiv(-dx + centreX - 1, 2);
    const int64_t last = FloorDiv(dx + centreX - 1, 2);
    if (first > last) return false;
    aFirst = static_cast<int>(first);
    aLast = static_cast<int>(last);
    return true;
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
    const QRgb penPixel = aStroke ? PenColor().rgb() : 0;
    const QRgb brushPixel = aFills ? BrushColor().rgb() : 0;
    QImage image(aWidth, aHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const TRect box{0, 0, aWidth, aHeight};
    for (int y = 0; y < aHeight; ++y) {
        int outerFirst = 0;
        int outerLast = 0;
        if (!EllipseRow(box, 0, y, outerFirst, outerLast)) continue;
        int innerFirst = outerFirst;
        int innerLast = outerLast;
        if (anInset > 0 && !EllipseRow(box, anInset, y, innerFirst, innerLast)) {
            innerFirst = outerLast + 1;
            innerLast = outerLast;
        }
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = outerFirst; x <= outerLast; ++x) {
            const bool inside = x >= innerFirst && x <= innerLast;
            if (inside && aFills) line[x] = brushPixel;
            if (!inside && aStroke) line[x] = penPixel;
        }
    }
    TQtPixelTarget::TShape shape(image);
    FStamps.push_back({aWidth, aHeight, anInset, pen, brush, std::move(image), std::move(shape)});
    FLastStamp = FStamps.size() - 1;
    return FStamps.back();
}

void TQtCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
    const TRect box = DeviceBox(X1, Y1, X2, Y2);
    if (box.IsEmpty()) return;
    const TStroke stroke = Stroke();
    const bool fills = BrushFills();
    // The width of the outline: none for a clear pen; a patterned pen's pixels are Qt's, but the
    // brush stops one pixel inside the edge as under a 1-pixel pen.
    const int inset = stroke == TStroke::None ? 0 : (stroke == TStroke::Pattern ? 1 : PenWidth());
    if (stroke != TStroke::Pattern && box.Width() <= MaxStampSize && box.Height() <= MaxStampSize) {
        // One blit in place of a few fills per row; the clip cuts it as it cuts them.
        const TEllipseStamp& stamp = EllipseStamp(box.Width(), box.Height(), inset, stroke == TStroke::Solid, fills);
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
        int outerFirst = 0;
        int outerLast = 0;
        if (!EllipseRow(box, 0, y, outerFirst, outerLast)) continue;
        int innerFirst = 0;
        int innerLast = -1;
        if (inset == 0) {
            innerFirst = outerFirst;
            innerLast = outerLast;
        } else if (!EllipseRow(box, inset, y, innerFirst, innerLast)) {
            innerFirst = outerLast + 1;
            innerLast = outerLast;
        }
        if (fills) FillRow(y, std::max(innerFirst, rows.Left), std::min(innerLast, rows.Right - 1), BrushColor());
        if (stroke != TStroke::Solid) continue;
        const QColor& pen = PenColor();
        FillRow(y, std::max(outerFirst, rows.Left), std::min(innerFirst - 1, rows.Right - 1), pen);
        FillRow(y, std::max(innerLast + 1, rows.Left), std::min(outerLast, rows.Right - 1), pen);
    }
    if (stroke == TStroke::Pattern) {
        UsePatternPen();
        FPainter.drawEllipse(box.Left, box.Top, box.Width() - 1, box.Height() - 1);
    }
}

void TQtCanvas::DoMoveTo(TPoint) {}

void TQtCanvas::DoLineTo(TPoint aFrom, TPoint aTo) {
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
    const int w = PenWidth();
    const int before = w / 2;
    // Walk along the major axis; `along` and `across` name the axes so one loop serves both.
    const int64_t dx = static_cast<int64_t>(to.X) - from.X;
    const int64_t dy = static_cast<int64_t>(to.Y) - from.Y;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const int64_t steps = xMajor ? std::abs(dx) : std::abs(dy);
    const int64_t dAlong = xMajor ? dx : dy;
    const int64_t dAcross = xMajor ? dy : dx;
    const int64_t startAlong = xMajor ? from.X : from.Y;
    const int64_t startAcross = xMajor ? from.Y : from.X;
    const int64_t sign = dAlong > 0 ? 1 : -1;
    // Only the steps whose square can reach the visible area along the major axis.
    const TRect reach = Reach();
    if (reach.IsEmpty()) return;
    const int64_t lowAlong = (xMajor ? reach.Left : reach.Top) + before - w + 1;
    const int64_t highAlong = (xMajor ? reach.Right : reach.Bottom) - 1 + before;
    int64_t firstStep = sign > 0 ? lowAlong - startAlong : startAlong - highAlong;
    int64_t lastStep = sign > 0 ? highAlong - startAlong : startAlong - lowAlong;
    firstStep = std::max<int64_t>(firstStep, 0);
    lastStep = std::min<int64_t>(lastStep, steps - 1);
    if (firstStep > lastStep) return;

    const QColor& pen = PenColor();
    const auto flush = [&](int64_t aRunStart, int64_t aRunEnd, int64_t anAcross) {
        const int64_t low = std::min(aRunStart, aRunEnd) - before;
        const int64_t high = std::max(aRunStart, aRunEnd) - before + w;
        const int64_t across = anAcross - before;
        const TRect run = xMajor ? TRect{static_cast<int>(low), static_cast<int>(across), static_cast<int>(high),
                                         static_cast<int>(across + w)}
                                 : TRect{static_cast<int>(across), static_cast<int>(low), static_cast<int>(across + w),
                                         static_cast<int>(high)};
        Fill(run, pen);
    };
    int64_t runStart = 0;
    int64_t runAcross = 0;
    int64_t previous = 0;
    for (int64_t i = firstStep; i <= lastStep; ++i) {
        const int64_t along = startAlong + sign * i;
        const int64_t across = startAcross + FloorDiv(2 * i * dAcross + steps, 2 * steps);
        if (i == firstStep) {
            runStart = along;
            runAcross = across;
        } else if (across != runAcross) {
            flush(runStart, previous, runAcross);
            runStart = along;
            runAcross = across;
        }
        previous = along;
    }
    flush(runStart, previous, runAcross);
}

void TQtCanvas::DoFrame3D(const TRect& aRect, TColor aTopLeft, TColor aBottomRight, int aWidth) {
    const TRect outer = aRect.Offset(Origin().X, Origin().Y);
    const QColor topLeft = ToQColor(aTopLeft, FPalette);
    const QColor bottomRight = ToQColor(aBottomRight, FPalette);
    for (int i = 0; i < aWidth; ++i) {
        const TRect r = outer.Inflate(-i, -i);
        if (r.IsEmpty()) break;
        Fill({r.Left, r.Top, r.Right - 1, r.Top + 1}, topLeft);
        Fill({r.Left, r.Top, r.Left + 1, r.Bottom - 1}, topLeft);
        Fill({r.Left, r.Bottom - 1, r.Right, r.Bottom}, bottomRight);
        Fill({r.Right - 1, r.Top, r.Right, r.Bottom - 1}, bottomRight);
    }
}

void TQtCanvas::UsePatternPen() {
    Flush();
    QPen pen(PenColor());
    pen.setWidth(0);
    pen.setStyle(Pen().Style == TPenStyle::psDot ? Qt::DotLine : Qt::DashLine);
    pen.setCapStyle(Qt::FlatCap);
    FPainter.setPen(pen);
    FPainter.setBrush(Qt::NoBrush);
}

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
    if (BrushFills()) Fill(box, BrushColor());
    Flush();
    FPainter.setFont(FFont);
    FPainter.setPen(ToQColor(Font().Color, FPalette));
    FPainter.drawText(box.Left, box.Top + metrics.ascent(), text);
}

void TQtCanvas::StateChanged() {
    FPixelTarget.reset();
    FReach.reset();
    if (DeviceClip())
        FPainter.setClipRect(ToQRect(*DeviceClip()));
    else
        FPainter.setClipping(false);
}
