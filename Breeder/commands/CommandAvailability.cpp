/*
 * Maps each command to the parts of the state it acts on, without looking at the program itself,
 * so the caller must supply a current state.
 */
#include "Breeder/commands/CommandAvailability.h"

bool CommandAvailable(TBreederCommand aCommand, const TCommandState& aState) {
    using C = TBreederCommand;
    switch (aCommand) {
        case C::Mate:
        case C::ToggleLock:
        case C::Copy:
        case C::Store:
        case C::ViewLarge:
        case C::ViewWriggling:
        case C::WormMenu: return aState.Parent;
        case C::Morph: return aState.Parent && aState.Partner;
        case C::ClearPartner: return aState.Partner;
        // Either one is enough here, whereas Restore and Morph need both of theirs.
        case C::Search: return aState.Partner || aState.Pick;
        case C::Restore: return aState.Pick && aState.Parent;
        case C::DeleteGene:
        case C::RenameGene:
        case C::DuplicateGene:
        case C::MoveGeneUp:
        case C::MoveGeneDown: return aState.Pick;
        case C::PreviousGene:
        case C::NextGene: return aState.ListShows;
        case C::Undo: return aState.UndoSteps;
        case C::Redo: return aState.RedoSteps;
        case C::ExportLineageTree: return aState.Generations;
        case C::Paste: return aState.ClipboardGenes;
        // A command missing from the cases above counts as available, so one that needs something
        // must be added there.
        default: return true;
    }
}
