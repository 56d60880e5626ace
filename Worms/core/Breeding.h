#pragma once

#include <cstdint>

#include "Worms/core/Gene.h"
#include "Worms/core/Percentage.h"

// The four values that steer the breeding operators, with a worm's defaults.
struct TBreedingParams {
    TPercentage CrossOverProbability{33};
    TPercentage MutationProbability{50};
    uint8_t MutationRange{5};
    TPercentage MorphPercentage{20};

    friend bool operator==(const TBreedingParams&, const TBreedingParams&) = default;
};

// The breeding operators as plain passes over a gene. Each one makes exactly the draws of the
// process-wide generator listed with it, in that order, and allocates nothing. A gene of size 0
// or below is a gene with no bytes. A nil partner is no error: the operator then does nothing
// at all (no draw, no change) and returns false.

// Byte i := Random(256) for every i in increasing order: Size draws.
void FillRandom(TGene& aGene);

// For every byte in increasing order: d := Random(100); when d < MutationProbability, the byte
// steps by R - Random(2R + 1) with R = MutationRange, wrapping within 0..255.
void Mutate(TGene& aGene, const TBreedingParams& aParams);

// The crossover of mating, without the mutation that follows it: copying := Random(100) < C
// first; then for each of the first n = min(sizes) positions the byte is taken from the partner
// while copying, and Random(100) < C flips copying after the position (the last one included).
// 1 + n draws. The target keeps its size and its bytes from n on; the partner is only read
// (it may be the target itself).
bool Crossover(TGene& aGene, const TGene* aPartner, const TBreedingParams& aParams);

// Each of the first n = min(sizes) bytes moves MorphPercentage percent of the way towards the
// partner's byte: (a * (100 - p) + b * p) div 100. No draw.
bool MorphTo(TGene& aGene, const TGene* aPartner, const TBreedingParams& aParams);

// Each of the first n = min(sizes) bytes, read as a direction on a circle of 256, turns towards
// the partner's byte along the shorter arc: the step d in -127..128 (half way round counts as
// +128) becomes d * MorphPercentage / 100 rounded half away from zero, and at least one unit
// while the bytes differ and MorphPercentage is above 0. So 100 reaches the partner at once,
// and repeated morphs with any percentage above 0 reach it. No draw.
bool MorphShortWay(TGene& aGene, const TGene* aPartner, const TBreedingParams& aParams);
