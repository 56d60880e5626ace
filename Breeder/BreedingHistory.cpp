/*
 * Moves grid states between an undo stack and a redo stack, so undoing and redoing only ever trade
 * the grid's current state for a kept one. Both take and give at the back; the depth limit drops
 * from the front.
 */
#include "Breeder/BreedingHistory.h"

#include <utility>

void TBreedingHistory::Record(TGridSnapshot aBefore) {
    FRedo.clear();
    PushUndo(std::move(aBefore));
}

std::optional<TGridSnapshot> TBreedingHistory::Undo(TGridSnapshot aCurrent) {
    if (FUndo.empty()) return std::nullopt;
    TGridSnapshot before = std::move(FUndo.back());
    FUndo.pop_back();
    FRedo.push_back(std::move(aCurrent));
    return before;
}

std::optional<TGridSnapshot> TBreedingHistory::Redo(TGridSnapshot aCurrent) {
    if (FRedo.empty()) return std::nullopt;
    TGridSnapshot after = std::move(FRedo.back());
    FRedo.pop_back();
    // PushUndo and not Record, which would drop the redo states still left.
    PushUndo(std::move(aCurrent));
    return after;
}

void TBreedingHistory::Clear() {
    FUndo.clear();
    FRedo.clear();
}

void TBreedingHistory::PushUndo(TGridSnapshot aState) {
    if (FDepth == 0) return;
    FUndo.push_back(std::move(aState));
    while (FUndo.size() > FDepth) FUndo.pop_front();
}
