/*
 * Small value types for points, sizes and rectangles, whose operations return new values and leave
 * their operands unchanged. Nothing forces a rectangle's edges into order; one with Right below
 * Left can exist and counts as empty.
 */
#pragma once

#include <algorithm>

// Integer geometry. Rectangles are half-open: Left and Top lie inside, Right and Bottom just
// outside, so a control at Left 10 with Width 5 covers x = 10..14.

struct TPoint {
    int X = 0;
    int Y = 0;

    friend bool operator==(const TPoint&, const TPoint&) = default;
    friend TPoint operator+(TPoint a, TPoint b) { return {a.X + b.X, a.Y + b.Y}; }
    friend TPoint operator-(TPoint a, TPoint b) { return {a.X - b.X, a.Y - b.Y}; }
};

struct TSize {
    int Width = 0;
    int Height = 0;

    friend bool operator==(const TSize&, const TSize&) = default;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    static TRect FromBounds(int aLeft, int aTop, int aWidth, int aHeight) {
        return {aLeft, aTop, aLeft + aWidth, aTop + aHeight};
    }

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool Contains(TPoint aPoint) const {
        return aPoint.X >= Left && aPoint.X < Right && aPoint.Y >= Top && aPoint.Y < Bottom;
    }
    TRect Offset(int dx, int dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
    // Negative amounts shrink: -1, -1 turns 7 by 14 into 5 by 12. Shrinking too far crosses the
    // edges, which IsEmpty reports.
    TRect Inflate(int dx, int dy) const { return {Left - dx, Top - dy, Right + dx, Bottom + dy}; }
    TRect Intersect(const TRect& anOther) const {
        TRect r{std::max(Left, anOther.Left), std::max(Top, anOther.Top), std::min(Right, anOther.Right),
                std::min(Bottom, anOther.Bottom)};
        // Rectangles that miss each other would leave crossed edges, such as Left 10 and Right 5;
        // returning zeros makes all empty results compare equal.
        if (r.IsEmpty()) return {};
        return r;
    }

    friend bool operator==(const TRect&, const TRect&) = default;
};
