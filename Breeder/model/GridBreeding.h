#pragma once

#include <cstdint>
#include <set>

class TGridSnapshot;
class TWormPanel;

// The indexes of the locked worms of a grid.
using TLockedWorms = std::set<int32_t>;

// The partner: the panel's recorded frozen worm while it still carries the frozen mark; -1 when
// there is none. The panel's record never forgets an index, so the partner is cleared by taking
// the mark off its worm (ClearPartner), after which the record no longer counts.
int32_t PartnerIndex(const TWormPanel& aPanel);
// Takes the frozen mark off the partner; false when there was none.
bool ClearPartner(TWormPanel& aPanel);

// The panel's breeding of the whole grid, sparing the partner (PartnerIndex) and the locked
// worms. Each draws from the random generator as the panel's own operation does, worm by worm.

// Every worm but the partner and the locked ones gets a random gene of aSize bytes (the gene
// length of new worms), whatever its length was.
void FillRandomSparing(TWormPanel& aPanel, const TLockedWorms& aLocked, int32_t aSize);
// Every worm but the partner and the locked ones is mutated.
void MutateSparing(TWormPanel& aPanel, const TLockedWorms& aLocked);
// Every worm but the partner and the locked ones gets a random gene of aSize bytes.
void RefillSparing(TWormPanel& aPanel, const TLockedWorms& aLocked, int32_t aSize);
// Gives each locked worm whose gene differs from aBefore's (of the same grid) that gene back;
// how many it gave back.
int32_t RestoreLocked(TWormPanel& aPanel, const TLockedWorms& aLocked, const TGridSnapshot& aBefore);
