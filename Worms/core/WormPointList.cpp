/*
 * Allocates the points of one paint after both size checks: size 5 gives 6 points, size -3 gives
 * 1.
 */
#include "Worms/core/WormPointList.h"

#include <new>

#include "Rtl/CheckedMath.h"
#include "Rtl/Exceptions.h"

TWormPointList::TWormPointList(int32_t aSize)
    : FCount(CheckedAdd(aSize > 0 ? aSize : 0, 1)) {
    CheckedMul(FCount, static_cast<int32_t>(sizeof(TWormPoint)));  // the block's size in bytes
    FPoints.reset(new (std::nothrow) TWormPoint[static_cast<size_t>(FCount)]);
    if (!FPoints) throw EOutOfMemory();
}
