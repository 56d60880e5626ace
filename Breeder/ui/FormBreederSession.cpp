// The breeding program's session: what the window keeps between runs (see UseSessionFile).
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "Breeder/ui/BreederText.h"
#include "Breeder/ui/FormBreeder.h"
#include "Breeder/ui/PanelGrid.h"
#include "Rtl/Utf8Path.h"
#include "Ui/Dialogs.h"
#include "Ui/Host.h"

void TFormBreeder::UseSessionFile(const std::filesystem::path& aPath, bool aFresh) {
    // A keeper of an earlier call lets its lock go first, so that the new one may take it.
    FSessionKeeper.reset();
    FSessionKeeper = std::make_unique<TSessionKeeper>(aPath);
    const SessionFile::TReadResult read = FSessionKeeper->Open(aFresh);
    if (read.Session) RestoreSession(*read.Session);
    FSessionKeeper->SetStart(Session());
    const std::string& note = read.Note;
    // The note comes before what the status line says already (the gene file read, say): a
    // session set aside, or one that another window keeps, is what a person must not miss.
    if (!note.empty()) ShowAction(FLastAction.empty() ? note : note + "; " + FLastAction);
    if (FSessionTimer == nullptr) {
        FSessionTimer = Create<TTimer>(this);
        FSessionTimer->SetInterval(SessionInterval);
        FSessionTimer->SetOnTimer([this](TObject*) {
            // Not while the gene file is read or saved: its progress window has the input.
            if (!FCommands->GeneFile.Session().Busy()) KeepSession();
        });
    }
    UpdateStatus();
}

TBreederSession TFormBreeder::Session() const {
    TBreederSession session{FSettings,
                            SnapshotOf(*WormPanel),
                            FLocks ? FLocks->Locked() : TLockedWorms{},
                            FLineage,
                            Host().FileQuestions().LastFolder(),
                            AbsolutePath(GeneFileName()),
                            // A maximized window is kept where it goes when restored.
                            RestoredBounds(),
                            FCommands->Export.Pictures().Choices(),
                            FCommands->Export.Animations().Choices()};
    session.WindowMaximized = WindowState() == TWindowState::wsMaximized;
    return session;
}

void TFormBreeder::OpenRememberedGeneFile(const std::string& aRemembered) {
    std::error_code error;
    const bool gone = !aRemembered.empty() &&
                      std::filesystem::symlink_status(PathFromUtf8(aRemembered), error).type() == std::filesystem::file_type::not_found;
    OpenGeneFile(aRemembered.empty() || gone ? DefaultGeneFile : aRemembered);
    if (gone)
        ShowAction("The last gene file, " + aRemembered + ", is not there any more (moved or deleted?): " + FLastAction);
}

void TFormBreeder::PlaceWindow(const TRect& aPlace) {
    const TRect work = Host().WorkArea();
    const int roomWidth = std::max(work.Width(), 1);
    const int roomHeight = std::max(work.Height(), 1);
    const int width = std::clamp(aPlace.Width(), std::min(Constraints().MinWidth, roomWidth), roomWidth);
    const int height = std::clamp(aPlace.Height(), std::min(Constraints().MinHeight, roomHeight), roomHeight);
    // Within the screen's work area: a window whose screen has gone comes back on this one.
    const int left = std::clamp(aPlace.Left, work.Left, work.Left + roomWidth - width);
    const int top = std::clamp(aPlace.Top, work.Top, work.Top + roomHeight - height);
    SetBounds(left, top, width, height);
    LayoutGrid();
}

void TFormBreeder::RestoreSession(const TBreederSession& aSession) {
    const int32_t rows = WormPanel->RowCount();
    const int32_t columns = WormPanel->ColCount();
    if (!(aSession.Settings == FSettings)) {
        FSettings = aSession.Settings;
        if (FStrip) FStrip->Show(FSettings);
        ApplySettingsToGrid();
        // A window that does not keep the session leaves the settings file to the one that does.
        if (!Guest()) StoreSettings();
    }
    FLineage = aSession.Lineage;
    // The next file question starts where the last one chosen was (while that folder is there).
    if (!aSession.LastFolder.empty()) Host().FileQuestions().SetLastFolder(aSession.LastFolder);
    UpdateLineageStrip();
    RestoreSnapshot(aSession.Grid, *WormPanel);
    GridResized();
    if (FLocks) FLocks->SetLocked(aSession.Locked);
    if (rows != WormPanel->RowCount() || columns != WormPanel->ColCount()) {
        FitToScreen();
        LayoutGrid();
    }
    if (aSession.Window) PlaceWindow(*aSession.Window);
    if (aSession.WindowMaximized) SetWindowState(TWindowState::wsMaximized);
    FCommands->Export.Pictures().SetChoices(aSession.Pictures);
    FCommands->Export.Animations().SetChoices(aSession.Animations);
    UpdateStatus();
}

bool TFormBreeder::Guest() const { return FSessionKeeper && FSessionKeeper->Role() == TSessionKeeper::TRole::Guest; }

bool TFormBreeder::KeepSession() {
    if (!FSessionKeeper) return true;
    const bool guest = Guest();
    const std::string problem = FSessionKeeper->Keep(Session());
    if (guest && !Guest()) ShowAction("The other Breeder window has closed: this window keeps the session from now on");
    if (problem.empty()) return true;
    if (problem != FLastAction) ShowAction(problem);
    return false;
}

bool TFormBreeder::KeepSessionBeforeClosing() {
    if (!FSessionKeeper) return true;
    const TBreederSession session = Session();
    const std::string problem = FSessionKeeper->Keep(session);
    if (Guest()) {
        if (!FSessionKeeper->ChangedSinceStart(session)) return true;
        if (Confirm(ProgramName,
                    "This window's grid and lineage are not kept: the session belongs to another Breeder window.\n"
                    "Store the worms you want in the list (B) first.\nClose anyway?",
                    TDefaultAnswer::No))
            return true;
        ShowAction("Not closed: this window's grid is not kept, the session belongs to another Breeder window");
        return false;
    }
    if (problem.empty()) return true;
    ShowAction(problem);
    if (Confirm(ProgramName, problem + ".\nClose anyway? The grid is then not there at the next start.", TDefaultAnswer::No))
        return true;
    ShowAction(problem + ": not closed");
    return false;
}
