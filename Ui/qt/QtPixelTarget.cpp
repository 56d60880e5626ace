/*
 * Copies small opaque pictures straight into the image memory under a painter, without the
 * painter's own drawing. The constructor tests the painter one condition after another and returns
 * at the first that fails; FBits is set near its end, so an early return leaves the target
 * unusable. A TShape is built once from a picture and can then be drawn many times. Draw sends it
 * to DrawWhole when no cutting is needed and otherwise to DrawCut, which falls back on DrawInside
 * for each clip rectangle.
 */
#include "Ui/qt/QtPixelTarget.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// An offset of 12.0 passes and 12.5 does not. The 1e9 limit keeps the later casts to int in range
// and also turns away infinite offsets, which equal their own rounding.
bool IsWholePixelTranslation(const QTransform& aTransform) {
    return aTransform.type() <= QTransform::TxTranslate && std::nearbyint(aTransform.dx()) == aTransform.dx() &&
           std::nearbyint(aTransform.dy()) == aTransform.dy() && std::abs(aTransform.dx()) < 1e9 &&
           std::abs(aTransform.dy()) < 1e9;
}

// These formats share one layout, and an opaque colour has the same 32 bits in each, so pixels can
// be copied without conversion.
bool IsOpaque32BitFormat(QImage::Format aFormat) {
    return aFormat == QImage::Format_RGB32 || aFormat == QImage::Format_ARGB32 ||
           aFormat == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

TQtPixelTarget::TQtPixelTarget(const QPainter& aPainter) {
    if (!aPainter.isActive()) return;
    QPaintEngine* engine = aPainter.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster) return;
    // The device the engine paints on; for a widget that is its backing store's image.
    QPaintDevice* device = engine->paintDevice();
    // This test must come before the cast below, which is valid only for a QImage.
    if (device == nullptr || device->devType() != QInternal::Image) return;
    auto* image = static_cast<QImage*>(device);
    if (!IsOpaque32BitFormat(image->format())) return;
    if (aPainter.compositionMode() != QPainter::CompositionMode_SourceOver || aPainter.opacity() != 1.0) return;
    const QTransform transform = aPainter.deviceTransform();
    if (!IsWholePixelTranslation(transform)) return;
    FOffsetX = static_cast<int>(transform.dx());
    FOffsetY = static_cast<int>(transform.dy());

    QRegion clip(image->rect());
    // The painter's clip is in its own coordinates and has to be moved by the offset; the system
    // clip below is in device coordinates already.
    if (aPainter.hasClipping()) clip &= aPainter.clipRegion().translated(FOffsetX, FOffsetY);
    const QRegion system = engine->systemClip();
    // An empty system clip means that none is set, not that everything is cut away.
    if (!system.isEmpty()) clip &= system;
    FClip.assign(clip.begin(), clip.end());
    const QRect bounds = clip.boundingRect();
    FClipLeft = bounds.left();
    FClipTop = bounds.top();
    // QRect::right() is the last column inside, so the outer edge comes from the width: left 10
    // and width 5 give 15, where right() is 14.
    FClipRight = bounds.left() + bounds.width();
    FClipBottom = bounds.top() + bounds.height();
    // The engine writes through the data it found when painting began; constBits() is that
    // data without detaching the image from its other copies, as the engine does not either.
    FBits = const_cast<uchar*>(image->constBits());
    FStride = image->bytesPerLine();
}

void TQtPixelTarget::DrawCut(int aLeft, int aTop, const TShape& aShape) {
    const int right = aLeft + aShape.Width();  // just outside
    const int bottom = aTop + aShape.Height();
    for (const QRect& part : FClip) {
        if (aLeft >= part.left() && aTop >= part.top() && right <= part.left() + part.width() &&
            bottom <= part.top() + part.height()) {
            DrawWhole(aLeft, aTop, aShape);
            return;
        }
    }
    // The rectangles are disjoint, so no pixel is written twice. A box over columns 8 to 13 with
    // clip parts 0 to 9 and 10 to 19 gets 8 and 9 from the first, the rest from the second.
    for (const QRect& part : FClip) DrawInside(aLeft, aTop, aShape, part);
}

void TQtPixelTarget::DrawInside(int aLeft, int aTop, const TShape& aShape, const QRect& aCut) {
    for (const TShape::TSpan& span : aShape.Spans()) {
        const int y = aTop + span.Y;
        if (y < aCut.top() || y > aCut.bottom()) continue;
        // With aLeft 8, span.X 1 and Count 4 the span covers columns 9 to 12; a cut from 10 to 11
        // gives first 1 and last 2. A span wholly outside gives last below first, and the loop
        // writes nothing.
        const int first = std::max(0, aCut.left() - aLeft - span.X);
        const int last = std::min(span.Count - 1, aCut.right() - aLeft - span.X);
        auto* at = reinterpret_cast<QRgb*>(FBits + static_cast<qsizetype>(y) * FStride) + aLeft + span.X;
        for (int i = first; i <= last; ++i) at[i] = span.Pixels[static_cast<size_t>(i)];
    }
}

// Tests no bounds: the caller must have found the whole box inside the clip.
void TQtPixelTarget::DrawWhole(int aLeft, int aTop, const TShape& aShape) {
    for (const TShape::TSpan& span : aShape.Spans()) {
        auto* at = reinterpret_cast<QRgb*>(FBits + static_cast<qsizetype>(aTop + span.Y) * FStride) + aLeft + span.X;
        // Moves of a known size, which the compiler makes single loads and stores.
        const QRgb* from = span.Pixels.data();
        switch (span.Count) {
            case 4: std::memcpy(at, from, 4 * sizeof(QRgb)); break;
            // Two moves, so that the pixel after the third is left alone.
            case 3: std::memcpy(at, from, 2 * sizeof(QRgb)); at[2] = from[2]; break;
            case 2: std::memcpy(at, from, 2 * sizeof(QRgb)); break;
            default: at[0] = from[0]; break;
        }
    }
}

TQtPixelTarget::TShape::TShape(const QImage& anImage) : FWidth(anImage.width()), FHeight(anImage.height()) {
    for (int y = 0; y < FHeight; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(anImage.constScanLine(y));
        for (int x = 0; x < FWidth; ++x) {
            if (qAlpha(line[x]) == 0) continue;
            // The row test is needed: a span ending before column 3 would otherwise take in a
            // pixel at column 3 of the next row. Six opaque pixels from x = 2 become a span of
            // four at 2 and one of two at 6.
            if (!FSpans.empty() && FSpans.back().Y == y && FSpans.back().X + FSpans.back().Count == x &&
                FSpans.back().Count < 4) {
                FSpans.back().Pixels[static_cast<size_t>(FSpans.back().Count++)] = line[x];
            } else {
                FSpans.push_back({{line[x], 0, 0, 0}, y, x, 1});
            }
        }
    }
}
