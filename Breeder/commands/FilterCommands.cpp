// The breeding program's album filter: a box above the stored genes that shows only the genes
// whose names contain its text, and the picked gene as the filter leaves it to be seen.
#include <algorithm>

#include "Breeder/ui/BreederText.h"
#include "Breeder/ui/FormBreeder.h"
#include "Ui/Keys.h"

namespace {

// The list's heading without a filter.
constexpr const char* ListHeading = " Stored genes: drop a worm here";

}  // namespace

void TFormBreeder::MakeFilter() {
    FilterEdit = Create<TEdit>(this);
    FilterEdit->SetParent(ListPanel);
    FilterEdit->SetTop(ListLabel->Top() + ListLabel->Height());
    FilterEdit->SetAlign(TAlign::alTop);
    FilterEdit->SetTextHint("Filter by name (Ctrl+F)");
    FilterEdit->OnChange = [this](TObject*) { FilterChanged(); };
}

void TFormBreeder::FilterChanged() {
    GeneBox->SetFilter(FilterEdit->Text());
    UpdateListHeading();
    if (FilterEdit->Text().empty()) {
        ShowAction("Showing every stored gene");
        return;
    }
    const int shown = GeneBox->RowCount();
    ShowAction(shown == 0 ? "No stored gene's name contains '" + FilterEdit->Text() + "' (Escape clears the filter)"
                          : "Filter '" + FilterEdit->Text() + "': " + Plural(shown, "stored gene") +
                                " (Escape clears it, Enter goes back to the grid)");
}

void TFormBreeder::UpdateListHeading() {
    if (ListLabel == nullptr || GeneBox == nullptr) return;
    // An empty list has nothing to count, filtered or not.
    if (GeneBox->Filter().empty() || GeneBox->Count() == 0)
        ListLabel->SetCaption(ListHeading);
    else
        ListLabel->SetCaption(" Stored genes: " + std::to_string(GeneBox->RowCount()) + " of " +
                              std::to_string(GeneBox->Count()) + " shown");
}

bool TFormBreeder::FilterKeyDown(uint16_t Key, TShiftState Shift) {
    const bool plain = !Shift.Contains(TShift::ssCtrl) && !Shift.Contains(TShift::ssAlt) && !Shift.Contains(TShift::ssShift);
    if (plain && Key == vkEscape) {
        if (!FilterEdit->Text().empty()) {
            FilterEdit->Clear();
        } else {
            SetActiveControl(nullptr);
            ShowAction("Back to the grid (Ctrl+F filters the stored genes)");
        }
        return true;
    }
    if (plain && Key == vkReturn) {
        SetActiveControl(nullptr);
        ShowAction(FilterEdit->Text().empty() ? "Back to the grid" : "Back to the grid, the filter kept (Escape in the filter clears it)");
        return true;
    }
    return false;
}

void TFormBreeder::FocusFilter() {
    SetActiveControl(FilterEdit);
    FilterEdit->SelectAll();
    ShowAction("Type to filter the stored genes by name (Escape clears, Enter goes back to the grid)");
}

