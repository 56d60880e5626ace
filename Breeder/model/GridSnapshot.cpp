/*
 * Copies gene bytes in and out of snapshots and compares two snapshots' grids without their marks.
 */
#include "Breeder/model/GridSnapshot.h"

#include <algorithm>
#include <utility>

#include "Worms/core/Gene.h"

TGridSnapshot::TGeneBytes GeneBytesOf(const TGene& aGene) {
    // The size is tested first so that no range is built from Bytes() with a zero or negative
    // length.
    if (aGene.Size() <= 0) return {};
    return {aGene.Bytes(), aGene.Bytes() + aGene.Size()};
}

void SetGeneBytes(TGene& aGene, const TGridSnapshot::TGeneBytes& aBytes) {
    // Resized first, since the copy writes aBytes.size() bytes through Bytes().
    aGene.SetSize(static_cast<int32_t>(aBytes.size()));
    std::copy(aBytes.begin(), aBytes.end(), aGene.Bytes());
}

TGridSnapshot::TGridSnapshot(int32_t aRowCount, int32_t aColCount, std::vector<TGeneBytes> aGenes, int32_t anAudible,
                             int32_t aFrozen)
    : FRowCount(aRowCount), FColCount(aColCount), FGenes(std::move(aGenes)), FAudible(anAudible), FFrozen(aFrozen) {}

bool TGridSnapshot::SameGrid(const TGridSnapshot& anOther) const {
    return FRowCount == anOther.FRowCount && FColCount == anOther.FColCount && FGenes == anOther.FGenes;
}
