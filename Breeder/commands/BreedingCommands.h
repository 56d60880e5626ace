#pragma once

#include <cstdint>
#include <string>

#include "Breeder/model/GridSnapshot.h"

class TBreederContext;
class TCommandHandlers;
class TWorm;

// The breeding of the grid and its history: Enter and a worm dropped on a worm breed a new
// generation of the lineage (the one mating of the model, MateGrid, sparing the parent, the
// partner and the locked worms), a generation picked in the strip or the tree brings its grid
// back, and undo and redo take any step back and make it again, the generation and the gene
// length with it.
class TBreedingCommands {
public:
    explicit TBreedingCommands(TBreederContext& aForm) : F(aForm) {}

    void Bind(TCommandHandlers& aHandlers);
    // aDragged dropped on aTarget (both of the grid): aTarget becomes the parent, aDragged the
    // partner, and every other worm their offspring as Enter breeds them, one step from aBefore
    // (the grid as the drag's press found it).
    void MateDropped(TGridSnapshot aBefore, TWorm& aDragged, TWorm& aTarget);
    // Brings generation anIndex's grid back as an undoable step; breeding from it then starts a
    // branch. False when it is the grid already, and when the generation cannot be bred again
    // (TLineage::CanBreedAgain): then the grid stays as it is and the status line says why.
    bool GoToGeneration(int32_t anIndex);
    // A generation picked in the strip or the tree: its grid comes back, as one step, unless a
    // step is under way.
    void PickGeneration(int32_t anIndex);

private:
    void Mate();
    void Undo();
    void Redo();
    // Breeds a new generation from the parent and partner marked in aParents (the grid as it is,
    // or was before a drop, with the marks the drop gave) and shows it; aBefore is the grid
    // before the step, kept for undo. False when no worm was bred (all of them kept).
    bool BreedGeneration(TGridSnapshot aBefore, const TGridSnapshot& aParents, const std::string& aDescription);
    // Undo or redo of a step that changed the generation: the lineage takes anIndex, anIndex the
    // one it had.
    void SwapGeneration(int32_t& anIndex);
    // Undoes the newest step (aRedo false) or redoes the last undone one, and says so.
    void TakeStep(bool aRedo);
    // Undo or redo changed the grid, which had aColumnsBefore columns: the locks keep their places.
    void GridRestored(int32_t aColumnsBefore);

    TBreederContext& F;
};

// A seed for the next generation (or search), from the process-wide generator, so that a seeded
// run breeds the same lineage.
uint64_t NextGenerationSeed();
