/*
 * Takes a frame's length as the difference of two rounded start times, so later frames make up for
 * rounding, except where the minimum of 1 steps in.
 */
#include "Animation/FrameTiming.h"

#include <algorithm>

namespace {

// Where frame aIndex begins, in units, rounded half up.
int64_t FrameStart(int64_t aIndex, int32_t aFramesPerSecond, int32_t aUnitsPerSecond) {
    // 30 frames a second in hundredths start at 0, 3, 7, 10: lengths 3, 4, 3.
    return (aIndex * aUnitsPerSecond * 2 + aFramesPerSecond) / (int64_t{2} * aFramesPerSecond);
}

}  // namespace

int32_t FrameDuration(int64_t aIndex, int32_t aFramesPerSecond, int32_t aUnitsPerSecond) {
    const int64_t length = FrameStart(aIndex + 1, aFramesPerSecond, aUnitsPerSecond) -
                           FrameStart(aIndex, aFramesPerSecond, aUnitsPerSecond);
    return static_cast<int32_t>(std::max<int64_t>(length, 1));
}
