#include "Breeder/model/GridSnapshot.h"

#include <algorithm>
#include <utility>

#include "Breeder/model/GridBreeding.h"
#include "Worms/core/Gene.h"
#include "Worms/WormPanel.h"

TGridSnapshot::TGeneBytes GeneBytesOf(const TGene& aGene) {
    if (aGene.Size() <= 0) return {};
    return {aGene.Bytes(), aGene.Bytes() + aGene.Size()};
}

void SetGeneBytes(TGene& aGene, const TGridSnapshot::TGeneBytes& aBytes) {
    aGene.SetSize(static_cast<int32_t>(aBytes.size()));
    std::copy(aBytes.begin(), aBytes.end(), aGene.Bytes());
}

TGridSnapshot::TGridSnapshot(int32_t aRowCount, int32_t aColCount, std::vector<TGeneBytes> aGenes, int32_t anAudible,
                             int32_t aFrozen)
    : FRowCount(aRowCount), FColCount(aColCount), FGenes(std::move(aGenes)), FAudible(anAudible), FFrozen(aFrozen) {}

TGridSnapshot TGridSnapshot::Of(const TWormPanel& aPanel) {
    std::vector<TGeneBytes> genes;
    genes.reserve(static_cast<size_t>(aPanel.WormCount()));
    for (int32_t i = 0; i < aPanel.WormCount(); ++i) genes.push_back(GeneBytesOf(*aPanel.Worm(i)->Gene()));
    return {aPanel.RowCount(), aPanel.ColCount(), std::move(genes), aPanel.Audible(), PartnerIndex(aPanel)};
}

void TGridSnapshot::RestoreTo(TWormPanel& aPanel) const {
    aPanel.SetRowCount(FRowCount);
    aPanel.SetColCount(FColCount);
    const int32_t count = std::min(aPanel.WormCount(), static_cast<int32_t>(FGenes.size()));
    for (int32_t i = 0; i < count; ++i) {
        TWorm& worm = *aPanel.Worm(i);
        const TGeneBytes& bytes = FGenes[static_cast<size_t>(i)];
        if (GeneBytesOf(*worm.Gene()) == bytes) continue;
        TGene gene;
        SetGeneBytes(gene, bytes);
        worm.CopyFrom(&gene);
    }
    if (FFrozen < 0)
        ClearPartner(aPanel);
    else
        aPanel.SetFrozen(FFrozen);
    aPanel.SetAudible(FAudible);
}

bool TGridSnapshot::SameGrid(const TGridSnapshot& anOther) const {
    return FRowCount == anOther.FRowCount && FColCount == anOther.FColCount && FGenes == anOther.FGenes;
}
