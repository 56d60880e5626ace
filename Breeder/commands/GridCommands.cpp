// The breeding program's commands on the grid: marks, fill, mutate, morph, locks, the grid's
// size and the mutation's strength.
#include "Breeder/commands/GridCommands.h"

#include <algorithm>
#include <string>

#include "Breeder/commands/BreederContext.h"
#include "Breeder/commands/CommandHandlers.h"
#include "Breeder/model/BreederSettings.h"
#include "Breeder/model/GridPlaces.h"
#include "Breeder/ui/GridLocks.h"
#include "Breeder/ui/GridReshape.h"
#include "Breeder/ui/PanelGrid.h"
#include "Ui/Action.h"
#include "Worms/WormPanel.h"

void TGridCommands::Bind(TCommandHandlers& aHandlers) {
    using C = TBreederCommand;
    // The mark handlers hold this reference and the others hold this object, so both must live as
    // long as the handlers can be called.
    TWormPanel& panel = F.Panel();
    aHandlers.Bind(C::SelectHPrev, [&panel] { panel.SelectHPrev(); });
    aHandlers.Bind(C::SelectHNext, [&panel] { panel.SelectHNext(); });
    aHandlers.Bind(C::SelectVPrev, [&panel] { panel.SelectVPrev(); });
    aHandlers.Bind(C::SelectVNext, [&panel] { panel.SelectVNext(); });
    aHandlers.Bind(C::ActivateHPrev, [&panel] { panel.ActivateHPrev(); });
    aHandlers.Bind(C::ActivateHNext, [&panel] { panel.ActivateHNext(); });
    aHandlers.Bind(C::ActivateVPrev, [&panel] { panel.ActivateVPrev(); });
    aHandlers.Bind(C::ActivateVNext, [&panel] { panel.ActivateVNext(); });
    aHandlers.Bind(C::ClearPartner, [this] { ClearPartner(); });
    aHandlers.Bind(C::FillRandom, [this] { FillRandom(); });
    aHandlers.Bind(C::Mutate, [this] { Mutate(); });
    aHandlers.Bind(C::Morph, [this] { Morph(); });
    aHandlers.Bind(C::StrongerMutation, [this] { ChangeMutation(true); });
    aHandlers.Bind(C::WeakerMutation, [this] { ChangeMutation(false); });
    // The second callback ticks the action when the parent's place is locked, so the tick follows
    // the parent mark as well as the lock itself.
    aHandlers.Bind(C::ToggleLock, [this] { LockParent(); },
                   [this](TAction& anAction) { anAction.SetChecked(F.Locks().IsLocked(F.Panel().Audible())); });
    aHandlers.Bind(C::AddColumn, [this] { ChangeGrid(0, 1); });
    aHandlers.Bind(C::RemoveColumn, [this] { ChangeGrid(0, -1); });
    aHandlers.Bind(C::AddRow, [this] { ChangeGrid(1, 0); });
    aHandlers.Bind(C::RemoveRow, [this] { ChangeGrid(-1, 0); });
}

// The leading :: reaches the free function, which this method's own name would otherwise hide; its
// result tells whether there was a partner to clear.
void TGridCommands::ClearPartner() {
    F.ShowAction(::ClearPartner(F.Panel()) ? "No partner: Enter breeds from the parent alone (a right click marks a partner)"
                                           : "There is no partner to clear (a right click or Shift+arrows mark one)");
}

void TGridCommands::FillRandom() {
    BreedingStep(F, "Filled the grid at random" + SparedText(F),
                 [this] { FillRandomSparing(F.Panel(), F.Locks().Locked(), F.Settings().GeneLength); });
}

// The step's result matters here: when BreedingStep returns false, the user is told that nothing
// changed instead of seeing no answer to the command.
void TGridCommands::Mutate() {
    if (!BreedingStep(F, "Mutated the grid" + SparedText(F), [this] { MutateSparing(F.Panel(), F.Locks().Locked()); }))
        F.ShowAction("Mutate: nothing changed");
}

// Changes the parent's worm in place and only reads the partner. Both must exist, and a locked
// parent is refused, because the parent is the one worm written to.
void TGridCommands::Morph() {
    TWormPanel& panel = F.Panel();
    TWorm* parent = panel.Worm(panel.Audible());
    const TWorm* partner = panel.Worm(PartnerIndex(panel));
    if (parent == nullptr || partner == nullptr) {
        F.ShowAction("Morph: mark a parent and a partner first");
        return;
    }
    if (RefuseLocked(F, panel.Audible(), "Morph")) return;
    // Read once, so that the step's description and the morph it runs cannot disagree about the
    // way taken.
    const bool shortWay = F.Settings().ShortWayMorph;
    if (!BreedingStep(F,
                      "Morphed parent " + MarkText(panel, panel.Audible()) + " towards partner " +
                          MarkText(panel, PartnerIndex(panel)) + (shortWay ? " (the short way round)" : " (straight)"),
                      [parent, partner, shortWay] {
                          if (shortWay)
                              parent->MorphShortWayTo(partner);
                          else
                              parent->MorphTo(partner);
                      }))
        F.ShowAction("Morph: nothing changed");
}

// Works on a copy of the settings. The stepping function alters the copy's breeding values and
// returns false at the end of its range, in which case the copy is dropped and the settings stay
// untouched.
void TGridCommands::ChangeMutation(bool aStronger) {
    TBreederSettings settings = F.Settings();
    if (!(aStronger ? StrongerMutation(settings.Breeding) : WeakerMutation(settings.Breeding))) {
        F.ShowAction(aStronger ? "Mutation is at its strongest step" : "Mutation is at its weakest step");
        return;
    }
    F.ChangeSettings(settings);
}

// Only a place that holds a worm is passed on to ToggleLock; without a parent the user is told how
// to mark one.
void TGridCommands::LockParent() {
    const TWormPanel& panel = F.Panel();
    if (panel.Worm(panel.Audible()) == nullptr)
        F.ShowAction("Lock: mark the worm to lock as the parent first (left click or the arrow keys)");
    else
        ToggleLock(panel.Audible());
}

void TGridCommands::ToggleLock(int32_t anIndex) {
    TGridLocks& locks = F.Locks();
    // A toggle that did not take place ends here without a message. Past this line IsLocked gives
    // the new state, so the text names what was just done; the count in brackets is left out once
    // no lock remains.
    if (!locks.Toggle(anIndex)) return;
    F.ShowAction((locks.IsLocked(anIndex) ? "Locked worm " : "Unlocked worm ") + MarkText(F.Panel(), anIndex) +
                 (locks.Locked().empty() ? "" : " (" + std::to_string(locks.Locked().size()) + " locked)"));
}

void TGridCommands::ChangeGrid(int32_t aRowDelta, int32_t aColumnDelta) {
    TWormPanel& panel = F.Panel();
    // Clamping turns a step over the edge into no change: at kMaxGridRows rows, a delta of 1 gives
    // kMaxGridRows again. With the columns unchanged too, the limits are shown and no step is
    // made.
    const int32_t rows = std::clamp(panel.RowCount() + aRowDelta, kMinGridSide, kMaxGridRows);
    const int32_t cols = std::clamp(panel.ColCount() + aColumnDelta, kMinGridSide, kMaxGridColumns);
    if (rows == panel.RowCount() && cols == panel.ColCount()) {
        F.ShowAction("The grid stays within " + std::to_string(kMinGridSide) + " to " + std::to_string(kMaxGridRows) +
                     " rows and " + std::to_string(kMinGridSide) + " to " + std::to_string(kMaxGridColumns) + " columns");
        return;
    }
    // Taken before the reshape, after which the panel reports the new width; the locks need both
    // widths to follow their worms.
    const int32_t oldCols = panel.ColCount();
    BreedingStep(F, "Grid of " + std::to_string(rows) + " x " + std::to_string(cols),
                 [this, &panel, rows, cols] { ReshapeKeepingPlaces(panel, rows, cols, F.Settings().GeneLength); });
    // The locks are carried over after the panel has its new shape and before GridResized tells
    // the form, so that the form finds panel and locks in agreement.
    F.Locks().Reshaped(oldCols, rows, cols);
    F.GridResized();
}
