#include "Breeder/FormBreeder.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <utility>
#include <vector>

#include "Breeder/WormPicture.h"
#include "Ui/Dialogs.h"
#include "Ui/DragManager.h"
#include "Ui/forms/FormReader.h"
#include "Ui/Host.h"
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

std::string FileNameOnly(const std::string& aPath) {
    const std::string name = std::filesystem::path(aPath).filename().string();
    return name.empty() ? aPath : name;
}

std::string AbsolutePath(const std::string& aPath) {
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(aPath, ignored);
    return absolute.empty() ? aPath : absolute.string();
}

std::string Plural(int aCount, const std::string& aWord) {
    return std::to_string(aCount) + " " + aWord + (aCount == 1 ? "" : "s");
}

}  // namespace

TFormBreeder::TFormBreeder(TComponent* anOwner) : TForm(anOwner) {
    ReadComponentResource(*this, ResourceText("TFORMBREEDER"), "TFORMBREEDER");
}

void TFormBreeder::FormCreate(TObject*) {
    if (TDragManager* mouse = TDragManager::Active())
        mouse->AddListener(*this, {[this](TObject* aControl) { MousePressed(aControl); },
                                   [this](TObject* aSource) { MouseDragEnded(aSource); }});
    KeysLabel1->SetCaption(BreederKeysHelp1);
    KeysLabel2->SetCaption(BreederKeysHelp2);
    FitToGrid();
    UpdateCaption();
    UpdateStatus();
}

// ---- Keys

void TFormBreeder::FormKeyDown(TObject*, uint16_t& Key, TShiftState Shift) {
    const TBreederCommand command = BreederCommandForKey(Key, Shift);
    if (command == TBreederCommand::None) return;
    Key = 0;
    RunCommand(command);
}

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
            if (panel.Worm(panel.Audible()) == nullptr)
                ShowAction("Mate: mark a parent first (left click or the arrow keys)");
            else if (!BreedingStep("Mated the grid from worm " + MarkText(panel.Audible()), [&panel] { panel.Mate(); }))
                ShowAction("Mate: nothing changed (mark a partner with a right click or Shift+arrows)");
            break;
        case TBreederCommand::FillRandom:
            BreedingStep("Filled the grid at random (the frozen worm kept)", [&panel] { panel.FillRandom(); });
            break;
        case TBreederCommand::Mutate:
            if (!BreedingStep("Mutated the grid (the frozen worm kept)", [&panel] { panel.Mutate(); }))
                ShowAction("Mutate: nothing changed");
            break;
        case TBreederCommand::Morph:
            if (panel.Worm(panel.Audible()) == nullptr || panel.Worm(panel.Frozen()) == nullptr)
                ShowAction("Morph: mark an audible and a frozen worm first");
            else if (!BreedingStep("Morphed worm " + MarkText(panel.Audible()) + " towards worm " + MarkText(panel.Frozen()),
                                   [&panel] { panel.Morph(); }))
                ShowAction("Morph: nothing changed");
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
            if (CloseQuery()) Close();
            break;
    }
    UpdateStatus();
}

// ---- Breeding steps and their history

bool TFormBreeder::BreedingStep(const std::string& aDescription, const std::function<void()>& aStep) {
    TGridSnapshot before = TGridSnapshot::Of(*WormPanel);
    try {
        aStep();
    } catch (...) {
        // What the step changed before it failed can still be undone.
        KeepIfChanged(std::move(before), aDescription);
        throw;
    }
    return KeepIfChanged(std::move(before), aDescription);
}

bool TFormBreeder::KeepIfChanged(TGridSnapshot aBefore, const std::string& aDescription) {
    if (aBefore.SameGrid(TGridSnapshot::Of(*WormPanel))) return false;
    FHistory.Record(std::move(aBefore));
    ShowAction(aDescription);
    return true;
}

void TFormBreeder::Undo() {
    std::optional<TGridSnapshot> before = FHistory.Undo(TGridSnapshot::Of(*WormPanel));
    if (!before) {
        ShowAction("Nothing to undo");
        return;
    }
    before->RestoreTo(*WormPanel);
    GridResized();
    ShowAction("Undone");
}

void TFormBreeder::Redo() {
    std::optional<TGridSnapshot> after = FHistory.Redo(TGridSnapshot::Of(*WormPanel));
    if (!after) {
        ShowAction("Nothing to redo");
        return;
    }
    after->RestoreTo(*WormPanel);
    GridResized();
    ShowAction("Redone");
}

void TFormBreeder::ChangeGrid(int32_t aRowDelta, int32_t aColumnDelta) {
    TWormPanel& panel = *WormPanel;
    const int32_t rows = std::clamp(panel.RowCount() + aRowDelta, MinGridSide, MaxRows);
    const int32_t cols = std::clamp(panel.ColCount() + aColumnDelta, MinGridSide, MaxColumns);
    if (rows == panel.RowCount() && cols == panel.ColCount()) {
        ShowAction("The grid stays within " + std::to_string(MinGridSide) + " to " + std::to_string(MaxRows) +
                   " rows and " + std::to_string(MinGridSide) + " to " + std::to_string(MaxColumns) + " columns");
        return;
    }
    BreedingStep("Grid of " + std::to_string(rows) + " x " + std::to_string(cols), [&panel, rows, cols] {
        panel.SetRowCount(rows);
        panel.SetColCount(cols);
    });
    GridResized();
}

void TFormBreeder::GridResized() {
    // A worm the panel adds keeps a new worm's defaults until the panel passes its settings on.
    WormPanel->PassSettingsOn();
    FitToGrid();
}

// ---- Mouse steps

bool TFormBreeder::OnGridOrList(const TObject* aControl) const {
    if (aControl == GeneBox) return true;
    const auto* worm = dynamic_cast<const TWorm*>(aControl);
    return worm != nullptr && worm->Parent() == WormPanel;
}

void TFormBreeder::MousePressed(TObject* aControl) {
    if (OnGridOrList(aControl)) FBeforePress = TGridSnapshot::Of(*WormPanel);
}

void TFormBreeder::MouseDragEnded(TObject* aSource) {
    if (!FBeforePress || !OnGridOrList(aSource)) return;
    TGridSnapshot before = std::move(*FBeforePress);
    FBeforePress.reset();
    const std::string audible = MarkText(WormPanel->Audible());
    const bool fromList = dynamic_cast<TGeneBox*>(aSource) != nullptr;
    KeepIfChanged(std::move(before), fromList ? "Gave worm " + audible + " a stored gene" : "Mated the grid from worm " + audible);
    UpdateStatus();
}

bool TFormBreeder::Dragging() const {
    const TDragManager* manager = TDragManager::Active();
    return manager != nullptr && (manager->Dragging() || manager->DragPending());
}

// ---- The gene list

void TFormBreeder::GeneBoxGetGeneName(TObject*, TGene*, std::string& aName) {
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
    while (InputQuery("Store gene", "Name of the gene (one word):", name)) {
        const std::string problem = GeneNameProblem(name);
        if (problem.empty()) return name;
        ShowError("'" + name + "' cannot name a gene: " + problem);
    }
    return {};
}

std::string TFormBreeder::SuggestedGeneName() const {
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
    const TGene* gene = GeneBox->GeneAt(item);
    const std::string name = GeneBox->Items().Strings(item);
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
    const int item = current < 0 ? (aStep > 0 ? 0 : GeneBox->Count() - 1) : std::clamp(current + aStep, 0, GeneBox->Count() - 1);
    GeneBox->SetItemIndex(item);
    ShowAction("Picked '" + GeneBox->Items().Strings(item) + "' (R gives it to the audible worm)");
}

// ---- The gene file

void TFormBreeder::OpenGeneFile(const std::string& aFileName) {
    FGeneFileName = aFileName;
    FFileUnreadable = false;
    GeneBox->Clear();
    std::error_code error;
    const bool exists = std::filesystem::exists(aFileName, error);
    if (!exists && !error) {
        ShowAction("New gene file " + AbsolutePath(aFileName));
    } else {
        try {
            GeneBox->Load(aFileName);
            ShowAction("Read " + Plural(GeneBox->Count(), "gene") + " from " + AbsolutePath(aFileName));
        } catch (const std::exception& e) {
            GeneBox->Clear();
            FFileUnreadable = true;
            ShowError("The genes in " + aFileName + " could not be read:\n" + e.what() +
                      "\n\nThe list starts empty. The file is not written over without asking.");
            ShowAction("Could not read " + AbsolutePath(aFileName) + "; the list starts empty");
        }
    }
    SetModified(false);
    UpdateStatus();
}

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
    FFileUnreadable = false;
    SetModified(false);
    ShowAction("Saved " + Plural(GeneBox->Count(), "gene") + " to " + AbsolutePath(FGeneFileName));
    return true;
}

bool TFormBreeder::CloseQuery() {
    if (FModified && Confirm(ProgramName, "Save the changes to " + FGeneFileName + " before closing?") && !Save())
        return false;
    FCloseApproved = true;
    return true;
}

void TFormBreeder::SaveBeforeExit() {
    if (FCloseApproved || !FModified) return;
    if (!Confirm(ProgramName, "Save the changes to " + FGeneFileName + " before closing?") || Save()) return;
    std::string path = FGeneFileName + ".new";
    while (FModified && InputQuery(ProgramName, "Save the genes to another file (Cancel discards them):", path)) {
        try {
            GeneBox->Save(path);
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
    std::string path = aPath;
    if (!InputQuery("Export", aPrompt, path) || path.empty()) return std::nullopt;
    aPath = path;
    std::error_code error;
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

void TFormBreeder::FitToGrid() {
    if (WindowState() != TWindowState::wsNormal) return;
    int keysWidth = 0;
    for (const TLabel* label : {KeysLabel1, KeysLabel2})
        keysWidth = std::max(keysWidth, Host().TextExtent(label->Font(), label->Caption()).Width);
    const int margins = 2 * StatusPanel->BorderWidth();
    StatusPanel->SetHeight(StatusLabel->Height() + KeysLabel1->Height() + KeysLabel2->Height() + margins);
    SetClientWidth(std::max(WormPanel->Width() + ListPanel->Width(), keysWidth + margins));
    SetClientHeight(std::max(WormPanel->Height(), MinListHeight) + StatusPanel->Height());
}

void TFormBreeder::SetModified(bool aValue) {
    FModified = aValue;
    UpdateCaption();
}

void TFormBreeder::ShowAction(const std::string& anAction) {
    FLastAction = anAction;
    UpdateStatus();
}

void TFormBreeder::UpdateCaption() {
    SetCaption((FModified ? "*" : "") + FileNameOnly(FGeneFileName) + " - " + ProgramName);
}

void TFormBreeder::UpdateStatus() {
    if (StatusLabel == nullptr || WormPanel == nullptr) return;
    StatusLabel->SetCaption("Audible: " + MarkText(WormPanel->Audible()) + "   Frozen: " + MarkText(WormPanel->Frozen()) +
                            "   Undo: " + std::to_string(FHistory.UndoCount()) + "   Redo: " +
                            std::to_string(FHistory.RedoCount()) + (FLastAction.empty() ? "" : "   |   " + FLastAction));
}

void TFormBreeder::WormPanelMarkChanged(TObject*) { UpdateStatus(); }

std::string TFormBreeder::MarkText(int32_t anIndex) const {
    return WormPanel->Worm(anIndex) != nullptr ? std::to_string(anIndex) : "none";
}

void TFormBreeder::ShowError(const std::string& aText) const { Host().ShowMessage(ProgramName, aText); }

// ---- Registration

void RegisterFormBreeder() {
    RegisterGeneBox();
    RegisterTFORMBREEDERResource();
    RegisterPropertyTable(TPublished<TFormBreeder>("TFormBreeder", "TForm")
                              .Field("WormPanel", &TFormBreeder::WormPanel)
                              .Field("ListPanel", &TFormBreeder::ListPanel)
                              .Field("ListLabel", &TFormBreeder::ListLabel)
                              .Field("GeneBox", &TFormBreeder::GeneBox)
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
