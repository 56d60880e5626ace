#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

#include "Breeder/GridSnapshot.h"

// Undo and redo of breeding steps over a whole grid. Each step is kept as the grid's state
// before it; undoing hands that state back and keeps the state it replaces for redo. At most
// Depth() steps are kept: recording one more drops the oldest. A new step drops every redo.
class TBreedingHistory {
public:
    static constexpr size_t DefaultDepth = 100;

    // aDepth 0 keeps no step at all.
    explicit TBreedingHistory(size_t aDepth = DefaultDepth) : FDepth(aDepth) {}

    // A step was made from aBefore.
    void Record(TGridSnapshot aBefore);

    // The state before the newest step, for the caller to restore; aCurrent is kept for Redo.
    // Nothing (and aCurrent is not kept) when there is no step to undo.
    std::optional<TGridSnapshot> Undo(TGridSnapshot aCurrent);
    // The state after the newest undone step; aCurrent is kept for Undo. Nothing when there is
    // no step to redo.
    std::optional<TGridSnapshot> Redo(TGridSnapshot aCurrent);

    size_t UndoCount() const { return FUndo.size(); }
    size_t RedoCount() const { return FRedo.size(); }
    size_t Depth() const { return FDepth; }
    void Clear();

private:
    // Keeps aState as the newest undo level, dropping the oldest beyond the depth.
    void PushUndo(TGridSnapshot aState);

    size_t FDepth;
    std::deque<TGridSnapshot> FUndo;
    std::vector<TGridSnapshot> FRedo;
};
