#pragma once

#include <array>
#include <cstdint>

#include "Worms/core/Gene.h"

// How different two worms look. A gene's walk (one unit step per byte, as the worm control
// draws it) is fitted into the unit square the way the control fits it into its box: each axis
// on its own, x := (x - MinX) / ExtX with an extent below 1 counted as 1, likewise y. The
// fitted walk is then resampled at kShapeOutlinePoints points evenly spaced by arc length, from
// its first point to its last. Two figures are compared by the symmetric mean nearest-point
// distance of their outlines: the mean, over the points of one, of the distance to the nearest
// point of the other, averaged with the same mean taken the other way round.
//
// Range: 0 to sqrt(2) (every point lies in the unit square). 0 for the same figure, also drawn
// from genes of different lengths (a square of 4 bytes and one of 40), and symmetric. Where two
// genes draw one curve from different starting points along it (a ring of 64 sides and one of
// 256), the resampled points fall between each other's and the distance stays below 0.01. A ring
// and a square are about 0.06 apart; below 0.03 a person sees the same figure. A mirrored or
// turned figure is a different figure. A gene with no bytes is the single point (0, 0).

inline constexpr int32_t kShapeOutlinePoints = 128;

// A figure resampled for comparison: the points of the fitted walk, evenly spaced by arc
// length.
struct TShapeOutline {
    std::array<float, kShapeOutlinePoints> X{};
    std::array<float, kShapeOutlinePoints> Y{};
};

// The outline of aSize bytes (none for a size of 0 or below).
TShapeOutline ShapeOutline(const TWormData* aBytes, int32_t aSize);
TShapeOutline ShapeOutline(const TGene& aGene);

// The distance between two outlines; computing each outline once pays where one figure is
// compared with many.
double ShapeDistance(const TShapeOutline& aFirst, const TShapeOutline& aSecond);
double ShapeDistance(const TGene& aFirst, const TGene& aSecond);

// min(aBound, ShapeDistance(aFirst, aSecond)), the same bits, for the search of a nearest figure:
// the comparison stops as soon as the sum so far shows the distance cannot fall below aBound.
double NearerShapeDistance(const TShapeOutline& aFirst, const TShapeOutline& aSecond, double aBound);
