#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Breeder/commands/GeneListEdit.h"
#include "Breeder/model/GridSnapshot.h"

class TGeneBox;
class TWormPanel;

// A step that the user can undo and redo: a change of the grid, of the gene list, or of both.
struct TBreedingStep {
    // The grid on the other side of the step: the grid before it while the step can be undone,
    // after it while it can be redone. None for a step that leaves the grid alone.
    std::optional<TGridSnapshot> Grid;
    // The step's changes of the gene list, made in this order; undone in the reverse order.
    std::vector<TGeneListEdit> ListEdits;
    // What the step did, as the status line tells it.
    std::string Description;
    // For a step that changed the gene length of new worms: the length on the other side of the
    // step, which the program swaps with its own on undo and redo.
    std::optional<int32_t> GeneLength = std::nullopt;
    // For a step that went to another generation of the lineage (breeding, going back): the
    // generation on the other side of the step, which the program swaps with its current one.
    std::optional<int32_t> Generation = std::nullopt;
    // The command's name, for "Undo Mate" ("Mate", "Store", "Gene length").
    std::string Title = {};

    bool ChangesList() const { return !ListEdits.empty(); }

    // Takes the step back on aPanel and aBox (which show the state after it), keeping in Grid the
    // grid it replaces, so that Redo brings the step back.
    void Undo(TWormPanel& aPanel, TGeneBox& aBox);
    // Makes the step again on aPanel and aBox (which show the state before it), keeping in Grid
    // the grid it replaces.
    void Redo(TWormPanel& aPanel, TGeneBox& aBox);

private:
    void SwapGrid(TWormPanel& aPanel);
};
