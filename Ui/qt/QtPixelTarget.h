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
    // The opaque pixels of a small picture: as runs along its rows, and as groups of four
    // pixels side by side, written four at a time where all four are opaque.
    class TShape {
    public:
        // The pixels of anImage (a 32-bit ARGB format) whose alpha is not 0, taken as opaque.
        explicit TShape(const QImage& anImage);

        struct TRun {
            int Y;
            int First;
            int Last;
        };
        struct TGroup {
            std::array<QRgb, 4> Pixels;
            int Y;
            int X;            // of the group's first pixel, a multiple of 4
            unsigned Opaque;  // bit i set: pixel i is opaque
        };
        int Width() const { return FWidth; }
        int Height() const { return FHeight; }
        const std::vector<TRun>& Runs() const { return FRuns; }
        const std::vector<TGroup>& Groups() const { return FGroups; }
        const QRgb* Row(int y) const { return FPixels.data() + static_cast<size_t>(y) * static_cast<size_t>(FWidth); }

    private:
        int FWidth;
        int FHeight;
        std::vector<QRgb> FPixels;
        std::vector<TRun> FRuns;
        std::vector<TGroup> FGroups;  // only those with an opaque pixel
    };

    explicit TQtPixelTarget(const QPainter& aPainter);

    // False: the painter's drawing is none of the above, draw through the painter.
    bool Usable() const { return FBits != nullptr; }
    // Writes aShape with its top-left corner at (X, Y) in painter coordinates, cut by the clip.
    void Draw(int X, int Y, const TShape& aShape);

private:
    // Writes the runs of aShape at (aLeft, aTop) in image coordinates that lie in aCut.
    void DrawRuns(int aLeft, int aTop, const TShape& aShape, const QRect& aCut);
    // Writes the groups of aShape at (aLeft, aTop), where its whole box lies in the clip.
    void DrawGroups(int aLeft, int aTop, const TShape& aShape);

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
