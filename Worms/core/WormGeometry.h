#pragma once

#include <bit>
#include <cstdint>

#include "Rtl/Rounding.h"
#include "Worms/core/Gene.h"

// The figure of a gene: each byte g is one unit step in the direction g/256 of a full turn,
// starting straight down (byte 0 steps by (0, +1), byte 64 by (+1, 0)). X grows to the right
// and Y downward, as on a canvas. Every value is that of extended precision (long double)
// arithmetic, rounded to double where a point, a bound or an extent is stored.

struct TWormPoint {
    double X;
    double Y;
};

// The smallest and largest X and Y over all points of a walk, the origin included.
struct TWormBounds {
    double MinX;
    double MaxX;
    double MinY;
    double MaxY;
};

// Walks the aSize bytes from the origin into aPoints[0..aSize] and returns the bounds. A size
// of 0 or below walks no step: aPoints[0] is the origin and every bound is 0.
TWormBounds BuildPoints(const TWormData* aBytes, int32_t aSize, TWormPoint* aPoints);

// The same walk computing sine and cosine afresh at every step; BuildPoints must match it bit
// for bit (it looks the 256 possible steps up in a table instead).
TWormBounds BuildPointsReference(const TWormData* aBytes, int32_t aSize, TWormPoint* aPoints);

// Fits aCount points into an aWidth x aHeight box less aClearance on every side, each axis on
// its own: x := (x - MinX) / ExtX * (aWidth - 2 * aClearance) + aClearance, likewise y, where an
// extent below 1 counts as 1. A box narrower than twice the clearance mirrors the figure.
// EIntOverflow when aWidth - 2 * aClearance (or the height's) leaves the signed 32-bit range.
void ScalePoints(TWormPoint* aPoints, int32_t aCount, const TWormBounds& aBounds, int32_t aWidth,
                 int32_t aHeight, uint8_t aClearance);

// The pixel of a scaled coordinate: the nearest integer, ties to even, as RoundToInt (and like
// it, ERangeError outside the signed 32-bit range or for NaN). Adding 1.5 * 2^52 in double
// arithmetic rounds to an integer (ties to even, in the default rounding mode) and leaves it
// in the low bits of the sum's representation, for any |x| up to 2^51; whatever does not come
// out as a signed 32-bit value there (huge values, infinities, NaN) takes the general path.
inline int32_t RoundPixel(double aCoordinate) {
    constexpr double kShifter = 6755399441055744.0;  // 1.5 * 2^52
    constexpr uint64_t kBias = 2147483648ULL;         // 2^31: the int32 range becomes 0..2^32-1
    const uint64_t biased =
        std::bit_cast<uint64_t>(aCoordinate + kShifter) - std::bit_cast<uint64_t>(kShifter) + kBias;
    if (biased <= 4294967295ULL) [[likely]] return static_cast<int32_t>(static_cast<int64_t>(biased) - 2147483648LL);
    return RoundToInt(aCoordinate);
}
