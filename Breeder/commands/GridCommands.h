#pragma once

#include <cstdint>

class TBreederContext;
class TCommandHandlers;

// The commands on the grid itself: the marks (moving the parent and the partner, clearing the
// partner), filling and mutating every worm but the partner and the locked ones, morphing the
// parent toward the partner, the locks, the grid's size and the mutation's strength.
class TGridCommands {
public:
    explicit TGridCommands(TBreederContext& aForm) : F(aForm) {}

    void Bind(TCommandHandlers& aHandlers);
    // Locks or unlocks the worm at anIndex, saying so (the lock gesture of the mouse, L).
    void ToggleLock(int32_t anIndex);

private:
    void ClearPartner();
    void FillRandom();
    void Mutate();
    void Morph();
    void ChangeMutation(bool aStronger);
    void LockParent();
    void ChangeGrid(int32_t aRowDelta, int32_t aColumnDelta);

    TBreederContext& F;
};
