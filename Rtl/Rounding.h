#pragma once

#include <cmath>
#include <cstdint>

#include "Rtl/Exceptions.h"

// Rounds to the nearest integer, ties to the even neighbour (40.5 -> 40, 41.5 -> 42),
// into a signed 32-bit integer; ERangeError outside that range (NaN included).
inline int32_t RoundToInt(long double aValue) {
    const long double r = std::nearbyint(aValue);  // default rounding mode: to nearest, ties to even
    if (!(r >= -2147483648.0L && r <= 2147483647.0L)) throw ERangeError();
    return static_cast<int32_t>(r);
}
