/*
 * Keeps the undo and redo lists and moves an entry between them only after the caller's function
 * has succeeded. An entry keeps its id on the way, which lets ListState give the same value again
 * after an undo and a redo.
 */
#include "Breeder/commands/BreedingHistory.h"

#include <deque>
#include <utility>
#include <vector>

void TBreedingHistory::Record(TBreedingStep aStep) {
    FRedo.clear();
    PushUndo({std::move(aStep), FNextId++});
}

bool TBreedingHistory::Undo(const TAction& anUndo) {
    if (FUndo.empty()) return false;
    TEntry entry = std::move(FUndo.back());
    FUndo.pop_back();
    try {
        anUndo(entry.Step);
    } catch (...) {
        FUndo.push_back(std::move(entry));
        throw;
    }
    FRedo.push_back(std::move(entry));
    return true;
}

bool TBreedingHistory::Redo(const TAction& aRedo) {
    if (FRedo.empty()) return false;
    TEntry entry = std::move(FRedo.back());
    FRedo.pop_back();
    try {
        aRedo(entry.Step);
    } catch (...) {
        FRedo.push_back(std::move(entry));
        throw;
    }
    PushUndo(std::move(entry));
    return true;
}

uint64_t TBreedingHistory::ListState() const {
    // Grid steps are passed over: with a list step 1 below a grid step 2 the state is 1, and
    // undoing both gives the base state.
    for (auto entry = FUndo.rbegin(); entry != FUndo.rend(); ++entry)
        if (entry->Step.ChangesList()) return entry->Id;
    return FBaseListState;
}

void TBreedingHistory::Clear() {
    FUndo.clear();
    FRedo.clear();
    FBaseListState = FNextId++;
}

void TBreedingHistory::ForgetList() {
    const auto forget = [](auto& aSteps) {
        for (TEntry& entry : aSteps) entry.Step.ListEdits.clear();
        // Runs after the edits are cleared, so steps that held nothing else now count as empty.
        std::erase_if(aSteps, [](const TEntry& anEntry) {
            const TBreedingStep& step = anEntry.Step;
            return !step.Grid && !step.GeneLength && !step.Generation;
        });
    };
    forget(FUndo);
    forget(FRedo);
    FBaseListState = FNextId++;
}

void TBreedingHistory::PushUndo(TEntry anEntry) {
    if (FDepth == 0) {
        if (anEntry.Step.ChangesList()) FBaseListState = anEntry.Id;
        return;
    }
    FUndo.push_back(std::move(anEntry));
    while (FUndo.size() > FDepth) {
        // The dropped step's change stays in the list, so its id becomes the state below the
        // remaining steps.
        if (FUndo.front().Step.ChangesList()) FBaseListState = FUndo.front().Id;
        FUndo.pop_front();
    }
}
