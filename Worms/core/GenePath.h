#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Worms/core/Gene.h"
#include "Worms/core/WormGeometry.h"

// A point of a drawn path, in the walk's own axes: X grows to the right and Y downward, as on a
// canvas (so the pixels of a mouse stroke may be passed as they come).
using TPointF = TWormPoint;

// The gene whose walk follows aPath: the path is resampled into aSize steps of equal length
// along it, and each step's byte is the nearest of the 256 directions to that step's chord
// (byte 0 steps down, 64 right, 128 up, 192 left; a chord half way between two directions takes
// the greater byte, 0 after 255). A step whose chord has no length (a stroke that comes back
// onto itself within one step) takes the direction of the path where the step begins. Consecutive repeated points are skipped. So the
// walk is the path scaled to aSize unit steps, up to the rounding of the directions and to
// corners that fall inside a step, which that step cuts along its chord.
// EWorm for a path of fewer than two distinct points, a coordinate that is not a finite
// number, a path too long to measure in doubles, or aSize below 1.
std::unique_ptr<TGene> GeneFromPath(const std::vector<TPointF>& aPath, int32_t aSize);
