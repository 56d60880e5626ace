#pragma once

#include <array>
#include <cstdint>

#include "Worms/core/Breeding.h"
#include "Worms/core/Gene.h"

// Shape steps: changes to a gene that a person sees as a change of the figure's shape rather
// than as noise. A byte is the direction of one step, so adding a turn to a byte and to every
// byte after it turns the rest of the walk; each step below works that way on a stretch of the
// walk. Turns are in 1/256 of a full turn and wrap within 0..255 like the bytes; a positive turn
// goes from down towards the right (byte 0 towards byte 64).
//
// Each step comes twice: placed, with every position and amount given (the tables of cases
// test these), and drawn, which takes its position and amount from the process-wide generator
// in the order listed with it and then runs the placed step. The drawn steps take their
// strength from the breeding values: MutationRange scales the amount (turn, window, change of
// length) and MutationProbability how many steps one child gets (ShapeSteps). A gene of size 0
// or below has no stretch to work on: the drawn steps then draw nothing and change nothing.

// The version of what the drawn steps draw and give. A breeding program that keeps a child as
// its parent's gene and the seed it was bred with (and breeds it again from them) keeps this
// with it, and breeds it again only while the version is the same. Raise it with every change
// that alters the draws of a drawn step or what any step makes of them (a kind added or
// weighted anew, an amount's scale, a rounding), and with every change of which candidate the
// varied breeding keeps (SelectVaried, ShapeDistance); the tests that pin seeded children's
// and seeded grids' bytes fail until it is raised. 1: the steps before the weighted table of kinds (kShapeStepWeights)
// and the eight scales of amounts (kAmountScales).
inline constexpr int32_t kShapeStepsVersion = 2;

// The largest turn of a drawn bend and of a drawn curl, per unit of MutationRange.
inline constexpr int32_t kBendTurnPerRange = 4;
inline constexpr int32_t kCurlTurnPerRange = 16;
// The most shape steps one child gets (ShapeSteps).
inline constexpr int32_t kMostShapeSteps = 8;

// Bend: every byte from anIndex on turns by aTurn, so the rest of the walk turns at the point
// before byte anIndex. Nothing for an index outside 0..Size-1.
void BendAt(TGene& aGene, int32_t anIndex, int32_t aTurn);

// Curl: the bytes of the stretch aStart..aStart+aLength-1 turn steadily, byte aStart + k by
// round(aTurn * (k + 1) / aLength) (half away from zero), and every byte after the stretch by
// aTurn: an arc in place of the stretch, the rest of the walk carried on from its end. Curls
// over overlapping stretches wind tighter where they overlap: a spiral. The stretch is clipped
// to the gene.
void CurlOver(TGene& aGene, int32_t aStart, int32_t aLength, int32_t aTurn);

// Smooth: every byte of the stretch becomes the mean direction of the bytes within aRadius of
// it (all read before any is changed, clipped to the gene). The directions are unwrapped first,
// each byte taking the shorter turn from the one before it (half a turn counts as +128), so
// that a steady turn stays a steady turn and a jagged stretch becomes a curve. The mean is
// rounded to the nearest unit, half up. The stretch is clipped to the gene; a radius of 0 or
// below changes nothing.
void SmoothOver(TGene& aGene, int32_t aStart, int32_t aLength, int32_t aRadius);

// Stretch: the stretch aStart..aStart+aLength-1 is redrawn with aNewLength bytes and the rest of
// the walk after it with as many fewer (or more), so that the gene keeps its size: each part is
// resampled by taking, for its new byte k of m, its old byte floor((2k + 1) * old / (2m)). So a
// part of the figure grows or shrinks along the walk while the total length stays. Nothing when
// the stretch does not lie inside the gene with at least one byte after it, or when aNewLength
// is not in 1..(bytes from aStart) - 1.
void StretchOver(TGene& aGene, int32_t aStart, int32_t aLength, int32_t aNewLength);

// Arc: the stretch aStart..aStart+aLength-1 becomes an arc that turns by aTurn in all, from the
// direction entering it (that of byte aStart - 1; byte 0's own for a stretch at the start):
// byte aStart + k := entering + round(aTurn * (k + 1) / aLength) (half away from zero). The rest
// of the walk after the stretch turns by as much as the stretch's last byte did, so that it
// carries on from the arc's end as it did from the stretch's. Nothing unless the stretch lies
// inside the gene.
void ArcOver(TGene& aGene, int32_t aStart, int32_t aLength, int32_t aTurn);

// Corner: the stretch becomes two straight pieces, the bytes before aCorner in the entering
// direction (as for ArcOver) and those from aCorner on turned from it by aTurn; the rest turns
// as for ArcOver. Nothing unless the stretch lies inside the gene and aCorner inside it.
void CornerOver(TGene& aGene, int32_t aStart, int32_t aLength, int32_t aCorner, int32_t aTurn);

// Polygon: the stretch becomes aSides straight pieces of (nearly) equal length, turning by
// aTurn in all in equal corners: byte aStart + k := entering + round(aTurn * (j + 1) / aSides)
// (half away from zero) for its piece j = floor(k * aSides / aLength), the entering direction
// and the rest as for ArcOver. With as many sides as bytes it is ArcOver. Nothing unless the
// stretch lies inside the gene and aSides is at least 1.
void PolygonOver(TGene& aGene, int32_t aStart, int32_t aLength, int32_t aSides, int32_t aTurn);

// Snap: every byte of the stretch becomes the nearest of aDirections evenly spaced directions
// (byte 0 among them): round(round(b * aDirections / 256) * 256 / aDirections), each rounding
// half away from zero, wrapped within 0..255. The rest of the walk is left as it is. With four
// directions a rounded figure becomes one of straights along the axes the control fits it to
// (a ring a square, a bowl a U). Nothing unless the stretch lies inside the gene and
// aDirections is in 1..256.
void SnapOver(TGene& aGene, int32_t aStart, int32_t aLength, int32_t aDirections);

// Spiral: the stretch becomes a curve that turns by aTurn in all, from the entering direction
// (as for ArcOver), ever faster or ever slower: byte aStart + k := entering + round(aTurn *
// sqrt(f)) outwards (turning fast first, as a spiral walked out from its centre) or
// round(aTurn * f * f) inwards (slow first), f = (k + 1) / aLength, rounding half away from
// zero; the rest as for ArcOver. Nothing unless the stretch lies inside the gene.
void SpiralOver(TGene& aGene, int32_t aStart, int32_t aLength, int32_t aTurn, bool anOutwards);

// Flip: every byte from anIndex on is mirrored about the direction of the byte before it
// (b := 2a - b, wrapped), so that the rest of the walk turns the other way at every point where
// it turned before: a loop after a loop the same way round becomes a figure eight, a spiral's
// outer part an S. Nothing for an index outside 1..Size-1.
void FlipAt(TGene& aGene, int32_t anIndex);

// Cut: the stretch is taken out, and the bytes before and after it, joined, are resampled to
// the gene's size (as StretchOver resamples: new byte k of n is old byte floor((2k + 1) * m /
// (2n)) of the m left). So a part of the figure goes (a side of a square, a loop too many) and
// the rest grows to the same total length. Nothing unless the stretch lies inside the gene and
// leaves at least one byte.
void CutOver(TGene& aGene, int32_t aStart, int32_t aLength);

// How far a stretch turns in all: the sum of the shorter turns (-127..128) from the entering
// direction (as for ArcOver) through each of its bytes; 0 for a stretch not inside the gene.
int32_t TurnOver(const TGene& aGene, int32_t aStart, int32_t aLength);

// The drawn steps, with R = MutationRange and n = Size. Most work on a stretch of one of five
// scales: L := max(1, n >> Random(5)) (the whole walk, a half, a quarter, an eighth or a
// sixteenth of it) at s := Random(n - L + 1). A drawn amount of at most A is
// a := A >> Random(kAmountScales) (A, A/2, ..., A/128, so that coarse and fine changes both
// come; the finest are often none, and then an arc, corner, polygon or spiral evens a stretch
// out without turning it further), then a - Random(2a + 1).
inline constexpr int32_t kAmountScales = 8;

// A bend at i := Random(n) by an amount of at most kBendTurnPerRange * R.
void Bend(TGene& aGene, const TBreedingParams& aParams);
// A curl over a stretch (s, L) by an amount of at most kCurlTurnPerRange * R.
void Curl(TGene& aGene, const TBreedingParams& aParams);
// A smoothing of a stretch (s, L) with the radius 1 + Random(R + 1).
void Smooth(TGene& aGene, const TBreedingParams& aParams);
// With n >= 2 (else nothing and no draw): L := max(1, (n - 1) >> Random(5)), s := Random(n - L),
// then the new length L + an amount of at most D = L * R / 10 (kept within 1..n), the new length
// kept within 1..n - s - 1.
void Stretch(TGene& aGene, const TBreedingParams& aParams);
// An arc over a stretch (s, L) whose turn is the stretch's own (TurnOver) plus an amount of at
// most kCurlTurnPerRange * R: an uneven stretch turns evenly.
void Arc(TGene& aGene, const TBreedingParams& aParams);
// A corner over a stretch (s, L) at s + Random(L), turning by the stretch's own turn plus an
// amount of at most kBendTurnPerRange * R: a rounded stretch becomes a sharp corner.
void Corner(TGene& aGene, const TBreedingParams& aParams);
// A polygon over a stretch (s, L) of 2 + Random(5) sides, turning by the stretch's own turn plus
// an amount of at most kCurlTurnPerRange * R: a ring becomes a square, a curve a few straights.
void Polygon(TGene& aGene, const TBreedingParams& aParams);

// A snap of a stretch (s, L) to 4 << Random(2) directions (four or eight).
void Snap(TGene& aGene, const TBreedingParams& aParams);
// A spiral over a stretch (s, L), outwards when Random(2) is 0, turning by the stretch's own
// turn plus an amount of at most kCurlTurnPerRange * R: an even arc winds up as a spiral.
void Spiral(TGene& aGene, const TBreedingParams& aParams);

// A flip at Random(n) (at 0: nothing).
void Flip(TGene& aGene, const TBreedingParams& aParams);
// With n >= 2 (else nothing and no draw): a cut of L := max(1, (n - 1) >> (1 + Random(4))) bytes
// (a half, a quarter, an eighth or a sixteenth of the walk) at Random(n - L + 1).
void Cut(TGene& aGene, const TBreedingParams& aParams);

// The shape steps in the order ShapeStep draws them.
enum class TShapeStep : uint8_t { Bend, Curl, Smooth, Stretch, Arc, Corner, Polygon, Snap, Spiral, Flip, Cut };
inline constexpr int32_t kShapeStepCount = 11;

// How often ShapeStep draws each kind, in the order of TShapeStep: the steps that make a figure
// of straights along the axes (Snap) and take a part of it out (Cut) three times as often as
// the others, which brought the simulated breeder closest to its targets.
inline constexpr std::array<int32_t, kShapeStepCount> kShapeStepWeights = {1, 1, 1, 1, 1, 1, 1, 3, 1, 1, 3};
inline constexpr int32_t kShapeStepWeightSum = [] {
    int32_t sum = 0;
    for (const int32_t weight : kShapeStepWeights) sum += weight;
    return sum;
}();

// The kind a draw d in 0..kShapeStepWeightSum-1 stands for: the first kind whose weight, with
// those of the kinds before it, exceeds d.
TShapeStep ShapeStepOfDraw(int32_t aDraw);

// One drawn step: its kind := ShapeStepOfDraw(Random(kShapeStepWeightSum)), then that step's
// own draws. Which one it was is returned (also for a gene of no bytes, where it changes
// nothing).
TShapeStep ShapeStep(TGene& aGene, const TBreedingParams& aParams);

// The shape change of one child: one ShapeStep, then another as long as Random(100) <
// MutationProbability, kMostShapeSteps at most (no further draw after the last). How many
// steps were made.
int32_t ShapeSteps(TGene& aGene, const TBreedingParams& aParams);
