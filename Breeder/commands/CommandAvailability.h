#pragma once

#include "Breeder/commands/BreederActions.h"

// What the commands that act on something have to act on at the moment.
struct TCommandState {
    bool Parent = false;       // a worm is marked as the parent
    bool Partner = false;      // another worm is marked as the partner
    bool Pick = false;         // a stored gene is picked in the list
    bool ListShows = false;    // the list shows stored genes (its filter leaves some)
    bool UndoSteps = false;    // a step to take back
    bool RedoSteps = false;    // a step taken back to make again
    bool Generations = false;  // something was bred: the lineage has begun
    bool ClipboardGenes = false;  // the clipboard may hold gene text (Paste)
};

// Whether aCommand has what it acts on in aState (Restore a picked gene and a parent, Undo a
// step, ...); one that needs nothing of aState always has. A menu shows a command without it
// greyed; its keys still run it, and it says in the status line what is missing.
bool CommandAvailable(TBreederCommand aCommand, const TCommandState& aState);
