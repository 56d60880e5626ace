/*
 * Breeds the whole grid while leaving locked worms alone. With no locks, filling, mutating and
 * mating go to the panel itself; otherwise loops here pass over the frozen index and the locked
 * ones. RestoreLocked compares locked worms with an earlier snapshot and puts back the genes that
 * changed.
 */
#include "Breeder/GridBreeding.h"

#include <algorithm>

#include "Breeder/GridSnapshot.h"
#include "Worms/WormPanel.h"
#include "Worms/core/Gene.h"

namespace {

bool Spared(const TWormPanel& aPanel, const TLockedWorms& aLocked, int32_t anIndex) {
    return anIndex == aPanel.Frozen() || aLocked.count(anIndex) > 0;
}

}  // namespace

void FillRandomSparing(TWormPanel& aPanel, const TLockedWorms& aLocked) {
    if (aLocked.empty()) {
        aPanel.FillRandom();
        return;
    }
    for (int32_t i = 0; i < aPanel.WormCount(); ++i)
        if (!Spared(aPanel, aLocked, i)) aPanel.Worm(i)->FillRandom();
}

void MutateSparing(TWormPanel& aPanel, const TLockedWorms& aLocked) {
    if (aLocked.empty()) {
        aPanel.Mutate();
        return;
    }
    for (int32_t i = 0; i < aPanel.WormCount(); ++i)
        if (!Spared(aPanel, aLocked, i)) aPanel.Worm(i)->Mutate();
}

void MateSparing(TWormPanel& aPanel, const TLockedWorms& aLocked) {
    if (aLocked.empty()) {
        aPanel.Mate();
        return;
    }
    const int32_t parent = aPanel.Audible();
    // With six worms, parent 0, partner 5 and worm 2 locked, worms 1, 3 and 4 are bred. Parent and
    // partner are left out of both loops, so the genes being copied and mated with stay the same
    // throughout.
    const auto bred = [&](int32_t anIndex) { return anIndex != parent && !Spared(aPanel, aLocked, anIndex); };
    const int32_t copies = aPanel.WormCount();
    for (int32_t i = 0; i < copies; ++i)
        if (TWorm* worm = aPanel.Worm(i); worm != nullptr && bred(i)) worm->CopyFrom(aPanel.Worm(parent));
    const int32_t matings = aPanel.WormCount();
    for (int32_t i = 0; i < matings; ++i)
        if (TWorm* worm = aPanel.Worm(i); worm != nullptr && bred(i)) worm->MateWith(aPanel.Worm(aPanel.Frozen()));
}

void RefillSparing(TWormPanel& aPanel, const TLockedWorms& aLocked, int32_t aSize) {
    for (int32_t i = 0; i < aPanel.WormCount(); ++i)
        if (!Spared(aPanel, aLocked, i)) aPanel.Worm(i)->SetSize(aSize);
}

int32_t RestoreLocked(TWormPanel& aPanel, const TLockedWorms& aLocked, const TGridSnapshot& aBefore) {
    // An index names the same place only in a grid of the same shape: index 6 is row 1 with six
    // columns but row 2 with three.
    if (aBefore.RowCount() != aPanel.RowCount() || aBefore.ColCount() != aPanel.ColCount()) return 0;
    int32_t restored = 0;
    for (const int32_t index : aLocked) {
        TWorm* worm = aPanel.Worm(index);
        if (worm == nullptr || index >= static_cast<int32_t>(aBefore.Genes().size())) continue;
        const TGridSnapshot::TGeneBytes& bytes = aBefore.Genes()[static_cast<size_t>(index)];
        const TGene& now = *worm->Gene();
        // An unchanged gene is passed over, so the worm is not set again and the result counts
        // real restorations only.
        if (now.Size() == static_cast<int32_t>(bytes.size()) && std::equal(bytes.begin(), bytes.end(), now.Bytes())) continue;
        TGene gene;
        gene.SetSize(static_cast<int32_t>(bytes.size()));
        std::copy(bytes.begin(), bytes.end(), gene.Bytes());
        worm->CopyFrom(&gene);
        ++restored;
    }
    return restored;
}
