#pragma once

#include <cstdint>

// How long frame aIndex of an animation at aFramesPerSecond shows, in whole units of which
// aUnitsPerSecond make a second (100 for GIF's centiseconds, 1000 for milliseconds): the frames'
// ends are rounded to units, so that a rate that does not divide a second (such as 30 frames a
// second in centiseconds) keeps its pace over the whole animation. At least one unit.
// aFramesPerSecond and aUnitsPerSecond are above 0.
int32_t FrameDuration(int64_t aIndex, int32_t aFramesPerSecond, int32_t aUnitsPerSecond);
