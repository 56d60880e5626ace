#include "Ui/qt/QtPixelTarget.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace {

bool IsWholePixelTranslation(const QTransform& aTransform) {
    return aTransform.type() <= QTransform::TxTranslate && std::nearbyint(aTransform.dx()) == aTransform.dx() &&
           std::nearbyint(aTransform.dy()) == aTransform.dy() && std::abs(aTransform.dx()) < 1e9 &&
           std::abs(aTransform.dy()) < 1e9;
}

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
    if (device == nullptr || device->devType() != QInternal::Image) return;
    auto* image = static_cast<QImage*>(device);
    if (!IsOpaque32BitFormat(image->format())) return;
    if (aPainter.compositionMode() != QPainter::CompositionMode_SourceOver || aPainter.opacity() != 1.0) return;
    const QTransform transform = aPainter.deviceTransform();
    if (!IsWholePixelTranslation(transform)) return;
    FOffsetX = static_cast<int>(transform.dx());
    FOffsetY = static_cast<int>(transform.dy());

    QRegion clip(image->rect());
    if (aPainter.hasClipping()) clip &= aPainter.clipRegion().translated(FOffsetX, FOffsetY);
    const QRegion system = engine->systemClip();
    if (!system.isEmpty()) clip &= system;
    FClip.assign(clip.begin(), clip.end());
    const QRect bounds = clip.boundingRect();
    FClipLeft = bounds.left();
    FClipTop = bounds.top();
    FClipRight = bounds.left() + bounds.width();
    FClipBottom = bounds.top() + bounds.height();
    // The engine writes through the data it found when painting began; constBits() is that
    // data without detaching the image from its other copies, as the engine does not either.
    FBits = const_cast<uchar*>(image->constBits());
    FStride = image->bytesPerLine();
}

void TQtPixelTarget::Draw(int X, int Y, const TShape& aShape) {
    const int left = X + FOffsetX;
    const int top = Y + FOffsetY;
    const int right = left + aShape.Width();  // just outside, as are the bounds below
    const int bottom = top + aShape.Height();
    if (left >= FClipRight || top >= FClipBottom || right <= FClipLeft || bottom <= FClipTop) return;
    for (const QRect& part : FClip) {
        if (left >= part.left() && top >= part.top() && right <= part.left() + part.width() &&
            bottom <= part.top() + part.height()) {
            DrawGroups(left, top, aShape);
            return;
        }
    }
    for (const QRect& part : FClip) DrawRuns(left, top, aShape, part);
}

void TQtPixelTarget::DrawRuns(int aLeft, int aTop, const TShape& aShape, const QRect& aCut) {
    for (const TShape::TRun& run : aShape.Runs()) {
        const int y = aTop + run.Y;
        if (y < aCut.top() || y > aCut.bottom()) continue;
        const int first = std::max(run.First, aCut.left() - aLeft);
        const int last = std::min(run.Last, aCut.right() - aLeft);
        if (first > last) continue;
        auto* row = reinterpret_cast<QRgb*>(FBits + static_cast<qsizetype>(y) * FStride) + aLeft;
        std::copy(aShape.Row(run.Y) + first, aShape.Row(run.Y) + last + 1, row + first);
    }
}

void TQtPixelTarget::DrawGroups(int aLeft, int aTop, const TShape& aShape) {
    for (const TShape::TGroup& group : aShape.Groups()) {
        auto* at = reinterpret_cast<QRgb*>(FBits + static_cast<qsizetype>(aTop + group.Y) * FStride) + aLeft + group.X;
        if (group.Opaque == 0xFU) {
            std::copy_n(group.Pixels.data(), 4, at);
        } else {
            for (unsigned i = 0; i < 4; ++i)
                if ((group.Opaque & (1U << i)) != 0) at[i] = group.Pixels[i];
        }
    }
}

TQtPixelTarget::TShape::TShape(const QImage& anImage) : FWidth(anImage.width()), FHeight(anImage.height()) {
    FPixels.resize(static_cast<size_t>(FWidth) * static_cast<size_t>(FHeight));
    for (int y = 0; y < FHeight; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(anImage.constScanLine(y));
        std::copy(line, line + FWidth, FPixels.begin() + static_cast<ptrdiff_t>(y) * FWidth);
        for (int x = 0; x < FWidth; ++x) {
            if (qAlpha(line[x]) == 0) continue;
            if (!FRuns.empty() && FRuns.back().Y == y && FRuns.back().Last == x - 1)
                FRuns.back().Last = x;
            else
                FRuns.push_back({y, x, x});
        }
        for (int x = 0; x < FWidth; x += 4) {
            TGroup group{{}, y, x, 0};
            for (int i = 0; i < 4 && x + i < FWidth; ++i) {
                if (qAlpha(line[x + i]) == 0) continue;
                group.Pixels[static_cast<size_t>(i)] = line[x + i];
                group.Opaque |= 1U << i;
            }
            if (group.Opaque != 0) FGroups.push_back(group);
        }
    }
}
