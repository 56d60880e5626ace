#pragma once

#include <string>
#include <vector>

#include "Ui/Transfer.h"
#include "Worms/core/GeneText.h"

class TBreederContext;
class TCommandHandlers;
class TWorm;

// The genes for other programs and from them: Ctrl+C puts the parent's gene line (under the name
// of the stored gene it equals, else a made-up one) and its picture on the clipboard; Ctrl+V and
// gene text dropped from another program give one gene to the parent, or store several at the
// end of the list as one undoable step (a name taken by another gene gets a free one, a gene
// stored already under its name is left out, and the status line tells both); other text is
// refused with a message that says what gene text is.
class TClipboardCommands {
public:
    explicit TClipboardCommands(TBreederContext& aForm) : F(aForm) {}

    void Bind(TCommandHandlers& aHandlers);
    // aWorm as other programs take it (TTransfer): its gene line and picture, as copied. A worm
    // of the grid dragged out of the window gives the same.
    TTransfer TransferOf(const TWorm& aWorm);
    // Gene text dropped from another program: on a worm of the grid it is taken as a paste with
    // that worm as the parent; on the list its genes are stored, one or several.
    void WatchTextDrops();

private:
    void CopyParent();
    void PasteGenes();
    // Gene text from aFrom ("the clipboard", "the dropped text"); the steps it makes are titled
    // aTitle unless a command runs.
    void TakeGeneText(const TOfferedText& aText, const std::string& aFrom, const char* aTitle);
    void GiveParentPastedGene(const TNamedGene& aGene, const std::string& aFrom);
    void StorePastedGenes(const std::vector<TNamedGene>& aGenes, const std::string& aFrom, const char* aTitle);

    TBreederContext& F;
};

// Whether the clipboard holds text that may be genes: gene text, or text too long to look at
// here (Paste reads it).
bool ClipboardMayHoldGenes();
