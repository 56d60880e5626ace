#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "Breeder/commands/BreedingStep.h"

// Undo and redo of the steps the user makes: breeding steps over the grid and changes of the
// gene list. A step is recorded once made; undoing hands it to the caller to take back (which
// may change it, as TBreedingStep keeps the grid it replaces) and keeps it for redo. At most
// Depth() steps are kept: recording one more drops the oldest. A new step drops every redo.
//
// ListState() names the gene list's state as the steps leave it, for telling whether the list
// still matches what was saved: equal values, equal lists, whichever way undo and redo went.
class TBreedingHistory {
public:
    static constexpr size_t DefaultDepth = 100;
    using TAction = std::function<void(TBreedingStep& aStep)>;

    // aDepth 0 keeps no step at all.
    explicit TBreedingHistory(size_t aDepth = DefaultDepth) : FDepth(aDepth) {}

    // A step was made.
    void Record(TBreedingStep aStep);

    // Undoes the newest step with anUndo and keeps it for redo; false when there is none. When
    // anUndo throws, the step stays where it was.
    bool Undo(const TAction& anUndo);
    // Redoes the newest undone step with aRedo; false when there is none.
    bool Redo(const TAction& aRedo);

    // The title of the step Undo (Redo) would take back (make again); empty when there is none.
    std::string UndoTitle() const { return FUndo.empty() ? std::string() : FUndo.back().Step.Title; }
    std::string RedoTitle() const { return FRedo.empty() ? std::string() : FRedo.back().Step.Title; }
    size_t UndoCount() const { return FUndo.size(); }
    size_t RedoCount() const { return FRedo.size(); }
    size_t Depth() const { return FDepth; }
    uint64_t ListState() const;
    // Forgets every step; the list's state from here on is a new one.
    void Clear();
    // The gene list was replaced by another (another file opened, a merge): every step forgets
    // its changes of the list, and a step left with nothing to undo goes; the grid's steps stay.
    // The list's state from here on is a new one.
    void ForgetList();

private:
    struct TEntry {
        TBreedingStep Step;
        uint64_t Id = 0;
    };

    // Keeps anEntry as the newest undo level, dropping the oldest beyond the depth.
    void PushUndo(TEntry anEntry);

    size_t FDepth;
    std::deque<TEntry> FUndo;
    std::vector<TEntry> FRedo;
    uint64_t FNextId = 1;
    // The list's state below the oldest undo level: the state the list was recorded from, or the
    // one a dropped step left.
    uint64_t FBaseListState = 0;
};
