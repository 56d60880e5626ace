#pragma once

#include <cstdint>
#include <memory>

#include "Worms/core/WormGeometry.h"

// The point list of one paint: one block of Size + 1 points (just the origin's slot for a size
// of 0 or below), freed when the holder goes, on every path. EIntOverflow when the block's size
// in bytes does not fit in a signed 32-bit integer, EOutOfMemory when it cannot be had; both
// before anything is allocated or drawn. The points are not initialised.
class TWormPointList {
public:
    explicit TWormPointList(int32_t aSize);

    int32_t Count() const { return FCount; }
    TWormPoint* Data() { return FPoints.get(); }
    const TWormPoint* Data() const { return FPoints.get(); }
    TWormPoint& operator[](int32_t anIndex) { return FPoints[static_cast<size_t>(anIndex)]; }
    const TWormPoint& operator[](int32_t anIndex) const { return FPoints[static_cast<size_t>(anIndex)]; }

private:
    std::unique_ptr<TWormPoint[]> FPoints;
    int32_t FCount;
};
