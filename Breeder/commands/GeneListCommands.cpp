// The breeding program's commands on the stored genes: store, restore, delete, rename, move,
// duplicate and the pick, each change of the list one undoable step.
#include "Breeder/commands/GeneListCommands.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Breeder/commands/BreederContext.h"
#include "Breeder/commands/CommandHandlers.h"
#include "Breeder/ui/BreederText.h"
#include "Breeder/ui/LongGenes.h"
#include "Ui/Dialogs.h"
#include "Worms/GeneBox.h"
#include "Worms/WormPanel.h"
#include "Worms/core/GeneName.h"

// Edits the stored gene list and hands genes between it and the parent worm. Most commands start
// from PickedGene, which gives the picked item only if the filter shows it, and stop with a hint
// when there is none. Changes to the list are built as TGeneListEdit values and go through
// ListStep as one step; the pick is set afterwards, when the list has its new order. Two kinds of
// position are in use: items index the whole list, rows only the genes shown, and RowOfItem and
// ItemOfRow convert between them.
void TGeneListCommands::Bind(TCommandHandlers& aHandlers) {
    using C = TBreederCommand;
    aHandlers.Bind(C::Store, [this] { StoreParent(); });
    aHandlers.Bind(C::Restore, [this] { RestorePicked(); });
    aHandlers.Bind(C::DeleteGene, [this] { DeletePicked(); });
    aHandlers.Bind(C::RenameGene, [this] { RenamePicked(); });
    aHandlers.Bind(C::PreviousGene, [this] { MovePick(-1); });
    aHandlers.Bind(C::NextGene, [this] { MovePick(1); });
    aHandlers.Bind(C::MoveGeneUp, [this] { MovePicked(-1); });
    aHandlers.Bind(C::MoveGeneDown, [this] { MovePicked(1); });
    aHandlers.Bind(C::DuplicateGene, [this] { DuplicatePicked(); });
}

namespace {

// Asks a gene's name from aSuggestion until the answer is no stored gene's name, aOwnName, or
// nothing (the question cancelled); a name already in the list is refused with a message and
// offered again.
std::string AskFreeGeneName(const TGeneBox& aBox, const std::string& aCaption, std::string aSuggestion,
                            const std::string& aOwnName = {}) {
    // Each refused name becomes the next suggestion, so the user can correct it. The own name is
    // accepted before the list is searched because a gene being renamed would otherwise clash with
    // itself.
    for (;;) {
        aSuggestion = AskGeneName(aCaption, aSuggestion);
        if (aSuggestion.empty() || aSuggestion == aOwnName || IndexOfName(aBox, aSuggestion) < 0) return aSuggestion;
        ShowProgramError("'" + aSuggestion + "' is already in the list: choose another name.");
    }
}

}  // namespace

TGeneBox& TGeneListCommands::Box() const { return F.Genes(); }

void TGeneListCommands::StoreParent() {
    const TWorm* worm = F.Panel().Worm(F.Panel().Audible());
    if (worm == nullptr) {
        F.ShowAction("Store: mark the worm to store first (left click or the arrow keys)");
        return;
    }
    StoreGene(*worm->Gene(), "worm " + MarkText(F.Panel(), F.Panel().Audible()));
}

// Asks for a name until it is free, its replacement is confirmed, or the question is cancelled. A
// new name appends the gene; a confirmed existing name swaps the gene at that index and leaves the
// list's length as it was.
void TGeneListCommands::StoreGene(const TGene& aGene, const std::string& aWhat) {
    std::string suggestion = SuggestedGeneName(Box());
    for (;;) {
        const std::string name = AskGeneName("Store gene", suggestion);
        if (name.empty()) {
            F.ShowAction("Not stored");
            return;
        }
        // The gene is built anew from aGene for the list, and the item is made again on each turn
        // because the name may have changed.
        TGeneListEdit::TItem item{name, std::make_shared<const TGene>(&aGene)};
        const int existing = IndexOfName(Box(), name);
        TBreedingStep step;
        if (existing < 0) {
            step = {std::nullopt, {TGeneListEdit::Insertion(Box().Count(), std::move(item))},
                    "Stored " + aWhat + " as '" + name + "'"};
        } else if (Confirm(ProgramName, "'" + name + "' is already in the list. Replace its gene with this one?\n(No: choose another name)",
                           TDefaultAnswer::No)) {
            step = {std::nullopt, {TGeneListEdit::Replacement(existing, TGeneListEdit::ItemOf(Box(), existing), std::move(item))},
                    "Stored " + aWhat + " as '" + name + "', in place of the gene of that name"};
        } else {
            // The refused name is offered again for editing, in place of the generated one.
            suggestion = name;
            continue;
        }
        // Read before the step is moved into ListStep, which leaves it unusable. With 3 genes
        // stored, a new one has index 3; a replacement has the index of the gene it replaces.
        const int index = step.ListEdits.front().Index();
        step.Description += HiddenNote(Box(), name);
        ListStep(F, std::move(step));
        Box().SetItemIndex(index);
        return;
    }
}

void TGeneListCommands::RestorePicked() {
    const int item = PickedGene(Box());
    TWorm* worm = F.Panel().Worm(F.Panel().Audible());
    if (item < 0) {
        F.ShowAction("Restore: pick a gene in the list first (a click, or Page Up and Page Down)");
        return;
    }
    if (worm == nullptr) {
        F.ShowAction("Restore: mark the worm to receive the gene first");
        return;
    }
    // A locked parent is refused before the gene is looked at, so the lock is what the user hears
    // about first.
    if (RefuseLocked(F, F.Panel().Audible(), "Restore")) return;
    const TGene* gene = Box().GeneAt(item);
    const std::string name = Box().Items().Strings(item);
    // Checked before the step starts, so a gene too long for the worms never reaches CopyFrom.
    if (gene != nullptr && TooLongForWorms(gene->Size())) {
        F.ShowAction("Restore: " + TooLongForWormsText(name, gene->Size()));
        return;
    }
    // A false result means that the copy left the grid unchanged, and the message then says so.
    if (!BreedingStep(F, "Gave worm " + MarkText(F.Panel(), F.Panel().Audible()) + " the gene '" + name + "'",
                      [worm, gene] { worm->CopyFrom(gene); }))
        F.ShowAction("Worm " + MarkText(F.Panel(), F.Panel().Audible()) + " already has the gene '" + name + "'");
}

void TGeneListCommands::DeletePicked() {
    const int item = PickedGene(Box());
    if (item < 0) {
        F.ShowAction("Delete: pick a gene in the list first (a click, or Page Up and Page Down)");
        return;
    }
    const std::string name = Box().Items().Strings(item);
    // The row is taken while the gene is still in the list; afterwards the item index belongs to
    // another gene or to none. Deleting row 4 of rows 0 to 4 leaves rows 0 to 3, and PickRow then
    // clamps to 3.
    const int row = Box().RowOfItem(item);
    ListStep(F, {std::nullopt, {TGeneListEdit::Removal(item, TGeneListEdit::ItemOf(Box(), item))},
                 "Deleted '" + name + "' from the list (Ctrl+Z brings it back)"});
    // The gene shown next takes its place; without a filter that is the next in the list.
    PickRow(Box(), row);
}

void TGeneListCommands::RenamePicked() {
    const int item = PickedGene(Box());
    if (item < 0) {
        F.ShowAction("Rename: pick a gene in the list first (a click, or Page Up and Page Down)");
        return;
    }
    const std::string old = Box().Items().Strings(item);
    // The old name is passed twice: as the suggestion and as the one listed name that is allowed.
    // Getting it back unchanged counts as not renaming, so no step is made.
    const std::string name = AskFreeGeneName(Box(), "Rename gene", old, old);
    if (name.empty() || name == old) {
        F.ShowAction("Not renamed");
        return;
    }
    // Starts from the whole item and changes only its name, so the gene goes along. The
    // replacement takes both the item as it was and the renamed one.
    TGeneListEdit::TItem renamed = TGeneListEdit::ItemOf(Box(), item);
    renamed.Name = name;
    ListStep(F, {std::nullopt, {TGeneListEdit::Replacement(item, TGeneListEdit::ItemOf(Box(), item), std::move(renamed))},
                 "Renamed '" + old + "' to '" + name + "'" + HiddenNote(Box(), name)});
    Box().SetItemIndex(IndexOfName(Box(), name));
}

// Moves the pick by shown rows and changes no gene, so it makes no step. The two checks before the
// move ensure that at least one row exists, which the message at the end needs to name a gene.
void TGeneListCommands::MovePick(int aStep) {
    if (Box().Count() == 0) {
        F.ShowAction("The list is empty: store a worm with B or by dropping it on the list");
        return;
    }
    if (Box().RowCount() == 0) {
        F.ShowAction("No stored gene's name contains '" + Box().Filter() + "' (Escape in the filter clears it)");
        return;
    }
    const int current = PickedGene(Box());
    // Without a visible pick, stepping down starts at row 0 and stepping up at the last row. At
    // either end PickRow clamps, so row 0 with a step of -1 stays at 0.
    PickRow(Box(), current < 0 ? (aStep > 0 ? 0 : Box().RowCount() - 1) : Box().RowOfItem(current) + aStep);
    const int item = Box().ItemIndex();
    F.ShowAction("Picked '" + Box().Items().Strings(item) +
                 "' (R gives it to the parent; Delete deletes it, F2 renames it, Ctrl+Up/Down moves it, Ctrl+D copies it)");
}

void TGeneListCommands::MovePicked(int aStep) {
    const int item = PickedGene(Box());
    if (item < 0) {
        F.ShowAction("Move: pick a gene in the list first (a click, or Page Up and Page Down)");
        return;
    }
    // The gene passes the shown gene next to it; under a filter the hidden genes between keep
    // their order and their places beside the genes that do not move.
    const int neighbourRow = Box().RowOfItem(item) + aStep;
    if (neighbourRow < 0 || neighbourRow >= Box().RowCount()) {
        F.ShowAction("'" + Box().Items().Strings(item) + "' is " + (aStep < 0 ? "first" : "last") + " in the list already");
        return;
    }
    // Up: before the neighbour; down: after it, whose index falls by one once the gene is out.
    const int target = Box().ItemOfRow(neighbourRow);
    // The neighbour's index serves both directions because MoveGene removes the gene before
    // inserting it.
    MoveGene(item, target, "Change");
}

// Gap n lies above row n, and the gap after the last row equals the row count. With items 0, 2 and
// 5 shown, dragging item 0 to gap 2 targets the item of row 1, which is 2: the order becomes 1, 2,
// 0, 3, 4, 5.
void TGeneListCommands::DropStoredGene(int aGap) {
    const TGene* dragged = Box().DraggedGene();
    // The dragged gene is found by its address, not its name or contents, so an equal gene
    // elsewhere in the list is not mistaken for it.
    int item = -1;
    for (int i = 0; i < Box().Count() && item < 0; ++i)
        if (Box().GeneAt(i) == dragged) item = i;
    const int row = item >= 0 ? Box().RowOfItem(item) : -1;
    // Dropped beside itself (or on a row the gene has left): nothing moves.
    if (row < 0 || aGap < 0 || aGap == row || aGap == row + 1) return;
    // Up: just before the shown gene below the gap; down: just after the one above it, as
    // Ctrl+Up and Ctrl+Down place it, so that hidden genes keep their order.
    MoveGene(item, aGap < row ? Box().ItemOfRow(aGap) : Box().ItemOfRow(aGap - 1), "Move gene");
}

// aTarget is the final index, counted after the removal. In A B C D, moving item 1 to 3 leaves A C
// D and then gives A C D B; moving item 3 to 1 gives A D B C. The order of the two edits must stay
// as it is.
void TGeneListCommands::MoveGene(int anItem, int aTarget, const char* aTitle) {
    if (anItem == aTarget) return;
    TGeneListEdit::TItem moved = TGeneListEdit::ItemOf(Box(), anItem);
    // Copied now because the braces below are evaluated in order: the item has been moved into the
    // insertion before the description is put together.
    const std::string name = moved.Name;
    ListStep(F, {std::nullopt,
                 {TGeneListEdit::Removal(anItem, TGeneListEdit::ItemOf(Box(), anItem)),
                  TGeneListEdit::Insertion(aTarget, std::move(moved))},
                 "Moved '" + name + "' " + (aTarget < anItem ? "up" : "down") + " to place " + std::to_string(aTarget + 1)},
             aTitle);
    Box().SetItemIndex(aTarget);
}

void TGeneListCommands::DuplicatePicked() {
    const int item = PickedGene(Box());
    if (item < 0) {
        F.ShowAction("Duplicate: pick a gene in the list first (a click, or Page Up and Page Down)");
        return;
    }
    const std::string original = Box().Items().Strings(item);
    // The first free name of the original's with a number after it.
    std::string suggestion;
    // The empty suggestion forces the first turn. For 'worm' with 'worm-2' already stored, n
    // reaches 3 and the result is 'worm-3'.
    for (int n = 2; suggestion.empty() || IndexOfName(Box(), suggestion) >= 0; ++n) suggestion = original + "-" + std::to_string(n);
    const std::string name = AskFreeGeneName(Box(), "Duplicate gene", suggestion);
    if (name.empty()) {
        F.ShowAction("Not duplicated");
        return;
    }
    TGeneListEdit::TItem copy = TGeneListEdit::ItemOf(Box(), item);
    copy.Name = name;
    // The copy goes directly after the original in the whole list, whatever the filter shows, and
    // is then picked there.
    ListStep(F, {std::nullopt, {TGeneListEdit::Insertion(item + 1, std::move(copy))},
                 "Duplicated '" + original + "' as '" + name + "'" + HiddenNote(Box(), name)});
    Box().SetItemIndex(item + 1);
}

// Compares names exactly, case included, and searches hidden genes too, so a name can be refused
// although the filter hides its owner. Returns the first match, or -1.
int IndexOfName(const TGeneBox& aBox, const std::string& aName) {
    const TListItems& items = aBox.Items();
    for (int i = 0; i < items.Count(); ++i)
        if (items.Strings(i) == aName) return i;
    return -1;
}

std::string SuggestedGeneName(const TGeneBox& aBox) {
    // Starts one past the count and climbs over taken names: a list of 'gene1' and 'gene3' tries
    // 'gene3' first and returns 'gene4'. The list is finite, so a free number is always found.
    for (int n = aBox.Count() + 1;; ++n) {
        std::string name = "gene" + std::to_string(n);
        if (IndexOfName(aBox, name) < 0) return name;
    }
}

int PickedGene(const TGeneBox& aBox) {
    const int item = aBox.ItemIndex();
    // A pick hidden by the filter counts as none, so that commands do not change a gene the user
    // cannot see.
    return item >= 0 && aBox.RowOfItem(item) >= 0 ? item : -1;
}

void PickRow(TGeneBox& aBox, int aRow) {
    const int rows = aBox.RowCount();
    // The empty case is handled apart because std::clamp needs its lower bound not to exceed its
    // upper one, and no rows would make that 0 and -1.
    aBox.SetItemIndex(rows == 0 ? -1 : aBox.ItemOfRow(std::clamp(aRow, 0, rows - 1)));
}

// Depends only on the name and the filter, so callers may ask before the gene is in the list.
std::string HiddenNote(const TGeneBox& aBox, const std::string& aName) {
    if (aBox.FilterShows(aName)) return {};
    return " (the filter '" + aBox.Filter() + "' hides it)";
}

std::string AskGeneName(const std::string& aCaption, std::string aSuggestion) {
    // The query edits aSuggestion in place, so an unusable name comes back for correction.
    // Cancelling ends the loop, and callers take the empty result as the sign to stop.
    while (InputQuery(aCaption, "Name of the gene (one word):", aSuggestion)) {
        const std::string problem = GeneNameProblem(aSuggestion);
        if (problem.empty()) return aSuggestion;
        ShowProgramError("'" + aSuggestion + "' cannot name a gene: " + problem);
    }
    return {};
}
