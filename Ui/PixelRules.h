#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "Ui/Rect.h"

// The pixels that a canvas's drawing covers, the same on every surface (the screen's canvas and
// the headless raster), in device pixels: pixel (x, y) is the unit square from (x, y) to
// (x + 1, y + 1). Corners may come in either order; w is the pen width (below 1 counts as 1).
//
// - FillRect(L, T, R, B): pixels x = L..R-1, y = T..B-1, in the brush.
// - Rectangle(X1, Y1, X2, Y2): covers x = X1..X2-1, y = Y1..Y2-1 and nothing else. The pen
//   draws the outermost w rings of that box, inside it, so a frame is always seen whole; the
//   brush fills the rest. Rectangle(1, 1, 80, 80) with a 4-pixel pen frames x = 1..4 and
//   76..79 (likewise y) and fills 5..75; row and column 0 are not touched.
// - Ellipse(X1, Y1, X2, Y2): the ellipse inscribed in the box x = X1..X2 (as a continuous
//   area) covers the pixels whose centres lie inside it or on its edge. The pen draws those
//   pixels that the ellipse shrunk by w on every side does not cover; the brush fills the
//   rest. A 4 x 4 box gives 12 pixels (its corners stay out): a ring of 8 in the pen and the
//   middle 2 x 2 in the brush.
// - LineTo from (x0, y0) to (x1, y1): one pixel per step along the longer axis, from the start
//   up to, not including, the end point; the other coordinate is rounded to nearest, halves
//   towards the larger coordinate. A pen w wide paints a w x w square at each of these pixels,
//   reaching w / 2 pixels to the left and above (rounded down) and the rest to the right and
//   below.
// - Frame3D: ring i (0..w-1, from the outside in) has its top and left edges in the top-left
//   colour and its bottom and right edges in the bottom-right colour; the top-right and
//   bottom-left corner pixels belong to the bottom-right colour.
// - A pen of style psClear draws nothing: Rectangle and Ellipse fill their whole shape with the
//   brush. A brush of style bsClear fills nothing.
// - psDash and psDot apply to a 1-pixel pen (a wider pen draws solid): the same paths in the
//   canvas's own dash and dot patterns.
// - A pen scale (TCanvasOptions) multiplies w, rounded to whole pixels (PenPixels).
// - Text is the canvas's own: its box (TextExtent wide, the font's height high) is filled with
//   the brush first unless the brush is bsClear, and the glyphs lie inside it.
//
// The functions below are that arithmetic, free of any surface: each hands the rectangles or
// rows a shape covers to the caller, which fills them. All of it is exact in integers, also for
// coordinates at the ends of int.
namespace PixelRules {

// The box of two corners given in either order.
inline TRect Box(int X1, int Y1, int X2, int Y2) {
    return {std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2)};
}

// The pen's width in whole pixels: below 1 counts as 1; a pen scale (a canvas option) multiplies
// it, rounded to nearest, at least 1 and at most 2^24 (no wider pen means anything on a surface,
// and twice it still fits an int).
inline int PenPixels(int aPenWidth, double aScale = 1.0) {
    const int width = aPenWidth < 1 ? 1 : aPenWidth;
    if (aScale == 1.0) return width;
    constexpr double MaxWidth = 1 << 24;
    return static_cast<int>(std::clamp(std::round(width * aScale), 1.0, MaxWidth));
}

// Rectangle's box under a solid pen aPenWidth pixels wide (at least 1): the frame as FrameCount
// rectangles, and Inside for the brush (empty when the pen meets itself and the frame is the
// whole box).
struct TRectangleParts {
    std::array<TRect, 4> Frame;
    int FrameCount = 0;
    TRect Inside;
};

inline TRectangleParts RectangleParts(const TRect& aBox, int aPenWidth) {
    const int w = aPenWidth;
    TRectangleParts parts;
    if (2 * static_cast<int64_t>(w) >= aBox.Width() || 2 * static_cast<int64_t>(w) >= aBox.Height()) {
        parts.Frame[0] = aBox;
        parts.FrameCount = 1;
        return parts;
    }
    parts.Frame = {TRect{aBox.Left, aBox.Top, aBox.Right, aBox.Top + w},
                   TRect{aBox.Left, aBox.Bottom - w, aBox.Right, aBox.Bottom},
                   TRect{aBox.Left, aBox.Top + w, aBox.Left + w, aBox.Bottom - w},
                   TRect{aBox.Right - w, aBox.Top + w, aBox.Right, aBox.Bottom - w}};
    parts.FrameCount = 4;
    parts.Inside = aBox.Inflate(-w, -w);
    return parts;
}

namespace Detail {

// Products of squared radii overflow 64 bits for boxes a few hundred thousand pixels wide.
__extension__ using TWide = __int128;

inline int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

inline int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

// The largest m >= 0 with m * m <= aValue (aValue >= 0).
inline int64_t IntSqrt(TWide aValue) {
    auto m = static_cast<int64_t>(std::sqrt(static_cast<long double>(aValue)));
    while (m > 0 && static_cast<TWide>(m) * m > aValue) --m;
    while (static_cast<TWide>(m + 1) * (m + 1) <= aValue) ++m;
    return m;
}

}  // namespace Detail

// The pixels of the ellipse inscribed in aBox, less anInset on every side, in row y: false
// when the row has none, else the first and last of them.
inline bool EllipseSpan(const TRect& aBox, int anInset, int y, int& aFirst, int& aLast) {
    using Detail::TWide;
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
    const int64_t dx = Detail::IntSqrt(room / (static_cast<TWide>(b) * b));
    const int64_t first = Detail::CeilDiv(-dx + centreX - 1, 2);
    const int64_t last = Detail::FloorDiv(dx + centreX - 1, 2);
    if (first > last) return false;
    aFirst = static_cast<int>(first);
    aLast = static_cast<int>(last);
    return true;
}

// Row y of Ellipse in aBox with an outline anInset pixels wide (0: none): the ellipse's pixels
// First..Last, and among them the inside InnerFirst..InnerLast (none when InnerFirst >
// InnerLast); the outline is the rest. Without an outline the inside is the whole row.
struct TEllipseRow {
    int First = 0;
    int Last = -1;
    int InnerFirst = 0;
    int InnerLast = -1;
};

inline bool EllipseRow(const TRect& aBox, int anInset, int y, TEllipseRow& aRow) {
    if (!EllipseSpan(aBox, 0, y, aRow.First, aRow.Last)) return false;
    if (anInset == 0) {
        aRow.InnerFirst = aRow.First;
        aRow.InnerLast = aRow.Last;
    } else if (!EllipseSpan(aBox, anInset, y, aRow.InnerFirst, aRow.InnerLast)) {
        aRow.InnerFirst = aRow.Last + 1;
        aRow.InnerLast = aRow.Last;
    }
    return true;
}

// LineTo from aFrom to aTo under a solid pen aPenWidth pixels wide (at least 1): hands aRun
// the rectangles it covers, each a run of steps in one row (or column) of the longer axis.
// Only the steps whose square can reach aReach are walked; aReach may cut the runs further.
template <class F>
void LineRuns(TPoint aFrom, TPoint aTo, int aPenWidth, const TRect& aReach, F aRun) {
    if (aFrom == aTo || aReach.IsEmpty()) return;
    const int w = aPenWidth;
    const int before = w / 2;
    // Walk along the major axis; `along` and `across` name the axes so one loop serves both.
    const int64_t dx = static_cast<int64_t>(aTo.X) - aFrom.X;
    const int64_t dy = static_cast<int64_t>(aTo.Y) - aFrom.Y;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const int64_t steps = xMajor ? std::abs(dx) : std::abs(dy);
    const int64_t dAlong = xMajor ? dx : dy;
    const int64_t dAcross = xMajor ? dy : dx;
    const int64_t startAlong = xMajor ? aFrom.X : aFrom.Y;
    const int64_t startAcross = xMajor ? aFrom.Y : aFrom.X;
    const int64_t sign = dAlong > 0 ? 1 : -1;
    const int64_t lowAlong = static_cast<int64_t>(xMajor ? aReach.Left : aReach.Top) + before - w + 1;
    const int64_t highAlong = static_cast<int64_t>(xMajor ? aReach.Right : aReach.Bottom) - 1 + before;
    int64_t firstStep = sign > 0 ? lowAlong - startAlong : startAlong - highAlong;
    int64_t lastStep = sign > 0 ? highAlong - startAlong : startAlong - lowAlong;
    firstStep = std::max<int64_t>(firstStep, 0);
    lastStep = std::min<int64_t>(lastStep, steps - 1);
    if (firstStep > lastStep) return;

    const auto flush = [&](int64_t aRunStart, int64_t aRunEnd, int64_t anAcross) {
        const int64_t low = std::min(aRunStart, aRunEnd) - before;
        const int64_t high = std::max(aRunStart, aRunEnd) - before + w;
        const int64_t across = anAcross - before;
        aRun(xMajor ? TRect{static_cast<int>(low), static_cast<int>(across), static_cast<int>(high),
                            static_cast<int>(across + w)}
                    : TRect{static_cast<int>(across), static_cast<int>(low), static_cast<int>(across + w),
                            static_cast<int>(high)});
    };
    int64_t runStart = 0;
    int64_t runAcross = 0;
    int64_t previous = 0;
    for (int64_t i = firstStep; i <= lastStep; ++i) {
        const int64_t along = startAlong + sign * i;
        const int64_t across = startAcross + Detail::FloorDiv(2 * i * dAcross + steps, 2 * steps);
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

// Frame3D's rings in anOuter, aWidth of them from the outside in: hands anEdge each edge's
// rectangle and whether it takes the top-left colour (else the bottom-right one).
template <class F>
void Frame3DEdges(const TRect& anOuter, int aWidth, F anEdge) {
    for (int i = 0; i < aWidth; ++i) {
        const TRect r = anOuter.Inflate(-i, -i);
        if (r.IsEmpty()) break;
        anEdge(TRect{r.Left, r.Top, r.Right - 1, r.Top + 1}, true);
        anEdge(TRect{r.Left, r.Top, r.Left + 1, r.Bottom - 1}, true);
        anEdge(TRect{r.Left, r.Bottom - 1, r.Right, r.Bottom}, false);
        anEdge(TRect{r.Right - 1, r.Top, r.Right, r.Bottom - 1}, false);
    }
}

}  // namespace PixelRules
