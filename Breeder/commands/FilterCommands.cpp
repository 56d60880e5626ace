// The breeding program's album filter: a box above the stored genes that shows only the genes
// whose names contain its text, and the picked gene as the filter leaves it to be seen.
#include "Breeder/commands/FilterCommands.h"

#include <string>

#include "Breeder/commands/BreederContext.h"
#include "Breeder/commands/CommandHandlers.h"
#include "Breeder/ui/BreederText.h"
#include "Ui/Edit.h"
#include "Ui/Form.h"
#include "Ui/Keys.h"
#include "Ui/Label.h"
#include "Ui/Panel.h"
#include "Worms/GeneBox.h"

namespace {

// The list's heading without a filter.
constexpr const char* ListHeading = " Stored genes: drop a worm here";

}  // namespace

// Ctrl+F reaches Focus through the handlers, while typing reaches Changed through the box's own
// OnChange. Focus, Changed and KeyDown use FEdit unchecked, so MakeFilter must have run before any
// of them.
void TFilterCommands::Bind(TCommandHandlers& aHandlers) {
    aHandlers.Bind(TBreederCommand::FindGene, [this] { Focus(); });
}

TEdit* TFilterCommands::MakeFilter(TPanel& aListPanel) {
    FEdit = Create<TEdit>(&F.Window());
    FEdit->SetParent(&aListPanel);
    // The heading has to be set before this call for the box to start at its lower edge; without a
    // heading the top is left alone.
    if (FHeading != nullptr) FEdit->SetTop(FHeading->Top() + FHeading->Height());
    FEdit->SetAlign(TAlign::alTop);
    FEdit->SetTextHint("Filter by name (Ctrl+F)");
    FEdit->OnChange = [this](TObject*) { Changed(); };
    return FEdit;
}

void TFilterCommands::Changed() {
    // The filter goes to the list first, since both the heading and the row count below are read
    // from the filtered list.
    F.Genes().SetFilter(FEdit->Text());
    UpdateHeading();
    if (FEdit->Text().empty()) {
        F.ShowAction("Showing every stored gene");
        return;
    }
    const int shown = F.Genes().RowCount();
    F.ShowAction(shown == 0 ? "No stored gene's name contains '" + FEdit->Text() + "' (Escape clears the filter)"
                            : "Filter '" + FEdit->Text() + "': " + Plural(shown, "stored gene") +
                                  " (Escape clears it, Enter goes back to the grid)");
}

// RowCount counts the shown genes and Count all of them, so 3 matches among 12 give "3 of 12
// shown".
void TFilterCommands::UpdateHeading() {
    if (FHeading == nullptr) return;
    const TGeneBox& box = F.Genes();
    // An empty list has nothing to count, filtered or not.
    if (box.Filter().empty() || box.Count() == 0)
        FHeading->SetCaption(ListHeading);
    else
        FHeading->SetCaption(" Stored genes: " + std::to_string(box.RowCount()) + " of " + std::to_string(box.Count()) +
                             " shown");
}

// Returning false leaves the key to the caller. Escape and Enter count only without Ctrl, Alt or
// Shift.
bool TFilterCommands::KeyDown(uint16_t aKey, TShiftState aShift) {
    const bool plain = !aShift.Contains(TShift::ssCtrl) && !aShift.Contains(TShift::ssAlt) && !aShift.Contains(TShift::ssShift);
    if (plain && aKey == vkEscape) {
        // Escape works in two stages: the first press empties the text and stays in the box, the
        // next leaves it.
        if (!FEdit->Text().empty()) {
            FEdit->Clear();
        } else {
            F.Window().SetActiveControl(nullptr);
            F.ShowAction("Back to the grid (Ctrl+F filters the stored genes)");
        }
        return true;
    }
    if (plain && aKey == vkReturn) {
        // Only the keys are given up; the text is not touched, so the filter stays in force.
        F.Window().SetActiveControl(nullptr);
        F.ShowAction(FEdit->Text().empty() ? "Back to the grid" : "Back to the grid, the filter kept (Escape in the filter clears it)");
        return true;
    }
    return false;
}

void TFilterCommands::Focus() {
    F.Window().SetActiveControl(FEdit);
    // With the old text selected, typing replaces it instead of adding to it.
    FEdit->SelectAll();
    F.ShowAction("Type to filter the stored genes by name (Escape clears, Enter goes back to the grid)");
}

