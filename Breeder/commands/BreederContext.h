#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Breeder/commands/BreedingStep.h"
#include "Breeder/model/GridSnapshot.h"

class TForm;
class TBreedingHistory;
class TGeneBox;
class TGridLocks;
class TLineage;
class TWormPanel;
struct TBreederSettings;

// What the breeding program's form gives its command handlers (Breeder/commands/*Commands):
// its parts (the window, the grid, the gene list, the locks, the settings), the status line and
// the undo history. The handlers reach the form through this alone.
class TBreederContext {
public:
    virtual ~TBreederContext() = default;

    // The window: the owner of the handlers' windows, the parent of their dialogs.
    virtual TForm& Window() = 0;
    virtual TWormPanel& Panel() = 0;
    virtual TGeneBox& Genes() = 0;
    virtual TGridLocks& Locks() = 0;
    virtual const TBreederSettings& Settings() const = 0;
    // The generations bred so far; LineageChanged shows them anew (the strip and the tree).
    virtual TLineage& Lineage() = 0;
    virtual void LineageChanged() = 0;
    // Undo or redo of a gene length change: the settings take aLength, aLength the one they had.
    virtual void SwapGeneLength(int32_t& aLength) = 0;
    // Uses aSettings as if the user had set them on the strip (a new gene length refills the
    // grid as an undoable step).
    virtual void ChangeSettings(const TBreederSettings& aSettings) = 0;

    // Whether a step is under way that nothing else may interrupt: a drag, or the gene file
    // being read or saved (its progress window takes the input).
    virtual bool Busy() const = 0;

    // The status line: what the program did last, and the whole line shown anew.
    virtual void ShowAction(const std::string& anAction) = 0;
    virtual const std::string& LastAction() const = 0;
    virtual void UpdateStatus() = 0;
    // Keeps aStep for undo, titled by the command that runs (or aFallback, for the mouse's).
    virtual void RecordStep(TBreedingStep aStep, const char* aFallback) = 0;
    // The undo history of the grid's and the list's steps.
    virtual TBreedingHistory& History() = 0;
    // The window's title anew (it marks a gene list with unsaved changes).
    virtual void UpdateCaption() = 0;
    // The grid has new worms or another size: the form watches them and lays the grid out anew.
    virtual void GridResized() = 0;
};

// The helpers every group of handlers shares, on the context's parts.

// Worm anIndex as people count (from 1, row by row); "none" when the grid has no such worm.
std::string MarkText(const TWormPanel& aPanel, int32_t anIndex);
// What a step over the grid spares (the partner, the locked worms), for its description.
std::string SparedText(TBreederContext& aForm);
// Runs aStep on the grid and keeps it for undo when the grid changed (also when aStep throws);
// whether it did.
bool BreedingStep(TBreederContext& aForm, const std::string& aDescription, const std::function<void()>& aStep);
// Keeps aBefore for undo, and says aDescription, when the grid differs from it now; whether it does.
bool KeepIfChanged(TBreederContext& aForm, TGridSnapshot aBefore, const std::string& aDescription);
// Makes aStep's changes of the gene list, says so and keeps it for undo (titled as RecordStep).
void ListStep(TBreederContext& aForm, TBreedingStep aStep, const char* aFallback = "Change");
// A step called aWhat would change the locked worm at anIndex: says so and refuses (true).
bool RefuseLocked(TBreederContext& aForm, int32_t anIndex, const std::string& aWhat);
