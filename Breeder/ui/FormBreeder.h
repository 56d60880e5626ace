#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Breeder/commands/BreederActions.h"
#include "Breeder/commands/BreederCommands.h"
#include "Breeder/commands/BreederContext.h"
#include "Breeder/commands/BreedingHistory.h"
#include "Breeder/commands/CommandHandlers.h"
#include "Breeder/io/SessionKeeper.h"
#include "Breeder/model/BreederSettings.h"
#include "Breeder/model/GridPlaces.h"
#include "Breeder/model/Lineage.h"
#include "Breeder/ui/GenePreview.h"
#include "Breeder/ui/GridLocks.h"
#include "Breeder/ui/SettingsStrip.h"
#include "Ui/Action.h"
#include "Ui/Edit.h"
#include "Ui/Form.h"
#include "Ui/Label.h"
#include "Ui/ListBox.h"
#include "Ui/Menu.h"
#include "Ui/Panel.h"
#include "Ui/Timer.h"
#include "Worms/GeneBox.h"
#include "Worms/WormPanel.h"

struct TCommandState;

// The breeding program's window: a grid of worms (WormPanel) beside a list of stored genes
// (GeneBox), the breeding settings (TSettingsStrip in SettingsPanel) and a status line. The
// window resizes; the grid takes the largest square cells that fit the space left to it. Worms
// are bred with the mouse (the library's clicks and drags), with the keyboard or from the menus:
// every command is an action made from its row of BreederActions() (keys, menu entry, hint,
// name), which the menu bar, the worm's menu, the key hints and the help window share (a menu
// greys what has nothing to act on, CommandAvailable), and runs its handler (TCommandHandlers),
// bound by the group of commands it belongs to (TBreederCommands), which reaches the form only
// through TBreederContext; the lineage tree, its export and the next look are bound by the form
// itself. Every step that changes the grid or the gene list can be undone and
// redone (the grid with its marks). The gene list is kept in a file (TGeneFileSession: read by
// OpenGeneFile, written by Save); closing the window with unsaved changes asks Save / Discard /
// Cancel.
class TFormBreeder : public TForm {
public:
    static constexpr const char* DefaultGeneFile = "genes.txt";
    // The grid size that the + and - keys stay within.
    static constexpr int32_t MinGridSide = kMinGridSide;
    static constexpr int32_t MaxRows = kMaxGridRows;
    static constexpr int32_t MaxColumns = kMaxGridColumns;
    // The stored genes and the generations shown at the least (the window's smallest height)
    // and in the window as it starts (unless the screen is too low for them).
    static constexpr int MinAlbumRows = 3;
    static constexpr int StartAlbumRows = 8;
    static constexpr int MinGenerationRows = 2;
    static constexpr int StartGenerationRows = 4;

    // Throws EResourceNotFound without RegisterFormBreeder, EFormError for a bad description.
    explicit TFormBreeder(TComponent* anOwner);
    ~TFormBreeder() override;
    TFormBreeder(const TFormBreeder&) = delete;
    TFormBreeder& operator=(const TFormBreeder&) = delete;
    TFormBreeder(TFormBreeder&&) = delete;
    TFormBreeder& operator=(TFormBreeder&&) = delete;

    TWormPanel* WormPanel = nullptr;
    TPanel* ListPanel = nullptr;
    TLabel* ListLabel = nullptr;
    TGeneBox* GeneBox = nullptr;
    TPanel* SettingsPanel = nullptr;
    TPanel* StatusPanel = nullptr;
    TLabel* StatusLabel = nullptr;
    TLabel* KeysLabel1 = nullptr;
    TLabel* KeysLabel2 = nullptr;
    // The album's filter above the stored genes (made in code): the list shows only the genes
    // whose names contain its text, ASCII case ignored.
    TEdit* FilterEdit = nullptr;

    void FormCreate(TObject* Sender);
    // Asked before the window closes (Ctrl+Q, the window's close button): with unsaved changes,
    // Save / Discard / Cancel; a save that does not happen keeps the window open.
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void WormPanelMarkChanged(TObject* Sender);
    // A worm dropped on the list: stored like B stores the audible worm, as an undoable step;
    // the box itself stores nothing (the name it gets back stays empty).
    void GeneBoxGetGeneName(TObject* Sender, TGene* aGene, std::string& aName);

    // Makes aFileName the gene file and reads all of it into the (emptied) list when it exists.
    // What it finds is reported (TGeneFileSession::Open); the history starts empty.
    void OpenGeneFile(const std::string& aFileName);
    const std::string& GeneFileName() const;
    // A start without a gene file named: opens aRemembered (the last run's gene file, kept with
    // the session) while it is there, else DefaultGeneFile, the status line then saying that the
    // remembered one is gone.
    void OpenRememberedGeneFile(const std::string& aRemembered);
    // The list differs from what the gene file was when it was last read or saved.
    bool Modified() const;

    // Runs a command (what its action's key and menu entry run); the steps it makes carry its
    // name (Undo Mate).
    void RunCommand(TBreederCommand aCommand);
    // Whether the drawing mode is on (D).
    bool Drawing() const { return FCommands && FCommands->Drawing.On(); }
    // The actions, one for each row of BreederActions(), in the table's order.
    TActionList* Actions() const { return FActions; }
    // The action of aCommand.
    TAction* Action(TBreederCommand aCommand) const;
    // The menu of a worm (the Menu key, Shift+F10): the commands on the parent.
    TPopupMenu* WormMenu() const { return FCommands->Window.WormMenu(); }
    // The help window (F1, Help > Keys and mouse); nullptr until it was first shown.
    THelpWindow* HelpWindow() const { return FCommands->Window.HelpWindow(); }
    // The lineage's tree (T, View > Lineage tree); nullptr until it was first shown or the tree
    // first exported.
    class TLineageTreeWindow* LineageTreeWindow() const { return FTree; }
    // In the filter box, Escape and Enter are the box's (clearing it, going back to the grid);
    // otherwise the form's shortcuts as TForm has them.
    bool IsShortCut(uint16_t aKey, TShiftState aShift) override;
    // Writes the list to the gene file, or to another file the user names; false when nothing
    // was written.
    bool Save();
    // Ctrl+Shift+S: asks in the file dialog for another file and writes the list there as Save
    // does (refusing or asking as there); that file is the gene file from then on. False when
    // nothing was written (the dialog cancelled, or no file written), which the status line says.
    bool SaveAs();

    // Reads the settings from aPath, uses them and keeps every change there from now on; a file
    // that cannot be read gives the defaults with a note in the status line. Without a call the
    // form starts with the defaults and keeps them nowhere.
    void UseSettingsFile(const std::filesystem::path& aPath);
    const TBreederSettings& Settings() const { return FSettings; }
    // Uses aSettings as if the user had set them on the strip: a new gene length refills the
    // grid (but the partner and the locked worms) as an undoable step.
    void ChangeSettings(const TBreederSettings& aSettings);
    TSettingsStrip& Strip() { return *FStrip; }
    TGridLocks& Locks() { return *FLocks; }
    // The size of the grid's cells (each worm is a square of this side).
    int CellSize() const;

    // Keeps the session (the grid with its marks and locks, and the settings) in aPath: restores
    // what the file holds unless aFresh, writes it every SessionInterval while it changes and when
    // the window closes (a session that cannot be written then asks whether to close anyway). A
    // damaged file is set aside, with a note in the status line. Without a call nothing is kept.
    // While another window keeps aPath (TSessionKeeper: its lock), this one is a guest: it starts
    // from that session (or afresh), says so in the status line, writes neither the session nor
    // the settings file for it, asks before closing with a grid or lineage of its own, and keeps
    // the session from the moment the other window has closed without changing it.
    void UseSessionFile(const std::filesystem::path& aPath, bool aFresh);
    static constexpr uint32_t SessionInterval = 30000;
    // The session as it is now; RestoreSession makes it the window's (not as an undoable step),
    // the window placed where it was (within the screen's work area) and the export's choices
    // as they were; the gene file is OpenRememberedGeneFile's.
    TBreederSession Session() const;
    void RestoreSession(const TBreederSession& aSession);
    // Writes the session now when it changed; false, with the reason in the status line, when it
    // could not be written.
    bool KeepSession();

    const TBreedingHistory& History() const { return FHistory; }
    // The generations bred so far; the strip (LineageBox, newest at the top) shows each by its
    // parent's picture, and a click on one brings its grid back as an undoable step.
    const TLineage& Lineage() const { return FLineage; }
    TListBox* LineageBox = nullptr;
    // The strip's heading: the number of the generation the grid belongs to.
    TLabel* LineageLabel = nullptr;
    // The heading and the strip, under the settings; as high as the settings' column leaves room.
    TPanel* GenerationsPanel = nullptr;
    // Brings generation anIndex's grid back as an undoable step; breeding from it then starts a
    // branch. False when it is the grid already, and when the generation cannot be bred again
    // (TLineage::CanBreedAgain): then the grid stays as it is and the status line says why.
    bool GoToGeneration(int32_t anIndex);
    // How a search toward a target (G) ends by itself: once a worm is closer than StopBelow
    // (ShapeDistance), or after TimeLimit (0: no limit). Kept in the settings
    // (SearchStopBelow, SearchTimeLimit) and on the strip; SetSearchLimits sets them there, to be
    // written with the other settings when they are next saved.
    struct TSearchLimits {
        double StopBelow = kDefaultSearchStopBelow;
        std::chrono::milliseconds TimeLimit = kDefaultSearchTimeLimit;
    };
    TSearchLimits SearchLimits() const { return {FSettings.SearchStopBelow, FSettings.SearchTimeLimit}; }
    void SetSearchLimits(const TSearchLimits& aLimits) {
        FSettings.SearchStopBelow = aLimits.StopBelow;
        FSettings.SearchTimeLimit = aLimits.TimeLimit;
        if (FStrip) FStrip->Show(FSettings);
    }
    // The last thing the program did, as the status line shows it.
    const std::string& LastAction() const { return FLastAction; }
    // The whole status line; StatusLabel shows as much of it as the window's width holds.
    const std::string& StatusText() const { return FStatusText; }

    // A worm of the grid over the whole screen: large and still (V, a double click on it), or
    // wriggling in the viewer's form, started from its gene and mutated on the viewer's timer
    // (Shift+V). Any key, and for the still view a click, goes back to the breeder, which is
    // then as it was (the random generator too, so that breeding goes on as if nothing was
    // shown). False, with the reason in the status line, when there is no worm at anIndex.
    using TWormView = ::TWormView;
    bool ShowWorm(int32_t anIndex, TWormView aView) { return FCommands->Views.ShowWorm(anIndex, aView); }
    // The view on the screen now; nullptr when none is.
    TForm* ShownView() const { return FCommands->Views.ShownView(); }
    // The gene picked in the album, larger (under the album, above the generations); the line
    // above it names the gene.
    TGenePreview* GenePreview = nullptr;
    TLabel* PreviewLabel = nullptr;

    // Every command's handler (and how its action shows its state).
    const TCommandHandlers& Handlers() const { return FHandlers; }

private:
    // The form as its command handlers reach it (FormBreederParts.cpp).
    static std::unique_ptr<TBreederContext> MakeParts(TFormBreeder& aForm);
    TBreederContext& Parts() { return *FParts; }
    friend class TFormBreederParts;
    // The actions, the menu bar and the worm's menu, made from the table (FormBreederActions.cpp).
    void MakeActions();
    // Binds every command of the table to its handler.
    void BindCommands();
    // The lineage's tree in its window, shown or brought to the front.
    void ShowLineageTree();
    // What the commands have to act on now (CommandAvailable); the clipboard is read for Paste's only.
    TCommandState CommandState(TBreederCommand aCommand);
    // Asks for a file and writes the whole lineage tree there as an SVG picture.
    void ExportLineageTree();
    class TLineageTreeWindow& TreeWindow();
    // Keeps aStep for undo, titled by the command that runs (or aFallback, for the mouse's).
    void RecordStep(TBreedingStep aStep, const char* aFallback);
    // The strip of generations, made in code under the settings.
    void MakeLineageStrip();
    // Gives the strip the room under the settings.
    void LayoutGenerations();
    // The height the strip's part of the settings' column takes to show aRows generations.
    int GenerationsHeight(int aRows) const;
    // Shows every generation afresh, the current one selected.
    void UpdateLineageStrip();
    // The strip's text for generation anIndex: its number, indented by its branch, and where it
    // forks.
    std::string GenerationText(int32_t anIndex) const;
    // The settings were changed from aBefore (by the strip or ChangeSettings).
    void SettingsChanged(const TBreederSettings& aBefore);
    void ApplySettingsToGrid();
    // The settings' look on the screen: the grid, the album, the picked gene's preview and the
    // strip of generations (the still view takes it when shown).
    void ShowLook();
    // C: the next look, kept in the settings; the next exports offer it.
    void NextLook();
    // Undo or redo of a gene length change: the settings take aLength, aLength the one they had.
    void SwapGeneLength(int32_t& aLength);
    void StoreSettings();
    // The grid may have new worms and another size: watch them and fit the window.
    void GridResized();
    // The stored genes' pictures, and a double click that renames.
    void MakeAlbum();
    // A stored gene too long for worms (LongGenes.h) is not taken by a worm it is dragged over,
    // with the reason in the status line; bound again whenever the grid has new worms.
    void RefuseTooLongGeneDrops();
    // The preview of the picked gene, made with the album; UpdateGenePreview shows the gene
    // picked now (a copy), or nothing.
    void MakeGenePreview();
    void UpdateGenePreview();

    // A press on any control (the drag manager's notice): one on the grid gives it the keys.
    void MousePressed(TObject* aControl);

    // Sizes the window at the start: the columns beside the grid show StartAlbumRows stored genes
    // and StartGenerationRows generations, and the grid's cells are as high as those columns
    // (a worm's usual size at least), within the screen's available area; sets the window's
    // smallest and largest size.
    void FitToScreen();
    // Gives the grid the largest square cells that fit the space beside the list and the
    // settings and above the status lines, puts the lock markings over their worms and gives the
    // generations the room under the settings.
    void LayoutGrid();
    // Gives the window aPlace, kept within the screen's work area and the window's smallest size.
    void PlaceWindow(const TRect& aPlace);
    void ShowAction(const std::string& anAction);
    // The status line and the keys' lines fitted to the window's width.
    void FitStatusLines();
    void UpdateCaption();
    void UpdateStatus();
    std::string MutationText() const;

    // Whether the window may close once the gene list allows it: the session is kept, or the
    // user closes without it.
    bool KeepSessionBeforeClosing();
    // Whether another window keeps the session file, this one not.
    bool Guest() const;

    // What the command handlers reach the form through (TBreederContext), and the handlers.
    std::unique_ptr<TBreederContext> FParts;
    TCommandHandlers FHandlers;
    // Made once the description has made the grid and the gene box.
    std::unique_ptr<TBreederCommands> FCommands;
    TBreedingHistory FHistory;
    TLineage FLineage;
    std::unique_ptr<TSessionKeeper> FSessionKeeper;
    TTimer* FSessionTimer = nullptr;
    TBreederSettings FSettings;
    std::optional<std::filesystem::path> FSettingsPath;
    // Made by FormCreate, once the description has made the panels.
    std::unique_ptr<TSettingsStrip> FStrip;
    std::unique_ptr<TGridLocks> FLocks;
    // The look the album's and the generations' pictures were last painted in.
    TWormColouring FShownLook = TWormColouring::Line;
    std::string FLastAction;
    TActionList* FActions = nullptr;
    class TLineageTreeWindow* FTree = nullptr;
    // The name of the command that runs; steps take it as their title.
    std::string FStepTitle;
    // The whole status line (the label may show less of it).
    std::string FStatusText;
};

// The program's main form, set by Application->CreateForm.
extern TFormBreeder* FormBreeder;

// Registers the gene box class, the viewer's form (unless registered already), the resource
// TFORMBREEDER and the published fields and handlers of TFormBreeder (after InitializeWormsUnit). Once per process; UnregisterFormBreeder removes the
// form's table and the gene box class again (before FinalizeWormsUnit).
void RegisterFormBreeder();
void UnregisterFormBreeder();
