// The breeding program's actions: one for each row of the command table, the menu bar and the
// worm's menu made from the same rows, and the help and about windows.
#include "Breeder/commands/ClipboardCommands.h"
#include "Breeder/commands/CommandAvailability.h"
#include "Breeder/ui/BreederText.h"
#include "Breeder/ui/FormBreeder.h"
#include "Breeder/ui/HelpWindow.h"
#include "Breeder/ui/PanelGrid.h"
#include "Ui/Dialogs.h"
#include "Ui/Host.h"
#include "Ui/Keys.h"
#include "Ui/ResetOnExit.h"
#include "Worms/core/Version.h"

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
    FWormMenu = Create<TPopupMenu>(this);
    for (const TBreederAction& row : BreederActions())
        if (row.OnWormMenu) FWormMenu->Items().AddAction(Action(row.Command));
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
    if (FilterEdit != nullptr && ActiveControl() == FilterEdit && FilterKeyDown(aKey, aShift)) return true;
    // Escape leaves the drawing mode.
    if (Drawing() && aKey == vkEscape && aShift.Empty()) {
        FCommands->Drawing.SetDrawing(false);
        return true;
    }
    if (TForm::IsShortCut(aKey, aShift)) return true;
    // Shift with a key that has no command of its own does what the key does (Shift+M mutates).
    return aShift == TShiftState{TShift::ssShift} && TForm::IsShortCut(aKey, {});
}

void TFormBreeder::OpenWormMenu() {
    TWorm* parent = WormPanel->Worm(WormPanel->Audible());
    if (parent == nullptr) {
        ShowAction("Worm menu: mark a parent first (left click or the arrow keys)");
        return;
    }
    ShowAction("The menu of parent " + MarkText(*WormPanel, WormPanel->Audible()));
    FWormMenu->PopupAt(*parent);
}

void TFormBreeder::ShowHelp() {
    if (FHelp == nullptr) FHelp = Create<THelpWindow>(this);
    FHelp->ShowText("Keys and mouse - " + std::string(ProgramName), BreederHelpText());
}

void TFormBreeder::ShowAbout() {
    Host().ShowInformation("About " + std::string(ProgramName),
                           std::string("worms-breeder ") + WormsVersion +
                               "\n\nBreeds worms by hand: a grid of worms, bred from a marked parent and partner, and a "
                               "list of named genes kept in the gene file.\n\nF1 (Help > Keys and mouse) tells every "
                               "command with its keys; the manual page is worms-breeder(1).");
}

void TFormBreeder::RecordStep(TBreedingStep aStep, const char* aFallback) {
    aStep.Title = FStepTitle.empty() ? aFallback : FStepTitle;
    FHistory.Record(std::move(aStep));
}
