/*
 * Turns a grid and the worms to spare into one BreedGrid call: MateGrid takes the cells to refill
 * from ChangedWorms, which asks Spares about each index.
 */
#include "Breeder/model/GridBreeding.h"

bool TSparedWorms::Spares(int32_t anIndex) const {
    return anIndex == Parent || anIndex == Partner || Locked.count(anIndex) > 0;
}

std::vector<int32_t> ChangedWorms(int32_t aCount, const TSparedWorms& aSpared) {
    std::vector<int32_t> changed;
    // With 4 worms, parent 0, partner -1 and worm 2 locked, this gives 1 and 3; a partner of -1
    // equals no index.
    for (int32_t i = 0; i < aCount; ++i)
        if (!aSpared.Spares(i)) changed.push_back(i);
    return changed;
}

std::vector<TGeneBytes> MateGrid(const std::vector<TGeneBytes>& aGenes, const TSparedWorms& aSpared,
                                 const TBreedingParams& aParams, TBreedingKind aKind, int32_t aCandidates) {
    const TGridBreeding how{.Parent = aSpared.Parent,
                            .Partner = aSpared.Partner,
                            .Cells = ChangedWorms(static_cast<int32_t>(aGenes.size()), aSpared),
                            .Params = aParams,
                            .Kind = aKind,
                            .Candidates = aCandidates};
    return BreedGrid(aGenes, how);
}
