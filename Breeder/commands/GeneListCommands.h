#pragma once

#include <string>

class TBreederContext;
class TCommandHandlers;
class TGene;
class TGeneBox;

// The commands on the stored genes (the gene list and its album): storing the parent, giving the
// picked gene to the parent, deleting, renaming, moving and copying the picked gene, and moving
// the pick. Every change of the list is one undoable step.
class TGeneListCommands {
public:
    explicit TGeneListCommands(TBreederContext& aForm) : F(aForm) {}

    void Bind(TCommandHandlers& aHandlers);
    // Asks a name for aGene (aWhat says where it comes from) and stores a copy under it, as an
    // undoable step: at the end of the list, or in place of the gene of that name when the user
    // agrees to replace it.
    void StoreGene(const TGene& aGene, const std::string& aWhat);
    // Moves the stored gene being dragged to the gap aGap between the rows shown (RowGapAt), as
    // an undoable step; nothing when that leaves it where it is.
    void DropStoredGene(int aGap);

private:
    TGeneBox& Box() const;
    void StoreParent();
    void RestorePicked();
    // Deletes the picked gene, or renames it (a name in use by another gene is refused).
    void DeletePicked();
    void RenamePicked();
    // Picks the gene aStep rows away in the list as it is shown (the first or last when none is).
    void MovePick(int aStep);
    // Moves the picked gene aStep places up (-1) or down (1) among the genes shown.
    void MovePicked(int aStep);
    // Moves the gene at anItem to aTarget (its index once moved); nothing when they are the same.
    void MoveGene(int anItem, int aTarget, const char* aTitle);
    // Stores a copy of the picked gene below it under a name asked for.
    void DuplicatePicked();

    TBreederContext& F;
};

// The gene list as its filter shows it.

// The item whose name is exactly aName; -1 when none.
int IndexOfName(const TGeneBox& aBox, const std::string& aName);
// The first free name "geneN", N counting on from the number of genes.
std::string SuggestedGeneName(const TGeneBox& aBox);
// The picked gene when the filter shows it; -1 otherwise (a hidden gene is never acted on).
int PickedGene(const TGeneBox& aBox);
// Picks the gene shown in aRow, kept within the rows; nothing when no row is shown.
void PickRow(TGeneBox& aBox, int aRow);
// A note for the status line when the filter hides a gene named aName; empty otherwise.
std::string HiddenNote(const TGeneBox& aBox, const std::string& aName);
// Asks for a gene name in a question titled aCaption, starting from aSuggestion, until it is one
// the gene file keeps as it is, or the question is cancelled (empty result).
std::string AskGeneName(const std::string& aCaption, std::string aSuggestion);
