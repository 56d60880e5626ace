// The breeding program's breeding of the grid (Enter, a worm dropped on a worm), going back to a
// generation, and undo and redo.
#include "Breeder/commands/BreedingCommands.h"

#include <optional>
#include <utility>

#include "Breeder/commands/BreederContext.h"
#include "Breeder/commands/BreedingHistory.h"
#include "Breeder/commands/CommandHandlers.h"
#include "Breeder/model/BreederSettings.h"
#include "Breeder/model/Lineage.h"
#include "Breeder/ui/GridLocks.h"
#include "Breeder/ui/PanelGrid.h"
#include "Rtl/Random.h"
#include "Ui/Action.h"
#include "Worms/WormPanel.h"
#include "Worms/core/ShapeSteps.h"

// Breeds the grid into new generations, brings earlier ones back, and takes steps back or makes
// them again. A mating goes through BreedGeneration: the lineage works out the offspring from a
// snapshot of the parents and a fresh seed, the panel takes over the new generation's grid, and
// the step is recorded with the grid and generation from before it. TakeStep hands the history a
// function that swaps those stored values with the current ones, so one record serves both
// directions. The old grid, generation and column count therefore have to be read before the panel
// or the lineage changes.
uint64_t NextGenerationSeed() {
    uint64_t seed = 0;
    // Each draw supplies 16 bits and the first ends up highest: draws of 1, 2, 3 and 4 give
    // 0x0001000200030004.
    for (int i = 0; i < 4; ++i) seed = (seed << 16) | static_cast<uint64_t>(Random(65536));
    return seed;
}

void TBreedingCommands::Bind(TCommandHandlers& aHandlers) {
    using C = TBreederCommand;
    aHandlers.Bind(C::Mate, [this] { Mate(); });
    // The caption follows the newest step: with one titled "Mate" the entry reads "&Undo Mate",
    // and with nothing to take back just "&Undo".
    aHandlers.Bind(C::Undo, [this] { Undo(); }, [this](TAction& anAction) {
        const std::string title = F.History().UndoTitle();
        anAction.SetCaption(title.empty() ? "&Undo" : "&Undo " + title);
    });
    aHandlers.Bind(C::Redo, [this] { Redo(); }, [this](TAction& anAction) {
        const std::string title = F.History().RedoTitle();
        anAction.SetCaption(title.empty() ? "&Redo" : "&Redo " + title);
    });
}

void TBreedingCommands::Mate() {
    TWormPanel& panel = F.Panel();
    const std::string parent = MarkText(panel, panel.Audible());
    if (panel.Worm(panel.Audible()) == nullptr) {
        F.ShowAction("Mate: mark a parent first (left click or the arrow keys)");
        return;
    }
    TGridSnapshot before = SnapshotOf(panel);
    // A copy, because before is moved into BreedGeneration, which reads the parents by reference.
    const TGridSnapshot parents = before;
    const std::string description =
        PartnerIndex(panel) >= 0
            ? "Mated the grid from parent " + parent + " and partner " + MarkText(panel, PartnerIndex(panel)) + SparedText(F)
            : "Bred the grid from parent " + parent + " alone: " +
                  (F.Settings().Kind == TBreedingKind::Described ? "mutated copies" : "copies changed by shape steps") +
                  SparedText(F) + " (a right click marks a partner to mate with)";
    if (!BreedGeneration(std::move(before), parents, description)) F.ShowAction("Mate: nothing changed");
}

void TBreedingCommands::MateDropped(TGridSnapshot aBefore, TWorm& aDragged, TWorm& aTarget) {
    const int32_t parent = aTarget.Tag();
    const int32_t partner = aDragged.Tag();
    aDragged.SetFrozen(true);
    aTarget.SetAudible(true);
    // The genes are those of aBefore but the marks are the drop's, so the mating uses the two
    // worms of the drag whatever was marked earlier. This has to be built before aBefore is moved
    // away; aBefore keeps its own marks for the recorded step.
    const TGridSnapshot parents(aBefore.RowCount(), aBefore.ColCount(), aBefore.Genes(), parent, partner);
    if (!BreedGeneration(std::move(aBefore), parents,
                         "Mated the grid from parent " + MarkText(F.Panel(), parent) + " and partner " +
                             MarkText(F.Panel(), partner) + ", the worm dropped on it" + SparedText(F)))
        F.ShowAction("Mate: nothing changed (every other worm is locked)");
}

bool TBreedingCommands::BreedGeneration(TGridSnapshot aBefore, const TGridSnapshot& aParents, const std::string& aDescription) {
    TLineage& lineage = F.Lineage();
    const TBreederSettings& settings = F.Settings();
    // The first mating makes the parents' grid the start of the lineage, so that from names a
    // generation undo can return to.
    if (lineage.Empty()) lineage.Start(aParents);
    const int32_t from = lineage.Current();
    const int32_t generation = lineage.Breed(aParents, F.Locks().Locked(), settings.Breeding, NextGenerationSeed(), settings.Kind,
                                             settings.Candidates);
    // A negative index means that no worm was bred. Leaving here keeps the panel as it was and
    // records no empty step.
    if (generation < 0) return false;
    RestoreSnapshot(lineage.GridOf(generation), F.Panel());
    const std::string description = aDescription + ": generation " + std::to_string(lineage.Number(generation)) +
                                    (lineage.StartsBranch(generation) ? ", a new branch" : "");
    F.RecordStep({std::move(aBefore), {}, description, std::nullopt, from}, "Mate");
    F.ShowAction(description);
    F.LineageChanged();
    return true;
}

bool TBreedingCommands::GoToGeneration(int32_t anIndex) {
    TLineage& lineage = F.Lineage();
    // Its seed would breed another grid than it had: the grid stays, and so does the generation
    // it belongs to.
    if (!lineage.CanBreedAgain(anIndex)) {
        // Any version that is not below the current one is reported as newer; equal versions are
        // not told apart here.
        const bool earlier = lineage.Generation(anIndex).StepsVersion < kShapeStepsVersion;
        F.ShowAction("Generation " + std::to_string(lineage.Number(anIndex)) + " was bred by " +
                     (earlier ? "an earlier" : "a newer") +
                     " version of the shape steps and cannot be bred again: the grid is left as it was");
        return false;
    }
    const TGridSnapshot grid = lineage.GridOf(anIndex);
    TGridSnapshot before = SnapshotOf(F.Panel());
    // Both tests are needed: worms changed since the generation was bred leave its index current
    // while the grid differs, and going back to it is then a real step.
    if (anIndex == lineage.Current() && before == grid) return false;
    // Read before RestoreSnapshot, which may change the grid's shape; GridRestored needs the old
    // width to move the locks.
    const int32_t columns = F.Panel().ColCount();
    const int32_t from = lineage.Current();
    lineage.SetCurrent(anIndex);
    RestoreSnapshot(grid, F.Panel());
    GridRestored(columns);
    // Undo takes the step back: the grid as it was, in the generation it belonged to.
    const std::string fromText = from >= 0 ? ", of generation " + std::to_string(lineage.Number(from)) : std::string();
    const std::string description = "Back to generation " + std::to_string(lineage.Number(anIndex)) +
                                    " (breeding from it starts a branch; Ctrl+Z brings back the grid before it" + fromText + ")";
    F.RecordStep({std::move(before), {}, description, std::nullopt, from}, "Go to generation");
    F.ShowAction(description);
    F.LineageChanged();
    return true;
}

// GoToGeneration announces the lineage change itself when it succeeds, so the call here covers
// just the busy and the refused cases.
void TBreedingCommands::PickGeneration(int32_t anIndex) {
    // A click while a step is under way leaves the grid alone; the strip and the tree show the
    // current generation again.
    if (F.Busy() || !GoToGeneration(anIndex)) F.LineageChanged();
    F.UpdateStatus();
}

// The exchange is its own inverse: with 5 current and 3 in the step, undo makes 3 current and
// leaves 5 in the step, and redo swaps them back.
void TBreedingCommands::SwapGeneration(int32_t& anIndex) {
    const int32_t current = F.Lineage().Current();
    F.Lineage().SetCurrent(anIndex);
    anIndex = current;
    F.LineageChanged();
}

void TBreedingCommands::Undo() { TakeStep(false); }

void TBreedingCommands::Redo() { TakeStep(true); }

void TBreedingCommands::TakeStep(bool aRedo) {
    const int32_t columns = F.Panel().ColCount();
    std::string done;
    const auto take = [this, aRedo, &done](TBreedingStep& aStep) {
        if (aRedo)
            aStep.Redo(F.Panel(), F.Genes());
        else
            aStep.Undo(F.Panel(), F.Genes());
        if (aStep.GeneLength) F.SwapGeneLength(*aStep.GeneLength);
        if (aStep.Generation) SwapGeneration(*aStep.Generation);
        // Copied out because the status line is written after the history has moved the step to
        // its other list.
        done = aStep.Description;
    };
    if (!(aRedo ? F.History().Redo(take) : F.History().Undo(take))) {
        F.ShowAction(aRedo ? "Nothing to redo" : "Nothing to undo");
        return;
    }
    GridRestored(columns);
    F.UpdateCaption();
    F.ShowAction((aRedo ? "Redone: " : "Undone: ") + done);
}

// Runs once the panel has its new shape, so the old column count must come from the caller. Going
// back to a generation uses it as well as undo and redo.
void TBreedingCommands::GridRestored(int32_t aColumnsBefore) {
    // Locks stay with their places when undo or redo changes the grid's shape.
    F.Locks().Reshaped(aColumnsBefore, F.Panel().RowCount(), F.Panel().ColCount());
    F.GridResized();
}
