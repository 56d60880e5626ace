/*
 * Runs the window of a worm breeding program: a grid of worms, a list of stored genes with its
 * file, and a strip of breeding settings. Keys become commands in RunCommand, and the breeding
 * commands go through BreedingStep, which copies the grid first and puts the copy in FHistory if
 * the step changed anything. Mouse drops change worms outside this path, so their copy is taken at
 * the press and compared when the drag ends. FSettings is what the strip, the grid and the
 * settings file are kept in line with. FormCreate makes FStrip and FLocks, which the commands
 * need.
 */
#include "Breeder/FormBreeder.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <utility>
#include <vector>

#include "Breeder/GridBreeding.h"
#include "Breeder/GridLayout.h"
#include "Breeder/GridReshape.h"
#include "Breeder/SettingsFile.h"
#include "Breeder/WormPicture.h"
#include "Ui/Dialogs.h"
#include "Ui/DragManager.h"
#include "Ui/forms/FormReader.h"
#include "Ui/Host.h"
#include "Ui/Keys.h"
#include "Ui/forms/Published.h"
#include "Ui/forms/Resources.h"
#include "Worms/GeneBoxRegistration.h"
#include "Worms/core/GeneName.h"
#include "resources/TFORMBREEDER.h"

TFormBreeder* FormBreeder = nullptr;

namespace {

constexpr const char* ProgramName = "Breeder";
// The gene list stays at least this high when the grid is low.
constexpr int MinListHeight = 240;
// The cell the window is sized for at the start, when the screen has room for it.
constexpr int StartCell = 120;
// Room left on the screen for the window's frame and title.
constexpr int FrameAllowance = 40;

// A path that ends in a separator has an empty file name, so "genes/" comes back whole rather than
// as an empty title.
std::string FileNameOnly(const std::string& aPath) {
    const std::string name = std::filesystem::path(aPath).filename().string();
    return name.empty() ? aPath : name;
}

// The form of absolute that takes an error code gives an empty path on failure instead of
// throwing; the path is then shown as it was given.
std::string AbsolutePath(const std::string& aPath) {
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(aPath, ignored);
    return absolute.empty() ? aPath : absolute.string();
}

// Only for words that take a plain s: 1 gives "1 gene", 0 gives "0 genes".
std::string Plural(int aCount, const std::string& aWord) {
    return std::to_string(aCount) + " " + aWord + (aCount == 1 ? "" : "s");
}

// The keys that a focused slider, number or check box of the settings uses itself.
bool ControlKeepsKey(uint16_t aKey, TShiftState aShift) {
    // Combinations with Ctrl or Alt stay with the form even when a setting has the focus. Shift is
    // not looked at, so Shift+Left belongs to a focused slider just as Left does.
    if (aShift.Contains(TShift::ssCtrl) || aShift.Contains(TShift::ssAlt)) return false;
    switch (aKey) {
        case vkLeft:
        case vkRight:
        case vkUp:
        case vkDown:
        case vkHome:
        case vkEnd:
        case vkPrior:
        case vkNext:
        case vkSpace:
        case vkReturn: return true;
        default: return false;
    }
}

}  // namespace

// RegisterFormBreeder has to run first: it registers the resource read here and the table that
// ties the names in it to this class's fields and handlers.
TFormBreeder::TFormBreeder(TComponent* anOwner) : TForm(anOwner) {
    ReadComponentResource(*this, ResourceText("TFORMBREEDER"), "TFORMBREEDER");
}

void TFormBreeder::FormCreate(TObject*) {
    if (TDragManager* mouse = TDragManager::Active())
        mouse->AddListener(*this, {[this](TObject* aControl) { MousePressed(aControl); },
                                   [this](TObject* aSource) { MouseDragEnded(aSource); }});
    KeysLabel1->SetCaption(BreederKeysHelp1);
    KeysLabel2->SetCaption(BreederKeysHelp2);
    FStrip = std::make_unique<TSettingsStrip>(*this, *SettingsPanel);
    FStrip->ShowMarkColours(WormPanel->Look());
    // The controls are filled before OnChange is set, so this first filling cannot reach
    // SettingsChanged and write the settings file.
    FStrip->Show(FSettings);
    FStrip->OnChange = [this](const TBreederSettings& aBefore) {
        // The strip holds the new values already, so they are only copied here. ChangeSettings
        // goes the other way and has to call Show.
        FSettings = FStrip->Settings();
        SettingsChanged(aBefore);
    };
    FLocks = std::make_unique<TGridLocks>(*this, *WormPanel);
    FLocks->OnGesture = [this](int32_t anIndex) {
        ToggleLock(anIndex);
        UpdateStatus();
    };
    ApplySettingsToGrid();
    // Needs FStrip, whose height counts towards the window's. OnResize is set only afterwards, so
    // the sizing done here lays out no grid; the one LayoutGrid call below does it for the final
    // size.
    FitToScreen();
    OnResize = [this](TObject*) { LayoutGrid(); };
    LayoutGrid();
    UpdateCaption();
    UpdateStatus();
}

// ---- Keys

void TFormBreeder::FormKeyDown(TObject*, uint16_t& Key, TShiftState Shift) {
    const TBreederCommand command = BreederCommandForKey(Key, Shift);
    // A key without a command is left as it is, so other controls can still use it.
    if (command == TBreederCommand::None) return;
    // The settings' sliders and numbers keep the keys they use themselves.
    if (FStrip && FStrip->TakesKeys(ActiveControl()) && ControlKeepsKey(Key, Shift)) return;
    // The key counts as used from here on, even when RunCommand drops the command because of a
    // drag.
    Key = 0;
    RunCommand(command);
}

// The texts for the status line are put together before the step runs, so they name the marks and
// locks the step started from. Steps over the whole grid are given the locked places to spare;
// commands for a single worm ask RefuseLocked instead.
void TFormBreeder::RunCommand(TBreederCommand aCommand) {
    // A drag under way finishes first: its step is measured from its own press.
    if (Dragging()) return;
    TWormPanel& panel = *WormPanel;
    switch (aCommand) {
        case TBreederCommand::None: break;
        case TBreederCommand::SelectHPrev: panel.SelectHPrev(); break;
        case TBreederCommand::SelectHNext: panel.SelectHNext(); break;
        case TBreederCommand::SelectVPrev: panel.SelectVPrev(); break;
        case TBreederCommand::SelectVNext: panel.SelectVNext(); break;
        case TBreederCommand::ActivateHPrev: panel.ActivateHPrev(); break;
        case TBreederCommand::ActivateHNext: panel.ActivateHNext(); break;
        case TBreederCommand::ActivateVPrev: panel.ActivateVPrev(); break;
        case TBreederCommand::ActivateVNext: panel.ActivateVNext(); break;
        case TBreederCommand::Mate:
            // The audible worm is the parent. Without one there is nothing to mate, which needs a
            // different hint from a mating that ran and changed nothing.
            if (panel.Worm(panel.Audible()) == nullptr)
                ShowAction("Mate: mark a parent first (left click or the arrow keys)");
            else if (!BreedingStep("Mated the grid from parent " + MarkText(panel.Audible()) + SparedText(),
                                   [this, &panel] { MateSparing(panel, FLocks->Locked()); }))
                ShowAction("Mate: nothing changed (mark a partner with a right click or Shift+arrows)");
            break;
        case TBreederCommand::FillRandom:
            BreedingStep("Filled the grid at random" + SparedText(), [this, &panel] { FillRandomSparing(panel, FLocks->Locked()); });
            break;
        case TBreederCommand::Mutate:
            if (!BreedingStep("Mutated the grid" + SparedText(), [this, &panel] { MutateSparing(panel, FLocks->Locked()); }))
                ShowAction("Mutate: nothing changed");
            break;
        case TBreederCommand::Morph: Morph(); break;
        case TBreederCommand::StrongerMutation: ChangeMutation(true); break;
        case TBreederCommand::WeakerMutation: ChangeMutation(false); break;
        case TBreederCommand::ToggleLock:
            if (panel.Worm(panel.Audible()) == nullptr)
                ShowAction("Lock: mark the worm to lock as the parent first (left click or the arrow keys)");
            else
                ToggleLock(panel.Audible());
            break;
        case TBreederCommand::AddColumn: ChangeGrid(0, 1); break;
        case TBreederCommand::RemoveColumn: ChangeGrid(0, -1); break;
        case TBreederCommand::AddRow: ChangeGrid(1, 0); break;
        case TBreederCommand::RemoveRow: ChangeGrid(-1, 0); break;
        case TBreederCommand::Undo: Undo(); break;
        case TBreederCommand::Redo: Redo(); break;
        case TBreederCommand::Save: Save(); break;
        case TBreederCommand::Export: ExportPictures(); break;
        case TBreederCommand::Store: StoreAudibleWorm(); break;
        case TBreederCommand::Restore: RestoreSelectedGene(); break;
        case TBreederCommand::PreviousGene: MoveGeneSelection(-1); break;
        case TBreederCommand::NextGene: MoveGeneSelection(1); break;
        case TBreederCommand::Quit:
            // CloseQuery returns false when the user wanted to save and the save did not succeed;
            // the window then stays open with the list intact.
            if (CloseQuery()) Close();
            break;
    }
    // Moving a mark shows no action text of its own, so the status line is brought up to date here
    // for every command that ran.
    UpdateStatus();
}

// ---- Breeding steps and their history

bool TFormBreeder::BreedingStep(const std::string& aDescription, const std::function<void()>& aStep) {
    // Copying the whole grid means a step needs no undo code of its own. The result is false when
    // the grid is the same afterwards; neither the history nor the status line is touched then,
    // and the caller can say why nothing happened.
    TGridSnapshot before = TGridSnapshot::Of(*WormPanel);
    try {
        aStep();
    } catch (...) {
        // What the step changed before it failed can still be undone.
        KeepIfChanged(std::move(before), aDescription);
        // The failure still goes on to the caller; only the history entry is made on the way.
        throw;
    }
    return KeepIfChanged(std::move(before), aDescription);
}

// A step without effect must not reach Record, which drops the redo states. With 3 steps to redo,
// a mutation that changes nothing leaves all 3, while one changed worm drops them.
bool TFormBreeder::KeepIfChanged(TGridSnapshot aBefore, const std::string& aDescription) {
    if (aBefore.SameGrid(TGridSnapshot::Of(*WormPanel))) return false;
    FHistory.Record(std::move(aBefore));
    ShowAction(aDescription);
    return true;
}

void TFormBreeder::Undo() {
    // The present grid is handed over as the state to redo. With 5 steps to undo and none to redo,
    // one call leaves 4 and 1. With nothing to undo the copy is simply dropped.
    std::optional<TGridSnapshot> before = FHistory.Undo(TGridSnapshot::Of(*WormPanel));
    if (!before) {
        ShowAction("Nothing to undo");
        return;
    }
    RestoreGrid(*before);
    ShowAction("Undone");
}

void TFormBreeder::Redo() {
    std::optional<TGridSnapshot> after = FHistory.Redo(TGridSnapshot::Of(*WormPanel));
    if (!after) {
        ShowAction("Nothing to redo");
        return;
    }
    // The history has already moved on by one step here, so the grid has to follow, or its counts
    // would no longer match what is shown.
    RestoreGrid(*after);
    ShowAction("Redone");
}

void TFormBreeder::RestoreGrid(const TGridSnapshot& aGrid) {
    // Read before the grid is restored: Reshaped needs the old column count to tell which place
    // each locked index stood for, and afterwards the panel knows only the new one.
    const int32_t cols = WormPanel->ColCount();
    aGrid.RestoreTo(*WormPanel);
    // Locks stay with their places when the grid changes shape.
    if (aGrid.RowCount() * aGrid.ColCount() != 0) FLocks->Reshaped(cols, aGrid.RowCount(), aGrid.ColCount());
    GridResized();
}

// Callers change one side by one. The new size is clamped first, so at MaxColumns a further column
// gives the same size again and ends in the message, without a history step or a new layout.
void TFormBreeder::ChangeGrid(int32_t aRowDelta, int32_t aColumnDelta) {
    TWormPanel& panel = *WormPanel;
    const int32_t rows = std::clamp(panel.RowCount() + aRowDelta, MinGridSide, MaxRows);
    const int32_t cols = std::clamp(panel.ColCount() + aColumnDelta, MinGridSide, MaxColumns);
    if (rows == panel.RowCount() && cols == panel.ColCount()) {
        ShowAction("The grid stays within " + std::to_string(MinGridSide) + " to " + std::to_string(MaxRows) +
                   " rows and " + std::to_string(MinGridSide) + " to " + std::to_string(MaxColumns) + " columns");
        return;
    }
    // Kept from before the step, because Reshaped has to translate the locked places from the old
    // shape after the panel has taken the new one.
    const int32_t oldCols = panel.ColCount();
    BreedingStep("Grid of " + std::to_string(rows) + " x " + std::to_string(cols), [this, &panel, rows, cols] {
        // Places that the old grid did not have get worms of the gene length now set.
        ReshapeKeepingPlaces(panel, rows, cols, FSettings.GeneLength);
    });
    FLocks->Reshaped(oldCols, rows, cols);
    GridResized();
}

void TFormBreeder::GridResized() {
    // A worm the panel adds keeps a new worm's defaults until the panel passes its settings on.
    WormPanel->PassSettingsOn();
    LayoutGrid();
}

void TFormBreeder::Morph() {
    TWormPanel& panel = *WormPanel;
    // The pointers are used inside the step below, which changes the parent's genes but leaves the
    // panel's worms in place. The partner is only read.
    TWorm* parent = panel.Worm(panel.Audible());
    const TWorm* partner = panel.Worm(panel.Frozen());
    if (parent == nullptr || partner == nullptr) {
        ShowAction("Morph: mark a parent and a partner first");
        return;
    }
    // Morphing works on the worm directly and is given no list of locks, so the lock has to be
    // checked before the step.
    if (RefuseLocked(panel.Audible(), "Morph")) return;
    const bool shortWay = FSettings.ShortWayMorph;
    if (!BreedingStep("Morphed parent " + MarkText(panel.Audible()) + " towards partner " + MarkText(panel.Frozen()) +
                          (shortWay ? " (the short way round)" : " (straight)"),
                      [parent, partner, shortWay] {
                          if (shortWay)
                              parent->MorphShortWayTo(partner);
                          else
                              parent->MorphTo(partner);
                      }))
        ShowAction("Morph: nothing changed");
}

// True means the worm is locked and the reason is already on the status line; the caller only has
// to stop.
bool TFormBreeder::RefuseLocked(int32_t anIndex, const std::string& aWhat) {
    if (!FLocks->IsLocked(anIndex)) return false;
    ShowAction(aWhat + ": worm " + MarkText(anIndex) + " is locked (L or a middle click unlocks it)");
    return true;
}

void TFormBreeder::ToggleLock(int32_t anIndex) {
    // When the toggle is refused nothing changed and nothing is said. Locks are not breeding
    // steps: they go into no history, and Undo does not bring them back.
    if (!FLocks->Toggle(anIndex)) return;
    // The count is taken after the toggle. Locking worm 4 as the second gives "Locked worm 4 (2
    // locked)"; unlocking the last one shows no count.
    ShowAction((FLocks->IsLocked(anIndex) ? "Locked worm " : "Unlocked worm ") + MarkText(anIndex) +
               (FLocks->Locked().empty() ? "" : " (" + std::to_string(FLocks->Locked().size()) + " locked)"));
}

// ---- Settings

void TFormBreeder::ChangeMutation(bool aStronger) {
    // The step is tried on a copy. Changing FSettings itself would make ChangeSettings see no
    // difference and return before the grid and the file got the new values.
    TBreederSettings settings = FSettings;
    if (!(aStronger ? StrongerMutation(settings.Breeding) : WeakerMutation(settings.Breeding))) {
        ShowAction(aStronger ? "Mutation is at its strongest step" : "Mutation is at its weakest step");
        return;
    }
    ChangeSettings(settings);
}

void TFormBreeder::ChangeSettings(const TBreederSettings& aSettings) {
    // Equal settings stop here, which saves a needless file write and a message about a change
    // that did not happen.
    if (aSettings == FSettings) return;
    const TBreederSettings before = FSettings;
    FSettings = aSettings;
    if (FStrip) FStrip->Show(FSettings);
    SettingsChanged(before);
}

void TFormBreeder::SettingsChanged(const TBreederSettings& aBefore) {
    // Comes first so that a refill below already finds the panel with the new breeding values.
    ApplySettingsToGrid();
    // One message is shown per change, and the gene length goes first because it alone replaces
    // worms. The refill is a breeding step, so it can be undone; the other changes leave the grid
    // as it is.
    if (FSettings.GeneLength != aBefore.GeneLength) {
        const int32_t length = FSettings.GeneLength;
        BreedingStep("New worms have " + std::to_string(length) + " bytes: refilled the grid" + SparedText(),
                     [this, length] { RefillSparing(*WormPanel, FLocks->Locked(), length); });
    } else if (FSettings.ShortWayMorph != aBefore.ShortWayMorph) {
        ShowAction(FSettings.ShortWayMorph ? "Morph turns each byte the short way round"
                                           : "Morph blends the numbers in a straight line");
    } else {
        ShowAction("Breeding: " + MutationText() + ", crossover " +
                   std::to_string(FSettings.Breeding.CrossOverProbability) + " %, morph " +
                   std::to_string(FSettings.Breeding.MorphPercentage) + " %");
    }
    // Runs after the messages above, so that a failed write replaces them on the status line
    // instead of being hidden by them.
    StoreSettings();
    UpdateStatus();
}

// Passes on only what the panel keeps for itself. The gene length and the way to morph are read
// from FSettings when a step needs them.
void TFormBreeder::ApplySettingsToGrid() {
    TWormPanel& panel = *WormPanel;
    const TBreedingParams& breeding = FSettings.Breeding;
    panel.SetMutationProbability(breeding.MutationProbability);
    panel.SetMutationRange(breeding.MutationRange);
    panel.SetCrossOverProbability(breeding.CrossOverProbability);
    panel.SetMorphPercentage(breeding.MorphPercentage);
}

void TFormBreeder::UseSettingsFile(const std::filesystem::path& aPath) {
    SettingsFile::TReadResult read = SettingsFile::Read(aPath);
    // From here on each change is written back to this path. Reading goes round SettingsChanged on
    // purpose of that: the file just read is not written again, and the refill below enters no
    // history.
    FSettingsPath = aPath;
    const int32_t startLength = FSettings.GeneLength;
    FSettings = read.Settings;
    if (FStrip) FStrip->Show(FSettings);
    ApplySettingsToGrid();
    // Worms made before the settings were known get the gene length; nothing to undo yet.
    if (FSettings.GeneLength != startLength) RefillSparing(*WormPanel, {}, FSettings.GeneLength);
    // The note joins what the status line says already (the gene file read, say).
    if (!read.Note.empty()) ShowAction(FLastAction.empty() ? read.Note : FLastAction + "; " + read.Note);
    UpdateStatus();
}

void TFormBreeder::StoreSettings() {
    // Without a settings file the settings last only as long as the program runs.
    if (!FSettingsPath) return;
    // A write that fails leaves the new settings in use; only keeping them is lost, and the status
    // line says so.
    try {
        SettingsFile::Write(*FSettingsPath, FSettings);
    } catch (const std::exception& e) {
        ShowAction("The settings could not be kept in " + FSettingsPath->string() + ": " + e.what());
    }
}

// ---- Mouse steps

bool TFormBreeder::OnGridOrList(const TObject* aControl) const {
    if (aControl == GeneBox) return true;
    const auto* worm = dynamic_cast<const TWorm*>(aControl);
    // Worms that sit elsewhere than in the grid do not count, since the snapshots cover only
    // WormPanel.
    return worm != nullptr && worm->Parent() == WormPanel;
}

void TFormBreeder::MousePressed(TObject* aControl) {
    if (!OnGridOrList(aControl)) return;
    // Taken at the press because the drop has already changed the worms when the drag's end is
    // reported. A press that leads to no drop costs nothing: the next press replaces its copy.
    FBeforePress = TGridSnapshot::Of(*WormPanel);
    // A click in the grid gives the keys back to the grid from the settings.
    if (aControl != GeneBox && FStrip && FStrip->TakesKeys(ActiveControl())) SetActiveControl(nullptr);
}

void TFormBreeder::MouseDragEnded(TObject* aSource) {
    // A drag without a kept press, or one that began on another control, is no breeding step.
    if (!FBeforePress || !OnGridOrList(aSource)) return;
    TGridSnapshot before = std::move(*FBeforePress);
    // An optional still counts as filled after its content is moved out. Without the reset a later
    // drag's end would take the emptied state for the grid before the press.
    FBeforePress.reset();
    const std::string audible = MarkText(WormPanel->Audible());
    const bool fromList = dynamic_cast<TGeneBox*>(aSource) != nullptr;
    // A drop changes worms through the library, which knows no locks: locked worms get their
    // genes back.
    const int32_t spared = RestoreLocked(*WormPanel, FLocks->Locked(), before);
    const std::string spares = spared > 0 ? " (" + Plural(spared, "locked worm") + " kept)" : "";
    // Compared only after the locked worms have their genes back. A drop that reached nothing but
    // locked worms then leaves the grid unchanged, makes no history step, and gets the message
    // about unlocking.
    if (!KeepIfChanged(std::move(before), (fromList ? "Gave worm " + audible + " a stored gene" : "Mated the grid from parent " + audible) + spares) &&
        spared > 0)
        ShowAction("Worm " + audible + " is locked: unlock it (L or a middle click) to change it");
    UpdateStatus();
}

bool TFormBreeder::Dragging() const {
    const TDragManager* manager = TDragManager::Active();
    // A press that may still become a drag counts too, because its snapshot is already taken and a
    // command in between would be mixed into the drop's step.
    return manager != nullptr && (manager->Dragging() || manager->DragPending());
}

// ---- The gene list

void TFormBreeder::GeneBoxGetGeneName(TObject*, TGene*, std::string& aName) {
    // An empty name is the answer for not storing; the list then stays unmodified.
    aName = AskGeneName();
    if (aName.empty()) {
        ShowAction("Not stored");
        return;
    }
    SetModified(true);
    ShowAction("Stored '" + aName + "'");
}

std::string TFormBreeder::AskGeneName() {
    std::string name = SuggestedGeneName();
    // A refused name stays in the field for the next try, so the user can correct it instead of
    // typing it again. Cancel ends the loop, and callers read the empty result as not storing.
    while (InputQuery("Store gene", "Name of the gene (one word):", name)) {
        const std::string problem = GeneNameProblem(name);
        if (problem.empty()) return name;
        ShowError("'" + name + "' cannot name a gene: " + problem);
    }
    return {};
}

std::string TFormBreeder::SuggestedGeneName() const {
    // With 3 genes the first try is "gene4"; if that name is taken, "gene5", and so on. The list
    // is finite, so a free number is always reached.
    for (int n = GeneBox->Count() + 1;; ++n) {
        std::string name = "gene" + std::to_string(n);
        if (GeneBox->Items().IndexOf(name) < 0) return name;
    }
}

void TFormBreeder::StoreAudibleWorm() {
    const TWorm* worm = WormPanel->Worm(WormPanel->Audible());
    if (worm == nullptr) {
        ShowAction("Store: mark the worm to store first (left click or the arrow keys)");
        return;
    }
    const std::string name = AskGeneName();
    if (name.empty()) {
        ShowAction("Not stored");
        return;
    }
    // The list gets a copy, so later breeding of the worm does not change the stored gene. The new
    // item is selected, ready for Restore.
    GeneBox->SetItemIndex(GeneBox->AddGeneItem(name, CopyOfGene(worm)));
    SetModified(true);
    ShowAction("Stored worm " + MarkText(WormPanel->Audible()) + " as '" + name + "'");
}

void TFormBreeder::RestoreSelectedGene() {
    const int item = GeneBox->ItemIndex();
    TWorm* worm = WormPanel->Worm(WormPanel->Audible());
    if (item < 0) {
        ShowAction("Restore: pick a gene in the list first (a click, or Page Up and Page Down)");
        return;
    }
    if (worm == nullptr) {
        ShowAction("Restore: mark the worm to receive the gene first");
        return;
    }
    // CopyFrom writes to the worm directly, so the lock is checked here as it is for Morph.
    if (RefuseLocked(WormPanel->Audible(), "Restore")) return;
    const TGene* gene = GeneBox->GeneAt(item);
    const std::string name = GeneBox->Items().Strings(item);
    // False means that the worm's genes were equal to the stored ones already, so no undo level is
    // spent.
    if (!BreedingStep("Gave worm " + MarkText(WormPanel->Audible()) + " the gene '" + name + "'",
                      [worm, gene] { worm->CopyFrom(gene); }))
        ShowAction("Worm " + MarkText(WormPanel->Audible()) + " already has the gene '" + name + "'");
}

void TFormBreeder::MoveGeneSelection(int aStep) {
    if (GeneBox->Count() == 0) {
        ShowAction("The list is empty: store a worm with B or by dropping it on the list");
        return;
    }
    const int current = GeneBox->ItemIndex();
    // With 5 genes and none picked, stepping forward picks item 0 and stepping back item 4. From
    // item 4 a step forward stays at 4. The check for an empty list above is needed here:
    // std::clamp must not get an upper bound of -1.
    const int item = current < 0 ? (aStep > 0 ? 0 : GeneBox->Count() - 1) : std::clamp(current + aStep, 0, GeneBox->Count() - 1);
    GeneBox->SetItemIndex(item);
    ShowAction("Picked '" + GeneBox->Items().Strings(item) + "' (R gives it to the audible worm)");
}

// ---- The gene file

void TFormBreeder::OpenGeneFile(const std::string& aFileName) {
    // The name is taken over even if the file is missing or cannot be read, because Save writes to
    // it later. Only the list changes; the grid and its history stay.
    FGeneFileName = aFileName;
    FFileUnreadable = false;
    GeneBox->Clear();
    std::error_code error;
    const bool exists = std::filesystem::exists(aFileName, error);
    // Only a clear answer that the file is missing makes it a new one. If the question itself
    // failed, Load is tried so that the user gets to see the reason.
    if (!exists && !error) {
        ShowAction("New gene file " + AbsolutePath(aFileName));
    } else {
        try {
            GeneBox->Load(aFileName);
            ShowAction("Read " + Plural(GeneBox->Count(), "gene") + " from " + AbsolutePath(aFileName));
        } catch (const std::exception& e) {
            // Load may have added some genes before it failed; part of a file must not pass for
            // the whole list.
            GeneBox->Clear();
            // Makes Save ask first, since writing the nearly empty list would destroy genes that
            // may still be rescued from the file.
            FFileUnreadable = true;
            ShowError("The genes in " + aFileName + " could not be read:\n" + e.what() +
                      "\n\nThe list starts empty. The file is not written over without asking.");
            ShowAction("Could not read " + AbsolutePath(aFileName) + "; the list starts empty");
        }
    }
    // Also puts the new file name in the title, through UpdateCaption.
    SetModified(false);
    UpdateStatus();
}

// True only when the file was written. On a refusal or a failure FModified and FFileUnreadable
// keep their values, so closing asks again and the next save is just as careful.
bool TFormBreeder::Save() {
    if (FFileUnreadable &&
        !Confirm(ProgramName, FGeneFileName + " could not be read when the program started.\nReplace it with the " +
                                  Plural(GeneBox->Count(), "gene") + " of the list?")) {
        ShowAction("Not saved: " + FGeneFileName + " is kept as it was");
        return false;
    }
    try {
        GeneBox->Save(FGeneFileName);
    } catch (const std::exception& e) {
        ShowError("The genes could not be saved to " + FGeneFileName + ":\n" + e.what() + "\n\nThey are still in the list.");
        ShowAction("Not saved");
        return false;
    }
    // The file now holds this list, so later saves need no question.
    FFileUnreadable = false;
    SetModified(false);
    ShowAction("Saved " + Plural(GeneBox->Count(), "gene") + " to " + AbsolutePath(FGeneFileName));
    return true;
}

bool TFormBreeder::CloseQuery() {
    // Only a wanted save that did not succeed keeps the window open. Answering no goes on to close
    // and gives up the changes.
    if (FModified && Confirm(ProgramName, "Save the changes to " + FGeneFileName + " before closing?") && !Save())
        return false;
    // Tells SaveBeforeExit that the user has already been asked.
    FCloseApproved = true;
    return true;
}

void TFormBreeder::SaveBeforeExit() {
    // Acts only when the program ends with changes and without an approved CloseQuery; otherwise
    // the user would be asked twice.
    if (FCloseApproved || !FModified) return;
    // Both a no and a successful save end here. Just the failed or refused save goes on to offer
    // another file, since the window can no longer be kept open.
    if (!Confirm(ProgramName, "Save the changes to " + FGeneFileName + " before closing?") || Save()) return;
    std::string path = FGeneFileName + ".new";
    // The suggestion for "genes.txt" is "genes.txt.new". A failed write leaves FModified set and
    // asks again with the same path; a successful one clears it and ends the loop.
    while (FModified && InputQuery(ProgramName, "Save the genes to another file (Cancel discards them):", path)) {
        try {
            GeneBox->Save(path);
            // Set before SetModified, which rebuilds the title from this name.
            FGeneFileName = path;
            SetModified(false);
        } catch (const std::exception& e) {
            ShowError("The genes could not be saved to " + path + ":\n" + e.what());
        }
    }
}

// ---- Pictures

void TFormBreeder::ExportPictures() {
    std::vector<std::string> written;
    // Without an audible worm only the grid is offered. The two pictures are independent:
    // cancelling the first question still leads to the second.
    if (const TWorm* worm = WormPanel->Worm(WormPanel->Audible())) {
        const auto path = ExportPicture("File for a picture of the audible worm (PNG):", FWormPicturePath,
                                        TWormPicture::WormPictureSize, [worm](TCanvas& aCanvas) {
                                            TWormPicture::PaintWorm(aCanvas, *worm, TWormPicture::WormPictureSize);
                                        });
        if (path) written.push_back(*path);
    }
    const TWormPanel& panel = *WormPanel;
    const auto path = ExportPicture("File for a picture of the grid (PNG):", FGridPicturePath, TWormPicture::GridSize(panel),
                                    [&panel](TCanvas& aCanvas) { TWormPicture::PaintGrid(aCanvas, panel); });
    if (path) written.push_back(*path);
    if (written.empty()) {
        ShowAction("No picture written");
        return;
    }
    std::string list;
    for (const std::string& file : written) list += (list.empty() ? "" : " and ") + file;
    ShowAction("Pictures written: " + list);
}

std::optional<std::string> TFormBreeder::ExportPicture(const std::string& aPrompt, std::string& aPath, TSize aSize,
                                                       const std::function<void(TCanvas&)>& aPaint) {
    // The question works on a copy, so Cancel leaves the remembered path alone. Once a path is
    // given, aPath takes it as the next suggestion, even if replacing is declined or writing
    // fails.
    std::string path = aPath;
    if (!InputQuery("Export", aPrompt, path) || path.empty()) return std::nullopt;
    aPath = path;
    std::error_code error;
    // If the check itself fails, exists gives false and SavePicture is tried, so the user sees the
    // error from the writing.
    if (std::filesystem::exists(path, error) && !Confirm("Export", path + " exists. Replace it?")) return std::nullopt;
    try {
        SavePicture(path, aSize, aPaint);
    } catch (const std::exception& e) {
        ShowError("The picture could not be written to " + path + ":\n" + e.what());
        return std::nullopt;
    }
    return AbsolutePath(path);
}

// ---- Window, title and status line

void TFormBreeder::FitToScreen() {
    // The window must be wide enough for the longer of the two lines of key help, measured in each
    // label's own font.
    int keysWidth = 0;
    for (const TLabel* label : {KeysLabel1, KeysLabel2})
        keysWidth = std::max(keysWidth, Host().TextExtent(label->Font(), label->Caption()).Width);
    const int margins = 2 * StatusPanel->BorderWidth();
    StatusPanel->SetHeight(StatusLabel->Height() + KeysLabel1->Height() + KeysLabel2->Height() + margins);
    const int spacing = WormPanel->Spacing();
    const int sides = ListPanel->Width() + SettingsPanel->Width();
    // The list and the settings stand beside the grid, so a low grid must not make the window
    // lower than they need.
    const int besideHeight = std::max({MinListHeight, FStrip->Height()});
    // The window a grid of aRows x aCols with cells of aCell needs.
    const auto clientFor = [&](int aCell, int32_t aRows, int32_t aCols) {
        const TSize grid = TGridLayout::PanelSize(aCell, aRows, aCols, spacing);
        return TSize{std::max(grid.Width + sides, keysWidth + margins),
                     std::max(grid.Height, besideHeight) + StatusPanel->Height()};
    };
    const TRect work = Host().WorkArea();
    // Never below 1, however small the work area is. A work area of 1920 x 1080 leaves room for
    // 1880 x 1000, with twice the allowance taken off the height.
    const TSize room{std::max(work.Width() - FrameAllowance, 1), std::max(work.Height() - 2 * FrameAllowance, 1)};
    // The smallest window holds the largest grid at its smallest cells; the largest fills the room.
    const TSize smallest = clientFor(TGridLayout::MinCell, MaxRows, MaxColumns);
    // Capped by the room, so that a small screen does not get a minimum size larger than it can
    // show.
    SetConstraints({std::min(smallest.Width, room.Width), std::min(smallest.Height, room.Height), 0, 0});
    // A window that is not in its normal state keeps its size and takes only the limits.
    if (WindowState() != TWindowState::wsNormal) return;
    const TSize wanted = clientFor(StartCell, WormPanel->RowCount(), WormPanel->ColCount());
    // The lower bound is capped as well, because std::clamp needs it to be no greater than the
    // upper one. With room for 800 and a smallest width of 900, both bounds are 800 and so is the
    // width.
    SetClientWidth(std::clamp(wanted.Width, std::min(smallest.Width, room.Width), room.Width));
    SetClientHeight(std::clamp(wanted.Height, std::min(smallest.Height, room.Height), room.Height));
}

void TFormBreeder::LayoutGrid() {
    if (WormPanel == nullptr || SettingsPanel == nullptr || StatusPanel == nullptr || ListPanel == nullptr) return;
    // The grid gets what the list, the settings and the status panel leave over.
    const TSize space{ClientWidth() - ListPanel->Width() - SettingsPanel->Width(), ClientHeight() - StatusPanel->Height()};
    const TGridLayout layout = TGridLayout::Fit(space, WormPanel->RowCount(), WormPanel->ColCount(), WormPanel->Spacing());
    // The panel takes the cell size as a byte, so the layout must not give more than 255.
    WormPanel->SetWormWidth(static_cast<uint8_t>(layout.Cell));
    WormPanel->SetWormHeight(static_cast<uint8_t>(layout.Cell));
    WormPanel->SetBounds(layout.Panel.Left, layout.Panel.Top, layout.Panel.Width(), layout.Panel.Height());
    // Comes last, because the lock marks have to follow the cells' new size and place.
    if (FLocks) FLocks->Sync();
}

int TFormBreeder::CellSize() const { return WormPanel->WormWidth(); }

void TFormBreeder::SetModified(bool aValue) {
    FModified = aValue;
    UpdateCaption();
}

// The text stays on the status line until the next action replaces it; marks and counts around it
// are rebuilt on each update.
void TFormBreeder::ShowAction(const std::string& anAction) {
    FLastAction = anAction;
    UpdateStatus();
}

void TFormBreeder::UpdateCaption() {
    // Unsaved changes put a star in front, as in "*genes.txt - Breeder".
    SetCaption((FModified ? "*" : "") + FileNameOnly(FGeneFileName) + " - " + ProgramName);
}

void TFormBreeder::UpdateStatus() {
    // The panel's mark handler leads here as well, so the controls are checked before use. FLocks
    // exists only from FormCreate on and counts as no locks until then.
    if (StatusLabel == nullptr || WormPanel == nullptr) return;
    const size_t locked = FLocks ? FLocks->Locked().size() : 0;
    StatusLabel->SetCaption("Parent: " + MarkText(WormPanel->Audible()) + "   Partner: " + MarkText(WormPanel->Frozen()) +
                            (locked > 0 ? "   Locked: " + std::to_string(locked) : "") + "   " + MutationText() +
                            " (S/W)   Undo: " + std::to_string(FHistory.UndoCount()) + "   Redo: " +
                            std::to_string(FHistory.RedoCount()) + (FLastAction.empty() ? "" : "   |   " + FLastAction));
}

void TFormBreeder::WormPanelMarkChanged(TObject*) { UpdateStatus(); }

std::string TFormBreeder::MutationText() const {
    return "Mutation: " + std::to_string(FSettings.Breeding.MutationProbability) + " %, range " +
           std::to_string(FSettings.Breeding.MutationRange);
}

std::string TFormBreeder::SparedText() const {
    const size_t locked = FLocks ? FLocks->Locked().size() : 0;
    const bool partner = WormPanel->Worm(WormPanel->Frozen()) != nullptr;
    // A partner and 2 locks give " (the partner and 2 locked worms kept)", a partner alone " (the
    // partner kept)", and neither gives nothing. The leading space lets callers append the result
    // as it is.
    if (locked == 0) return partner ? " (the partner kept)" : "";
    return " (" + std::string(partner ? "the partner and " : "") + Plural(static_cast<int>(locked), "locked worm") + " kept)";
}

std::string TFormBreeder::MarkText(int32_t anIndex) const {
    // A mark counts only if a worm stands at its index; the index is shown as the panel counts it.
    return WormPanel->Worm(anIndex) != nullptr ? std::to_string(anIndex) : "none";
}

void TFormBreeder::ShowError(const std::string& aText) const { Host().ShowMessage(ProgramName, aText); }

// ---- Registration

void RegisterFormBreeder() {
    // Has to run before a TFormBreeder is made. The names in the table must match those in the
    // form's resource, so renaming a field or handler means changing both.
    RegisterGeneBox();
    RegisterTFORMBREEDERResource();
    RegisterPropertyTable(TPublished<TFormBreeder>("TFormBreeder", "TForm")
                              .Field("WormPanel", &TFormBreeder::WormPanel)
                              .Field("ListPanel", &TFormBreeder::ListPanel)
                              .Field("ListLabel", &TFormBreeder::ListLabel)
                              .Field("GeneBox", &TFormBreeder::GeneBox)
                              .Field("SettingsPanel", &TFormBreeder::SettingsPanel)
                              .Field("StatusPanel", &TFormBreeder::StatusPanel)
                              .Field("StatusLabel", &TFormBreeder::StatusLabel)
                              .Field("KeysLabel1", &TFormBreeder::KeysLabel1)
                              .Field("KeysLabel2", &TFormBreeder::KeysLabel2)
                              .Handler("FormCreate", &TFormBreeder::FormCreate)
                              .Handler("FormKeyDown", &TFormBreeder::FormKeyDown)
                              .Handler("WormPanelMarkChanged", &TFormBreeder::WormPanelMarkChanged)
                              .Handler("GeneBoxGetGeneName", &TFormBreeder::GeneBoxGetGeneName)
                              .Release());
}

void UnregisterFormBreeder() {
    UnregisterPropertyTable("TFormBreeder");
    UnregisterGeneBox();
}
