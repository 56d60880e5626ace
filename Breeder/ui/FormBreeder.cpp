#include "Breeder/ui/FormBreeder.h"

#include <exception>
#include <filesystem>
#include <string>
#include <utility>

#include "Breeder/ui/BreederText.h"
#include "Breeder/ui/FittedLine.h"
#include "Breeder/ui/PanelGrid.h"
#include "Breeder/io/SettingsFile.h"
#include "Breeder/model/SettingsSchema.h"
#include "Rtl/Utf8Path.h"
#include "Ui/DragManager.h"
#include "Ui/Host.h"
#include "Ui/ResetOnExit.h"
#include "Ui/forms/FormReader.h"
#include "Ui/forms/Resources.h"

TFormBreeder* FormBreeder = nullptr;

namespace {

// " (Mate)" for the step undo or redo would take; nothing without one.
std::string StepNote(const std::string& aTitle) { return aTitle.empty() ? std::string() : " (" + aTitle + ")"; }

}  // namespace

TFormBreeder::TFormBreeder(TComponent* anOwner) : TForm(anOwner), FParts(MakeParts(*this)) {
    ReadComponentResource(*this, ResourceText("TFORMBREEDER"), "TFORMBREEDER");
    FCommands = std::make_unique<TBreederCommands>(*FParts, DefaultGeneFile);
    FCommands->Filter.SetHeading(ListLabel);
    TGeneFileSession& session = FCommands->GeneFile.Session();
    session.OnFileChanged = [this] {
        UpdateCaption();
        // The list was emptied for the new file: the heading says so before any message about it.
        FCommands->Filter.UpdateHeading();
        // File questions start beside the gene file until a file is chosen in one.
        Host().FileQuestions().SetFallbackFolder(
            Utf8FromPath(PathFromUtf8(AbsolutePath(GeneFileName())).lexically_normal().parent_path()));
    };
    // The list's own steps refer to the list they were made on; the grid's stay.
    session.OnListReplaced = [this] { FHistory.ForgetList(); };
}

TFormBreeder::~TFormBreeder() = default;

void TFormBreeder::FormCreate(TObject*) {
    if (TDragManager* mouse = TDragManager::Active())
        mouse->AddListener(*this, {[this](TObject* aControl) { MousePressed(aControl); },
                                   [this](TObject* aSource) { FCommands->Drops.DragEnded(aSource); }});
    const std::vector<std::string> keyHints = BreederKeyHintLines();
    FitLine(*KeysLabel1, keyHints[0]);
    FitLine(*KeysLabel2, keyHints[1]);
    MakeActions();
    FStrip = std::make_unique<TSettingsStrip>(*this, *SettingsPanel);
    FStrip->ShowMarkColours(WormPanel->Look());
    FStrip->Show(FSettings);
    FStrip->OnChange = [this](const TBreederSettings& aBefore) {
        FSettings = FStrip->Settings();
        SettingsChanged(aBefore);
    };
    MakeLineageStrip();
    FilterEdit = FCommands->Filter.MakeFilter(*ListPanel);
    MakeAlbum();
    FCommands->Clipboard.WatchTextDrops();
    MakeGenePreview();
    FCommands->Views.WatchDoubleClicks();
    FCommands->Drops.WatchDrops();
    RefuseTooLongGeneDrops();
    // The grid's worms are drawn smooth, in the screen's device pixels (sharp on high-density
    // screens); the worms' own drawing is the same either way.
    WormPanel->SetCanvasOptions(TCanvasOptions{true, 1.0});
    FLocks = std::make_unique<TGridLocks>(*this, *WormPanel);
    FLocks->OnGesture = [this](int32_t anIndex) {
        FCommands->Grid.ToggleLock(anIndex);
        UpdateStatus();
    };
    BindCommands();
    ApplySettingsToGrid();
    FitToScreen();
    OnResize = [this](TObject*) { LayoutGrid(); };
    LayoutGrid();
    UpdateCaption();
    UpdateStatus();
}

// ---- Keys

void TFormBreeder::RunCommand(TBreederCommand aCommand) {
    // A drag under way finishes first: its step is measured from its own press. While the gene
    // file is read or saved, its progress window takes the input; nothing else may run then.
    if (DragUnderWay() || FCommands->GeneFile.Session().Busy() || aCommand == TBreederCommand::None) return;
    // A stroke being drawn is given up first: the command acts on the grid as it was.
    FCommands->Drawing.CancelStroke();
    // A number being typed in the settings counts before the command runs (Enter there breeds
    // from it), as a step of its own name: it is settled before the command's name is taken.
    if (FStrip && FStrip->TakesKeys(ActiveControl()))
        if (auto* number = dynamic_cast<TSpinEdit*>(ActiveControl())) number->SettleTyping();
    const TResetOnExit<std::string> title(FStepTitle, BreederAction(aCommand).Name, {});
    FHandlers.Run(aCommand);
    UpdateStatus();
}

void TFormBreeder::BindCommands() {
    FCommands->Bind(FHandlers);
    using C = TBreederCommand;
    const auto bind = [this](TBreederCommand aCommand, std::function<void()> aRun) { FHandlers.Bind(aCommand, std::move(aRun)); };
    bind(C::LineageTree, [this] { ShowLineageTree(); });
    bind(C::NextLook, [this] { NextLook(); });
    bind(C::ExportLineageTree, [this] { ExportLineageTree(); });
}

// ---- The grid's size

void TFormBreeder::GridResized() {
    // A worm the panel adds keeps a new worm's defaults until the panel passes its settings on.
    WormPanel->PassSettingsOn();
    FCommands->Views.WatchDoubleClicks();
    FCommands->Drops.WatchDrops();
    RefuseTooLongGeneDrops();
    LayoutGrid();
}

// ---- Settings

void TFormBreeder::ChangeSettings(const TBreederSettings& aSettings) {
    if (aSettings == FSettings) return;
    const TBreederSettings before = FSettings;
    FSettings = aSettings;
    if (FStrip) FStrip->Show(FSettings);
    SettingsChanged(before);
}

void TFormBreeder::SettingsChanged(const TBreederSettings& aBefore) {
    ApplySettingsToGrid();
    const std::vector<const TSetting*> changed = ChangedSettings(aBefore, FSettings);
    const auto refills = std::find_if(changed.begin(), changed.end(), [](const TSetting* s) { return s->RefillsGrid; });
    if (refills != changed.end()) {
        // One step for the setting and the refill, so that undo brings both back.
        const std::string description = (*refills)->Said(FSettings) + ": refilled the grid" + SparedText(Parts());
        TGridSnapshot before = SnapshotOf(*WormPanel);
        RefillSparing(*WormPanel, FLocks->Locked(), FSettings.GeneLength);
        RecordStep({std::move(before), {}, description, aBefore.GeneLength}, "Gene length");
        ShowAction(description);
    } else if (!changed.empty()) {
        ShowAction(changed.front()->Said(FSettings));
    }
    if (FSettings.Look != aBefore.Look) {
        // The exports offer what the screen shows from now on.
        FCommands->Export.OfferLook(FSettings.Look);
    }
    StoreSettings();
    UpdateStatus();
}

void TFormBreeder::SwapGeneLength(int32_t& aLength) {
    std::swap(FSettings.GeneLength, aLength);
    if (FStrip) FStrip->Show(FSettings);
    StoreSettings();
}

void TFormBreeder::ApplySettingsToGrid() {
    TWormPanel& panel = *WormPanel;
    const TBreedingParams& breeding = FSettings.Breeding;
    panel.SetMutationProbability(breeding.MutationProbability);
    panel.SetMutationRange(breeding.MutationRange);
    panel.SetCrossOverProbability(breeding.CrossOverProbability);
    panel.SetMorphPercentage(breeding.MorphPercentage);
    ShowLook();
}

void TFormBreeder::UseSettingsFile(const std::filesystem::path& aPath) {
    SettingsFile::TReadResult read = SettingsFile::Read(aPath);
    FSettingsPath = aPath;
    const int32_t startLength = FSettings.GeneLength;
    const TWormColouring startLook = FSettings.Look;
    FSettings = read.Settings;
    if (FStrip) FStrip->Show(FSettings);
    ApplySettingsToGrid();
    // The exports offer the look the screen starts in (a session restored after this brings back
    // the choices it kept).
    if (FSettings.Look != startLook) FCommands->Export.OfferLook(FSettings.Look);
    // Worms made before the settings were known get the gene length; nothing to undo yet.
    if (FSettings.GeneLength != startLength) RefillSparing(*WormPanel, {}, FSettings.GeneLength);
    // The note joins what the status line says already (the gene file read, say).
    if (!read.Note.empty()) ShowAction(FLastAction.empty() ? read.Note : FLastAction + "; " + read.Note);
    UpdateStatus();
}

void TFormBreeder::StoreSettings() {
    if (!FSettingsPath) return;
    try {
        SettingsFile::Write(*FSettingsPath, FSettings);
    } catch (const std::exception& e) {
        ShowAction("The settings could not be kept in " + Utf8FromPath(*FSettingsPath) + ": " + e.what());
    }
}

// ---- Mouse steps

void TFormBreeder::MousePressed(TObject* aControl) {
    // A click in the grid gives the keys back to the grid from the settings and the filter box.
    if (FCommands->Drops.Pressed(aControl) && aControl != GeneBox &&
        ((FStrip && FStrip->TakesKeys(ActiveControl())) || ActiveControl() == FilterEdit))
        SetActiveControl(nullptr);
}

// ---- The gene list

void TFormBreeder::GeneBoxGetGeneName(TObject*, TGene* aGene, std::string& aName) {
    aName.clear();
    const TResetOnExit<std::string> title(FStepTitle, "Store", {});
    if (aGene != nullptr) FCommands->GeneList.StoreGene(*aGene, "the dropped worm");
    UpdateStatus();
}

// ---- The gene file

void TFormBreeder::OpenGeneFile(const std::string& aFileName) { FCommands->GeneFile.Open(aFileName); }

const std::string& TFormBreeder::GeneFileName() const { return FCommands->GeneFile.Session().FileName(); }

bool TFormBreeder::Modified() const { return FCommands && FCommands->GeneFile.Modified(); }

bool TFormBreeder::GoToGeneration(int32_t anIndex) { return FCommands->Breeding.GoToGeneration(anIndex); }

bool TFormBreeder::Save() { return FCommands->GeneFile.Save(); }

bool TFormBreeder::SaveAs() { return FCommands->GeneFile.SaveAs(); }

void TFormBreeder::FormCloseQuery(TObject*, bool& CanClose) {
    // A close request while the gene file is read or saved waits: the progress window can cancel.
    CanClose = !FCommands->GeneFile.Session().Busy() && FCommands->GeneFile.MayClose() && KeepSessionBeforeClosing();
}

// ---- Window, title and status line

int TFormBreeder::CellSize() const { return WormPanel->WormWidth(); }

void TFormBreeder::ShowAction(const std::string& anAction) {
    FLastAction = anAction;
    UpdateStatus();
}

void TFormBreeder::UpdateCaption() {
    if (!FCommands) return;
    SetCaption((Modified() ? "*" : "") + FileNameOnly(GeneFileName()) + " - " + ProgramName);
}

void TFormBreeder::UpdateStatus() {
    if (StatusLabel == nullptr || WormPanel == nullptr) return;
    if (FCommands) FCommands->Filter.UpdateHeading();
    const size_t locked = FLocks ? FLocks->Locked().size() : 0;
    // The drawing mode stays told while it is on, whatever the last step was.
    FStatusText = std::string(Drawing() ? "DRAWING (D or Escape leaves)   " : "") + "Parent: " + MarkText(*WormPanel, WormPanel->Audible()) + "   Partner: " + MarkText(*WormPanel, PartnerIndex(*WormPanel)) +
                  (locked > 0 ? "   Locked: " + std::to_string(locked) : "") + "   " + MutationText() + " (" +
                  CompactKeysOf({TBreederCommand::StrongerMutation, TBreederCommand::WeakerMutation}) +
                  ")   Undo: " + std::to_string(FHistory.UndoCount()) + StepNote(FHistory.UndoTitle()) +
                  "   Redo: " + std::to_string(FHistory.RedoCount()) + StepNote(FHistory.RedoTitle()) +
                  (FLastAction.empty() ? "" : "   |   " + FLastAction);
    FitLine(*StatusLabel, FStatusText);
    UpdateGenePreview();
}

void TFormBreeder::FitStatusLines() {
    if (StatusLabel == nullptr || KeysLabel1 == nullptr || KeysLabel2 == nullptr) return;
    FitLine(*StatusLabel, FStatusText);
    const std::vector<std::string> keyHints = BreederKeyHintLines();
    FitLine(*KeysLabel1, keyHints[0]);
    FitLine(*KeysLabel2, keyHints[1]);
    // The picked gene's line: whole in its tooltip where it was cut, else its caption.
    if (PreviewLabel != nullptr) FitLine(*PreviewLabel, PreviewLabel->Hint().empty() ? PreviewLabel->Caption() : PreviewLabel->Hint());
}

void TFormBreeder::WormPanelMarkChanged(TObject*) { UpdateStatus(); }

std::string TFormBreeder::MutationText() const { return ::MutationText(FSettings.Breeding); }
