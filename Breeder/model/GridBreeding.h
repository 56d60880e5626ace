#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "Worms/core/Breeding.h"
#include "Worms/core/VariedBreeding.h"

// The indexes of the locked worms of a grid.
using TLockedWorms = std::set<int32_t>;

// The worms a step over a grid leaves as they are: the parent when the step breeds from it, the
// partner, and the locked worms (-1: no parent or partner to spare).
struct TSparedWorms {
    int32_t Parent = -1;
    int32_t Partner = -1;
    TLockedWorms Locked;

    bool Spares(int32_t anIndex) const;
};

// The worms of a grid of aCount worms that a step changes: every one aSpared does not spare, in
// increasing order.
std::vector<int32_t> ChangedWorms(int32_t aCount, const TSparedWorms& aSpared);

// The one mating of a grid, which Enter, a worm dropped on a worm and the lineage's replay share:
// every worm aSpared does not spare becomes a child of aGenes[aSpared.Parent] (and of the
// partner's gene, when there is one) made as aKind makes it with aParams, the most varied of
// aCandidates for each (BreedGrid, whose draws it makes and no other); the spared worms keep
// their genes. With the described kind and one candidate it is the plain mating of old.
// ERangeError for a parent or partner outside the grid or a count of candidates out of range.
std::vector<TGeneBytes> MateGrid(const std::vector<TGeneBytes>& aGenes, const TSparedWorms& aSpared,
                                 const TBreedingParams& aParams, TBreedingKind aKind, int32_t aCandidates);
