#pragma once

#include <cstdint>
#include <set>

class TGridSnapshot;
class TWormPanel;

// The indexes of the locked worms of a grid.
using TLockedWorms = std::set<int32_t>;

// The panel's breeding of the whole grid, sparing the locked worms besides the worms the panel
// spares itself. Without locked worms each is the panel's own operation, exactly.

// Every worm but the partner (the recorded frozen index) and the locked ones gets a random gene.
void FillRandomSparing(TWormPanel& aPanel, const TLockedWorms& aLocked);
// Every worm but the partner and the locked ones is mutated.
void MutateSparing(TWormPanel& aPanel, const TLockedWorms& aLocked);
// Every worm but the parent, the partner and the locked ones becomes a copy of the parent, then
// mates with the partner (all copies before the first mating, as the panel does).
void MateSparing(TWormPanel& aPanel, const TLockedWorms& aLocked);
// Every worm but the partner and the locked ones gets a random gene of aSize bytes.
void RefillSparing(TWormPanel& aPanel, const TLockedWorms& aLocked, int32_t aSize);
// Gives each locked worm whose gene differs from aBefore's (of the same grid) that gene back;
// how many it gave back.
int32_t RestoreLocked(TWormPanel& aPanel, const TLockedWorms& aLocked, const TGridSnapshot& aBefore);
