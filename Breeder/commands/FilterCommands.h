#pragma once

#include <cstdint>

#include "Ui/ControlTypes.h"

class TBreederContext;
class TCommandHandlers;
class TEdit;
class TLabel;
class TPanel;

// The album's filter: a box above the stored genes that shows only the genes whose names contain
// its text (ASCII case ignored), the list's heading that counts them, and Ctrl+F, which gives the
// box the keys. In the box, Escape clears it (or, when empty, goes back to the grid) and Enter
// goes back to the grid; characters and editing keys the box keeps itself (TEdit::KeepsKey).
class TFilterCommands {
public:
    explicit TFilterCommands(TBreederContext& aForm) : F(aForm) {}

    void Bind(TCommandHandlers& aHandlers);
    // The list's heading, which UpdateHeading keeps up to date (nullptr: none).
    void SetHeading(TLabel* aHeading) { FHeading = aHeading; }
    // Makes the box in aListPanel, under the heading; the box, owned by the window.
    TEdit* MakeFilter(TPanel& aListPanel);
    // The heading as the filter and the list are now (its count of the genes shown).
    void UpdateHeading();
    // A key pressed while the box has the keys: whether it was one of the box's own commands,
    // which it then ran.
    bool KeyDown(uint16_t aKey, TShiftState aShift);

private:
    void Changed();
    void Focus();

    TBreederContext& F;
    TEdit* FEdit = nullptr;
    TLabel* FHeading = nullptr;
};
