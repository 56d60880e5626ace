/*
 * Copies a worm panel's state into a snapshot and back, and runs the random fill, the mutation and
 * the resizing over the worms that are not spared. Each of those steps gets its indices from
 * ChangedWorms, fed by SparedOf, which reads the partner from the panel at that moment. Genes
 * travel as byte vectors, and both restoring functions write only the worms whose bytes differ.
 * RestoreLocked needs a snapshot taken before the step it corrects.
 */
#include "Breeder/ui/PanelGrid.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Worms/WormPanel.h"
#include "Worms/core/Gene.h"

int32_t PartnerIndex(const TWormPanel& aPanel) {
    // The record may name no worm, so the null test has to come before the mark is read.
    const TWorm* worm = aPanel.Worm(aPanel.Frozen());
    return worm != nullptr && worm->Frozen() ? aPanel.Frozen() : -1;
}

bool ClearPartner(TWormPanel& aPanel) {
    const int32_t partner = PartnerIndex(aPanel);
    if (partner < 0) return false;
    aPanel.Worm(partner)->SetFrozen(false);
    return true;
}

TGridSnapshot SnapshotOf(const TWormPanel& aPanel) {
    std::vector<TGridSnapshot::TGeneBytes> genes;
    genes.reserve(static_cast<size_t>(aPanel.WormCount()));
    for (int32_t i = 0; i < aPanel.WormCount(); ++i) genes.push_back(GeneBytesOf(*aPanel.Worm(i)->Gene()));
    return {aPanel.RowCount(), aPanel.ColCount(), std::move(genes), aPanel.Audible(), PartnerIndex(aPanel)};
}

void RestoreSnapshot(const TGridSnapshot& aSnapshot, TWormPanel& aPanel) {
    aPanel.SetRowCount(aSnapshot.RowCount());
    aPanel.SetColCount(aSnapshot.ColCount());
    const std::vector<TGridSnapshot::TGeneBytes>& genes = aSnapshot.Genes();
    // Read after the grid has its new size. The smaller count wins: with 12 worms and 9 stored
    // genes, the last 3 worms keep what they have.
    const int32_t count = std::min(aPanel.WormCount(), static_cast<int32_t>(genes.size()));
    for (int32_t i = 0; i < count; ++i) {
        TWorm& worm = *aPanel.Worm(i);
        const TGridSnapshot::TGeneBytes& bytes = genes[static_cast<size_t>(i)];
        if (GeneBytesOf(*worm.Gene()) == bytes) continue;
        TGene gene;
        SetGeneBytes(gene, bytes);
        worm.CopyFrom(&gene);
    }
    if (aSnapshot.Frozen() < 0)
        ClearPartner(aPanel);
    else
        aPanel.SetFrozen(aSnapshot.Frozen());
    aPanel.SetAudible(aSnapshot.Audible());
}

TSparedWorms SparedOf(const TWormPanel& aPanel, const TLockedWorms& aLocked) {
    return {.Parent = -1, .Partner = PartnerIndex(aPanel), .Locked = aLocked};
}

void FillRandomSparing(TWormPanel& aPanel, const TLockedWorms& aLocked, int32_t aSize) {
    for (const int32_t i : ChangedWorms(aPanel.WormCount(), SparedOf(aPanel, aLocked))) {
        TWorm& worm = *aPanel.Worm(i);
        // A new size refills the gene at random as well.
        if (worm.Size() == aSize)
            worm.FillRandom();
        else
            worm.SetSize(aSize);
    }
}

void MutateSparing(TWormPanel& aPanel, const TLockedWorms& aLocked) {
    for (const int32_t i : ChangedWorms(aPanel.WormCount(), SparedOf(aPanel, aLocked))) aPanel.Worm(i)->Mutate();
}

void RefillSparing(TWormPanel& aPanel, const TLockedWorms& aLocked, int32_t aSize) {
    for (const int32_t i : ChangedWorms(aPanel.WormCount(), SparedOf(aPanel, aLocked))) aPanel.Worm(i)->SetSize(aSize);
}

int32_t RestoreLocked(TWormPanel& aPanel, const TLockedWorms& aLocked, const TGridSnapshot& aBefore) {
    // An index means the same place only in a grid of the same shape: 3 by 4 and 4 by 3 both hold
    // 12 worms, yet nothing is given back.
    if (aBefore.RowCount() != aPanel.RowCount() || aBefore.ColCount() != aPanel.ColCount()) return 0;
    int32_t restored = 0;
    for (const int32_t index : aLocked) {
        TWorm* worm = aPanel.Worm(index);
        if (worm == nullptr || index >= static_cast<int32_t>(aBefore.Genes().size())) continue;
        const TGridSnapshot::TGeneBytes& bytes = aBefore.Genes()[static_cast<size_t>(index)];
        const TGene& now = *worm->Gene();
        // The sizes are compared first, so that std::equal does not read past the end of a shorter
        // gene.
        if (now.Size() == static_cast<int32_t>(bytes.size()) && std::equal(bytes.begin(), bytes.end(), now.Bytes())) continue;
        TGene gene;
        SetGeneBytes(gene, bytes);
        worm->CopyFrom(&gene);
        ++restored;
    }
    return restored;
}
