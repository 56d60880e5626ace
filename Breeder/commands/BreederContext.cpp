/*
 * Makes changes to the grid and the gene list undoable and reports them in the status line. A grid
 * step is compared with a snapshot taken before it and recorded only if the grid differs, while a
 * list step is recorded without a comparison.
 */
#include "Breeder/commands/BreederContext.h"

#include <utility>

#include "Breeder/ui/BreederText.h"
#include "Breeder/ui/GridLocks.h"
#include "Breeder/ui/PanelGrid.h"
#include "Worms/WormPanel.h"

std::string MarkText(const TWormPanel& aPanel, int32_t anIndex) {
    return aPanel.Worm(anIndex) != nullptr ? std::to_string(anIndex + 1) : "none";
}

std::string SparedText(TBreederContext& aForm) {
    const size_t locked = aForm.Locks().Locked().size();
    const bool partner = PartnerIndex(aForm.Panel()) >= 0;
    // The text starts with a space, or is empty, so it can be put straight after a description.
    if (locked == 0) return partner ? " (the partner kept)" : "";
    return " (" + std::string(partner ? "the partner and " : "") + Plural(static_cast<int>(locked), "locked worm") + " kept)";
}

bool KeepIfChanged(TBreederContext& aForm, TGridSnapshot aBefore, const std::string& aDescription) {
    // Compared first, since aBefore is moved into the recorded step below.
    if (aBefore.SameGrid(SnapshotOf(aForm.Panel()))) return false;
    aForm.RecordStep({std::move(aBefore), {}, aDescription}, "Drop");
    aForm.ShowAction(aDescription);
    return true;
}

bool BreedingStep(TBreederContext& aForm, const std::string& aDescription, const std::function<void()>& aStep) {
    TGridSnapshot before = SnapshotOf(aForm.Panel());
    try {
        aStep();
    } catch (...) {
        // What the step changed before it failed can still be undone.
        KeepIfChanged(aForm, std::move(before), aDescription);
        // The failure still reaches the caller, after the partial change was recorded.
        throw;
    }
    return KeepIfChanged(aForm, std::move(before), aDescription);
}

bool RefuseLocked(TBreederContext& aForm, int32_t anIndex, const std::string& aWhat) {
    if (!aForm.Locks().IsLocked(anIndex)) return false;
    aForm.ShowAction(aWhat + ": worm " + MarkText(aForm.Panel(), anIndex) + " is locked (L or a middle click unlocks it)");
    return true;
}

void ListStep(TBreederContext& aForm, TBreedingStep aStep, const char* aFallback) {
    // The edits are applied and the description shown before aStep is moved into the history.
    for (const TGeneListEdit& edit : aStep.ListEdits) edit.Apply(aForm.Genes());
    aForm.ShowAction(aStep.Description);
    aForm.RecordStep(std::move(aStep), aFallback);
    aForm.UpdateCaption();
}
