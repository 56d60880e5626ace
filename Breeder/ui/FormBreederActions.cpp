// The breeding program's actions: one for each row of the command table, the menu bar and the
// worm's menu made from the same rows, and what they show of the program's state.
#include "Breeder/commands/ClipboardCommands.h"
#include "Breeder/commands/CommandAvailability.h"
#include "Breeder/ui/BreederText.h"
#include "Breeder/ui/FormBreeder.h"
#include "Breeder/ui/PanelGrid.h"
#include "Ui/Dialogs.h"
#include "Ui/Keys.h"
#include "Ui/ResetOnExit.h"

void TFormBreeder::MakeActions() {
    FActions = Create<TActionList>(this);
    for (const TBreederAction& row : BreederActions()) {
        TAction* action = FActions->Add(row.Caption, row.Keys, row.Hint);
        const TBreederCommand command = row.Command;
        action->OnExecute = [this, command](TObject*) { RunCommand(command); };
        action->OnUpdate = [this, action, command](TObject*) {
            FHandlers.Update(command, *action);
            action->SetEnabled(CommandAvailable(command, CommandState(command)));
        };
        // A key of a command without what it acts on runs it all the same: it says what is missing.
        action->OnRefused = [this, command](TObject*) { RunCommand(command); };
    }
    auto* bar = Create<TMainMenu>(this);
    for (const TBreederMenuTitle& title : BreederMenus()) {
        TMenuItem* menu = bar->Items().AddSubmenu(title.Caption);
        for (const TBreederAction& row : BreederActions()) {
            if (row.Menu != title.Menu) continue;
            if (row.LineBefore && menu->Count() > 0) menu->AddLine();
            menu->AddAction(Action(row.Command));
        }
    }
    SetMenu(bar);
    auto* wormMenu = Create<TPopupMenu>(this);
    for (const TBreederAction& row : BreederActions())
        if (row.OnWormMenu) wormMenu->Items().AddAction(Action(row.Command));
    FCommands->Window.SetWormMenu(wormMenu);
}

TCommandState TFormBreeder::CommandState(TBreederCommand aCommand) {
    TCommandState state;
    state.Parent = WormPanel->Worm(WormPanel->Audible()) != nullptr;
    state.Partner = WormPanel->Worm(PartnerIndex(*WormPanel)) != nullptr;
    state.Pick = PickedGene(*GeneBox) >= 0;
    state.ListShows = GeneBox->RowCount() > 0;
    state.UndoSteps = FHistory.UndoCount() > 0;
    state.RedoSteps = FHistory.RedoCount() > 0;
    state.Generations = !FLineage.Empty();
    // Only Paste's needs the clipboard, which another program may have to answer for.
    if (aCommand == TBreederCommand::Paste) state.ClipboardGenes = ClipboardMayHoldGenes();
    return state;
}

TAction* TFormBreeder::Action(TBreederCommand aCommand) const {
    const std::vector<TBreederAction>& rows = BreederActions();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Command == aCommand) return FActions->Actions(static_cast<int>(i));
    return nullptr;
}

bool TFormBreeder::IsShortCut(uint16_t aKey, TShiftState aShift) {
    if (FilterEdit != nullptr && ActiveControl() == FilterEdit && FCommands->Filter.KeyDown(aKey, aShift)) return true;
    // Escape leaves the drawing mode.
    if (Drawing() && aKey == vkEscape && aShift.Empty()) {
        FCommands->Drawing.SetDrawing(false);
        return true;
    }
    if (TForm::IsShortCut(aKey, aShift)) return true;
    // Shift with a key that has no command of its own does what the key does (Shift+M mutates).
    return aShift == TShiftState{TShift::ssShift} && TForm::IsShortCut(aKey, {});
}

void TFormBreeder::RecordStep(TBreedingStep aStep, const char* aFallback) {
    aStep.Title = FStepTitle.empty() ? aFallback : FStepTitle;
    FHistory.Record(std::move(aStep));
}
