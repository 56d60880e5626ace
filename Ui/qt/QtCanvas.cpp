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

TQtCanvas::TStroke TQtCanvas::Stroke() const {
    switch (Pen().Style) {
        case TPenStyle::psClear: return TStroke::None;
        case TPenStyle::psSolid: return TStroke::Solid;
        case TPenStyle::psDash:
        case TPenStyle::psDot: return Pen().Width <= 1 ? TStroke::Pattern : TStroke::Solid;
    }
    return TStroke::Solid;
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

TRect TQtCanvas::Reach() const {
    if (DeviceClip()) return *DeviceClip();
    const QPaintDevice* device = FPainter.device();
    return device != nullptr ? TRect{0, 0, device->width(), device->height()} : TRect{};
}

TRect TQtCanvas::DeviceBox(int X1, int Y1, int X2, int Y2) const {
    const TPoint o = Origin();
    return {std::min(X1, X2) + o.X, std::min(Y1, Y2) + o.Y, std::max(X1, X2) + o.X, std::max(Y1, Y2) + o.Y};
}

void TQtCanvas::Fill(const TRect& aDeviceRect, const QColor& aColor) {
    if (aDeviceRect.IsEmpty()) return;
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

const QImage& TQtCanvas::EllipseStamp(int aWidth, int aHeight, int anInset, bool aStroke, bool aFills) {
    const QRgb pen = aStroke ? PenColor().rgb() : 0;
    const QRgb brush = aFills ? BrushColor().rgb() : 0;
    for (const TEllipseStamp& stamp : FStamps)
        if (stamp.Width == aWidth && stamp.Height == aHeight && stamp.Inset == anInset && stamp.Pen == pen && stamp.Brush == brush)
            return stamp.Image;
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
            if (inside && aFills) line[x] = brush;
            if (!inside && aStroke) line[x] = pen;
        }
    }
    FStamps.push_back({aWidth, aHeight, anInset, pen, brush, std::move(image)});
    return FStamps.back().Image;
}

void TQtCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
    const TRect box = DeviceBox(X1, Y1, X2, Y2);
    const TRect rows = box.Intersect(Reach());
    if (rows.IsEmpty()) return;
    const TStroke stroke = Stroke();
    const bool fills = BrushFills();
    // The width of the outline: none for a clear pen; a patterned pen's pixels are Qt's, but the
    // brush stops one pixel inside the edge as under a 1-pixel pen.
    const int inset = stroke == TStroke::None ? 0 : (stroke == TStroke::Pattern ? 1 : PenWidth());
    if (stroke != TStroke::Pattern && box.Width() <= MaxStampSize && box.Height() <= MaxStampSize) {
        // One blit in place of a few fills per row; the painter's clip cuts it as it cuts them.
        FPainter.drawImage(box.Left, box.Top, EllipseStamp(box.Width(), box.Height(), inset, stroke == TStroke::Solid, fills));
        return;
    }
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
    FPainter.setFont(FFont);
    FPainter.setPen(ToQColor(Font().Color, FPalette));
    FPainter.drawText(box.Left, box.Top + metrics.ascent(), text);
}

void TQtCanvas::StateChanged() {
    if (DeviceClip())
        FPainter.setClipRect(ToQRect(*DeviceClip()));
    else
        FPainter.setClipping(false);
}
