/*
 * Replays a step's list edits, backwards for undo and forwards for redo, and then exchanges its
 * grid with the panel's.
 */
#include "Breeder/commands/BreedingStep.h"

#include <utility>

#include "Breeder/ui/PanelGrid.h"
#include "Worms/GeneBox.h"
#include "Worms/WormPanel.h"

void TBreedingStep::Undo(TWormPanel& aPanel, TGeneBox& aBox) {
    for (auto edit = ListEdits.rbegin(); edit != ListEdits.rend(); ++edit) edit->Revert(aBox);
    SwapGrid(aPanel);
}

void TBreedingStep::Redo(TWormPanel& aPanel, TGeneBox& aBox) {
    for (const TGeneListEdit& edit : ListEdits) edit.Apply(aBox);
    SwapGrid(aPanel);
}

void TBreedingStep::SwapGrid(TWormPanel& aPanel) {
    if (!Grid) return;
    // Taken before the restore overwrites the panel; it becomes the grid for the opposite
    // direction.
    TGridSnapshot current = SnapshotOf(aPanel);
    RestoreSnapshot(*Grid, aPanel);
    Grid = std::move(current);
}
