#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>
#include <QtGlobal>
#include <array>
#include <cstdint>
#include <vector>

class QPainter;

// The pixels under a QPainter, written straight where that gives exactly the pixels the
// painter would: it paints on a 32-bit QImage (RGB32, ARGB32 or premultiplied ARGB32, as a
// widget's backing store and the toolkit's pictures are) through a whole-pixel translation,
// source-over at full opacity, so that an opaque colour simply replaces a pixel. The clip is
// the painter's own and the device's system clip (a widget's paint region), both read when
// the target is made: make it again after the painter's clip, transform or device changes.
class TQtPixelTarget {
public:
    // The opaque pixels of a small picture, as spans of up to four pixels side by side in a
    // row, each written with one or two moves.
    class TShape {
    public:
        // The pixels of anImage (a 32-bit ARGB format) whose alpha is not 0, taken as opaque.
        explicit TShape(const QImage& anImage);

        struct TSpan {
            std::array<QRgb, 4> Pixels;  // the first Count of them
            int Y;
            int X;
            int Count;  // 1..4
        };
        int Width() const { return FWidth; }
        int Height() const { return FHeight; }
        const std::vector<TSpan>& Spans() const { return FSpans; }

    private:
        int FWidth;
        int FHeight;
        std::vector<TSpan> FSpans;
    };

    explicit TQtPixelTarget(const QPainter& aPainter);

    // False: the painter's drawing is none of the above, draw through the painter.
    bool Usable() const { return FBits != nullptr; }
    // Writes aShape with its top-left corner at (X, Y) in painter coordinates, cut by the clip.
    void Draw(int X, int Y, const TShape& aShape) {
        const int64_t left = int64_t{X} + FOffsetX;
        const int64_t top = int64_t{Y} + FOffsetY;
        // Most shapes lie inside a clip of one rectangle; a shape off the clip's bounds is
        // left out before any coordinate nears the ends of int.
        if (FClip.size() == 1 && left >= FClipLeft && top >= FClipTop && left + aShape.Width() <= FClipRight &&
            top + aShape.Height() <= FClipBottom)
            DrawWhole(static_cast<int>(left), static_cast<int>(top), aShape);
        else if (left < FClipRight && top < FClipBottom && left + aShape.Width() > FClipLeft && top + aShape.Height() > FClipTop)
            DrawCut(static_cast<int>(left), static_cast<int>(top), aShape);
    }

private:
    // Draw for a shape at (aLeft, aTop) in image coordinates that meets the clip's bounds and
    // may be cut by the clip.
    void DrawCut(int aLeft, int aTop, const TShape& aShape);
    // Writes the pixels of aShape at (aLeft, aTop) in image coordinates that lie in aCut.
    void DrawInside(int aLeft, int aTop, const TShape& aShape, const QRect& aCut);
    // Writes aShape at (aLeft, aTop), where its whole box lies in the clip.
    void DrawWhole(int aLeft, int aTop, const TShape& aShape);

    uchar* FBits = nullptr;
    qsizetype FStride = 0;
    int FOffsetX = 0;
    int FOffsetY = 0;
    std::vector<QRect> FClip;  // in image coordinates, disjoint
    // The clip's bounding box, right and bottom just outside.
    int FClipLeft = 0;
    int FClipTop = 0;
    int FClipRight = 0;
    int FClipBottom = 0;
};
