#include "Breeder/model/GridBreeding.h"

#include <algorithm>

#include "Breeder/model/GridSnapshot.h"
#include "Worms/WormPanel.h"
#include "Worms/core/Gene.h"

namespace {

bool Spared(const TWormPanel& aPanel, const TLockedWorms& aLocked, int32_t anIndex) {
    return anIndex == PartnerIndex(aPanel) || aLocked.count(anIndex) > 0;
}

}  // namespace

int32_t PartnerIndex(const TWormPanel& aPanel) {
    const TWorm* worm = aPanel.Worm(aPanel.Frozen());
    return worm != nullptr && worm->Frozen() ? aPanel.Frozen() : -1;
}

bool ClearPartner(TWormPanel& aPanel) {
    const int32_t partner = PartnerIndex(aPanel);
    if (partner < 0) return false;
    aPanel.Worm(partner)->SetFrozen(false);
    return true;
}

void FillRandomSparing(TWormPanel& aPanel, const TLockedWorms& aLocked, int32_t aSize) {
    for (int32_t i = 0; i < aPanel.WormCount(); ++i) {
        if (Spared(aPanel, aLocked, i)) continue;
        TWorm& worm = *aPanel.Worm(i);
        // A new size refills the gene at random as well.
        if (worm.Size() == aSize)
            worm.FillRandom();
        else
            worm.SetSize(aSize);
    }
}

void MutateSparing(TWormPanel& aPanel, const TLockedWorms& aLocked) {
    for (int32_t i = 0; i < aPanel.WormCount(); ++i)
        if (!Spared(aPanel, aLocked, i)) aPanel.Worm(i)->Mutate();
}

void RefillSparing(TWormPanel& aPanel, const TLockedWorms& aLocked, int32_t aSize) {
    for (int32_t i = 0; i < aPanel.WormCount(); ++i)
        if (!Spared(aPanel, aLocked, i)) aPanel.Worm(i)->SetSize(aSize);
}

int32_t RestoreLocked(TWormPanel& aPanel, const TLockedWorms& aLocked, const TGridSnapshot& aBefore) {
    if (aBefore.RowCount() != aPanel.RowCount() || aBefore.ColCount() != aPanel.ColCount()) return 0;
    int32_t restored = 0;
    for (const int32_t index : aLocked) {
        TWorm* worm = aPanel.Worm(index);
        if (worm == nullptr || index >= static_cast<int32_t>(aBefore.Genes().size())) continue;
        const TGridSnapshot::TGeneBytes& bytes = aBefore.Genes()[static_cast<size_t>(index)];
        const TGene& now = *worm->Gene();
        if (now.Size() == static_cast<int32_t>(bytes.size()) && std::equal(bytes.begin(), bytes.end(), now.Bytes())) continue;
        TGene gene;
        SetGeneBytes(gene, bytes);
        worm->CopyFrom(&gene);
        ++restored;
    }
    return restored;
}
