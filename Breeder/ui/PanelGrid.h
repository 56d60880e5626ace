#pragma once

#include <cstdint>

#include "Breeder/model/GridBreeding.h"
#include "Breeder/model/GridSnapshot.h"

class TWormPanel;

// The breeding program's grid as a worm panel shows it: its snapshot, its partner and the steps
// over the whole grid that spare what TSparedWorms spares (the model's rule, applied worm by worm
// through the worms' own operations, which draw from the random generator as the panel's do).

// The partner: the panel's recorded frozen worm while it still carries the frozen mark; -1 when
// there is none. The panel's record never forgets an index, so the partner is cleared by taking
// the mark off its worm (ClearPartner), after which the record no longer counts.
int32_t PartnerIndex(const TWormPanel& aPanel);
// Takes the frozen mark off the partner; false when there was none.
bool ClearPartner(TWormPanel& aPanel);

// The grid size, every worm's gene, the audible index and the partner (PartnerIndex).
TGridSnapshot SnapshotOf(const TWormPanel& aPanel);
// Gives aPanel aSnapshot's grid size, then each worm whose bytes differ its bytes (through the
// worm's CopyFrom), then the marks: an index that names a worm of the grid is written to the
// panel's Audible or Frozen. A partner of -1 clears the partner (ClearPartner); any other index
// that names no worm (beyond a smaller grid, or an audible -1) leaves the panel's record as it
// is, since the panel cannot forget a mark.
void RestoreSnapshot(const TGridSnapshot& aSnapshot, TWormPanel& aPanel);

// What a step over the whole grid spares: the partner and aLocked (the parent is bred over).
TSparedWorms SparedOf(const TWormPanel& aPanel, const TLockedWorms& aLocked);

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
