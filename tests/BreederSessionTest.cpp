#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BreederFixture.h"
#include "EnvironmentValue.h"
#include "Breeder/io/AnimationExport.h"
#include "Breeder/io/SessionFile.h"
#include "Breeder/io/SessionKeeper.h"
#include "Rtl/UserFolders.h"

namespace {

// The breeding program's form keeping its session in the temporary folder.
class BreederSession : public Breeder {
protected:
    // A test that put a writer of its own in place leaves the real one, however it ended.
    void TearDown() override {
        SetAnimationWriter({});
        Breeder::TearDown();
    }

    // Closes the window as Ctrl+Q does; whether it closed.
    bool Quit() {
        Press('Q', Ctrl);
        return FApplication->Terminated();
    }

    // A new window (as at the next start) with the session file.
    void Restart(bool aFresh = false) {
        // A new run's host knows no folder of its own.
        Host().FileQuestions() = TFileQuestionMemory();
        MakeForm();
        Form->UseSessionFile(SessionPath, aFresh);
    }

    // A session kept by a window that has quit, with settings of its own; what the file holds.
    // A new window follows, not keeping any session yet.
    std::string KeptSession() {
        Form->UseSessionFile(SessionPath, false);
        Press('F');
        Press('S');
        EXPECT_TRUE(Quit());
        MakeForm();
        return TempFolder::ReadBytes(SessionPath.string());
    }

    const std::filesystem::path SessionPath = Folder.Path() / "state" / "worms-breeder" / "session.json";
    const std::string SettingsPath = Folder.File("config/worms-breeder/settings.conf");
};

}  // namespace

TEST_F(BreederSession, QuitAndRestartBringBackGridMarksLocksAndSettings) {
    Form->UseSessionFile(SessionPath, false);
    Press(vkRight);                 // parent 0
    Press(vkRight, Shift);          // partner 0
    Press(vkRight, Shift);          // partner 1
    Press(vkReturn);                // bred
    Press(vkAdd, Ctrl);             // a row more
    Press(vkDown);                  // parent 4
    Press('L');                     // locked
    Press('S');                     // stronger mutation
    TBreederSettings settings = Form->Settings();
    settings.ShortWayMorph = false;
    Form->ChangeSettings(settings);
    const std::vector<Bytes> genes = Genes(*Panel);
    const TBreederSession before = Form->Session();
    ASSERT_TRUE(Quit());
    ASSERT_TRUE(std::filesystem::exists(SessionPath));

    Restart();
    EXPECT_EQ(genes, Genes(*Panel));
    EXPECT_EQ(4, Panel->RowCount());
    EXPECT_EQ(4, Panel->Audible());
    EXPECT_EQ(1, Panel->Frozen());
    EXPECT_EQ(TLockedWorms({4}), Form->Locks().Locked());
    EXPECT_EQ(before.Settings, Form->Settings());
    EXPECT_EQ(before.Settings, Form->Strip().Settings());
    EXPECT_EQ(before, Form->Session());
    // Restoring is no step of its own.
    EXPECT_EQ(0U, Form->History().UndoCount());
    EXPECT_TRUE(Contains(Status(), "Locked: 1")) << Status();
}

// The folder of the last file chosen in a file question is kept with the session: the next
// run's first question starts there; while it is gone, beside the gene file; with that folder
// gone too, in the home folder (never in the current folder).
TEST_F(BreederSession, FileQuestionsStartInTheFolderChosenInTheLastRun) {
    const TEnvironmentValue home("HOME", Folder.File("home").c_str());
    std::filesystem::create_directories(Folder.File("home"));
    // The user's home folder: $HOME here; on Windows, where $HOME plays no part, the profile.
    const std::string homeFolder = UserHomeFolder().value().string();
    // A folder as a question without a name shows it, ending in the system's separator.
    const auto shown = [](const std::string& aFolder) { return (std::filesystem::path(aFolder) / "").make_preferred().string(); };
    std::filesystem::create_directories(Folder.File("pictures"));
    Form->UseSessionFile(SessionPath, false);
    Host().QueueValuesAnswer();
    Host().QueueFileAnswer(Folder.File("pictures/grid.png"));
    Press('E', Ctrl);
    ASSERT_TRUE(Quit());

    const struct {
        const char* What;
        std::function<void()> Before;  // of the restart
        std::string GeneFile;
        std::string Start;
    } cases[] = {
        {"the folder chosen (no name: the gene file is not there)", [] {}, GeneFile, shown(Folder.File("pictures"))},
        {"that folder gone", [&] { std::filesystem::remove_all(Folder.File("pictures")); }, GeneFile, Folder.File("genes.txt")},
        {"the gene file's folder gone too", [] {}, Folder.File("gone/genes.txt"), shown(homeFolder)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        c.Before();
        Host().FileQuestions() = TFileQuestionMemory();
        MakeForm(c.GeneFile);
        Form->UseSessionFile(SessionPath, false);
        EXPECT_EQ(Folder.File("pictures"), Form->Session().LastFolder) << "kept while it is gone";
        Press('O', Ctrl);
        EXPECT_EQ("Open a gene file: open " + c.Start, Host().Questions().back());
        ASSERT_TRUE(Quit());
    }
}

// The gene file last opened or saved as, the window's place and size and the picture export's
// choices come back at the next start: a start without a gene file named opens the last one
// while it is there (else the default, saying that it is gone), the window where it was (within
// the screen), and the export offers what was chosen last.
TEST_F(BreederSession, GeneFileWindowAndPictureChoicesComeBack) {
    Form->UseSessionFile(SessionPath, false);
    Store("rex");
    const std::string savedAs = Folder.File("mine.txt");
    Host().QueueFileAnswer(savedAs);
    Press('S', CtrlShift);
    ASSERT_EQ(savedAs, Form->GeneFileName());
    // A size the window may have, above its smallest and within the screen.
    const int width = Form->Constraints().MinWidth + 30;
    const int height = Form->Constraints().MinHeight + 30;
    ASSERT_LE(width + 120, Host().WorkArea().Width());
    ASSERT_LE(height + 90, Host().WorkArea().Height());
    Form->SetBounds(120, 90, width, height);
    Panel->SetAudible(2);
    Host().QueueValuesAnswer(std::vector<int>{TPictureExport::ParentPicture});
    Host().QueueValuesAnswer(std::vector<int>{300, TPictureExport::BlackBackground, 2, TPictureExport::NoFrames});
    Host().QueueFileAnswer(Folder.File("w.svg"), 1);
    Press('E', Ctrl);
    ASSERT_TRUE(Quit());

    // As a start without a gene file named: the one the session names.
    const auto start = [this] {
        Restart();
        Form->OpenRememberedGeneFile(SessionFile::Read(SessionPath, SessionFile::TDamagedFile::Leave).Session->GeneFile);
    };
    start();
    EXPECT_EQ(savedAs, Form->GeneFileName());
    EXPECT_EQ("rex", Names());
    EXPECT_EQ(TRect::FromBounds(120, 90, width, height), Form->BoundsRect());
    Host().QueueValuesAnswer(std::nullopt);
    const size_t asked = Host().Questions().size();
    Press('E', Ctrl);
    ASSERT_EQ(asked + 1, Host().Questions().size());
    EXPECT_EQ("Export pictures: Pictures=The parent", Host().Questions().back());
    Host().QueueValuesAnswer();
    Host().QueueValuesAnswer(std::nullopt);
    Press('E', Ctrl);
    EXPECT_EQ("Picture of the parent: Size=300 px, Background=Black, Lines=White, Frames=None, Look=Line", Host().Questions().back());

    // A window that lay beyond the screen comes back on it, as large as it was.
    Form->SetBounds(5000, -3000, width, height);
    ASSERT_TRUE(Quit());
    start();
    const TRect work = Host().WorkArea();
    EXPECT_EQ(TRect::FromBounds(work.Right - width, work.Top, width, height), Form->BoundsRect());

    // The remembered file gone: the default gene file (in the current folder), with a note.
    ASSERT_TRUE(Quit());
    std::filesystem::remove(savedAs);
    const std::filesystem::path folder = std::filesystem::current_path();
    std::filesystem::current_path(Folder.Path());
    start();
    std::filesystem::current_path(folder);
    EXPECT_EQ(TFormBreeder::DefaultGeneFile, Form->GeneFileName());
    EXPECT_TRUE(Contains(Status(), "The last gene file, " + savedAs + ", is not there any more")) << Status();
    EXPECT_TRUE(Contains(Status(), "New gene file " + GeneFile)) << Status();
}

// A window the user maximized comes back maximized, and goes back to its place from before when
// restored; one restored before the quit comes back at that place, not maximized.
TEST_F(BreederSession, AMaximizedWindowComesBackMaximized) {
    Form->UseSessionFile(SessionPath, false);
    const int width = Form->Constraints().MinWidth + 30;
    const int height = Form->Constraints().MinHeight + 30;
    const TRect place = TRect::FromBounds(60, 50, width, height);
    Form->SetBounds(place.Left, place.Top, width, height);
    Host().ChangeWindowState(*Form, TWindowState::wsMaximized);
    ASSERT_EQ(Host().ScreenSize().Width, Form->Width());
    ASSERT_TRUE(Quit());
    EXPECT_TRUE(Contains(TempFolder::ReadBytes(SessionPath.string()), "\"maximized\":true")) << TempFolder::ReadBytes(SessionPath.string());

    Restart();
    EXPECT_EQ(TWindowState::wsMaximized, Form->WindowState());
    EXPECT_EQ((TSize{Host().ScreenSize().Width, Host().ScreenSize().Height}), (TSize{Form->Width(), Form->Height()}));
    EXPECT_EQ(place, Form->RestoredBounds());
    Host().ChangeWindowState(*Form, TWindowState::wsNormal);
    EXPECT_EQ(place, Form->BoundsRect());
    ASSERT_TRUE(Quit());

    Restart();
    EXPECT_EQ(TWindowState::wsNormal, Form->WindowState());
    EXPECT_EQ(place, Form->BoundsRect());
}

// What the morph's and the wriggle's questions were answered with is offered again after a
// restart: size, frames a second, background, look, back again or the ticks, and the file.
TEST_F(BreederSession, AnimationChoicesComeBack) {
    SetAnimationWriter([](const TAnimationTarget&, int64_t, const TFramePainter&, const TProgress&) {});
    Form->UseSessionFile(SessionPath, false);
    Panel->SetAudible(2);
    Panel->SetFrozen(5);
    Host().QueueValuesAnswer(std::vector<int>{TPictureExport::MorphAnimation});
    Host().QueueValuesAnswer(std::vector<int>{120, 25, TAnimationExport::BlackBackground, 1, 1});
    Host().QueueFileAnswer(Folder.File("there.webp"), 1);
    Press('E', Ctrl);
    Host().QueueValuesAnswer(std::vector<int>{TPictureExport::WriggleAnimation});
    Host().QueueValuesAnswer(std::vector<int>{80, 12, TAnimationExport::TransparentBackground, 2, 7});
    Host().QueueFileAnswer(Folder.File("wriggle.gif"), 0);
    Press('E', Ctrl);
    const TAnimationExport::TRemembered chosen = Form->Session().Animations;
    EXPECT_EQ((TAnimationExport::TChoices{120, 25, 100, TAnimationExport::BlackBackground, 1, true, Folder.File("there.webp"), 1}),
              chosen.Morph);
    EXPECT_EQ((TAnimationExport::TChoices{80, 12, 7, TAnimationExport::TransparentBackground, 2, false, Folder.File("wriggle.gif"), 0}),
              chosen.Wriggle);
    ASSERT_TRUE(Quit());

    Restart();
    EXPECT_EQ(chosen, Form->Session().Animations);
    Panel->SetAudible(2);
    Panel->SetFrozen(5);
    Host().QueueValuesAnswer(std::vector<int>{TPictureExport::MorphAnimation});
    Host().QueueValuesAnswer(std::nullopt);
    Press('E', Ctrl);
    EXPECT_TRUE(Contains(Host().Questions().back(), "Size=120 px, Frames per second=25, Background=Black")) << Host().Questions().back();
    EXPECT_TRUE(Contains(Host().Questions().back(), "And back again=Yes")) << Host().Questions().back();
    Host().QueueValuesAnswer(std::vector<int>{TPictureExport::WriggleAnimation});
    Host().QueueValuesAnswer(std::nullopt);
    Press('E', Ctrl);
    EXPECT_TRUE(Contains(Host().Questions().back(), "Background=Transparent")) << Host().Questions().back();
    EXPECT_TRUE(Contains(Host().Questions().back(), "Ticks=7")) << Host().Questions().back();
}

TEST_F(BreederSession, FreshStartKeepsTheOldSessionUntilTheNewOneIsKept) {
    Form->UseSessionFile(SessionPath, false);
    Press('F');
    ASSERT_TRUE(Quit());
    const std::string kept = TempFolder::ReadBytes(SessionPath.string());

    Restart(true);
    EXPECT_NE(SessionFile::Parse(kept).Grid, Form->Session().Grid);
    EXPECT_TRUE(Contains(Status(), "Started afresh")) << Status();
    EXPECT_EQ(kept, TempFolder::ReadBytes(SessionPath.string()));
    const TBreederSession fresh = Form->Session();
    ASSERT_TRUE(Quit());
    EXPECT_EQ(fresh, SessionFile::Read(SessionPath).Session);
}

TEST_F(BreederSession, DamagedSessionIsSetAsideReportedAndTheProgramStartsFresh) {
    std::filesystem::create_directories(SessionPath.parent_path());
    TempFolder::WriteBytes(SessionPath.string(), "{\"format\": \"worms-breeder session\", \"vers");
    const std::vector<Bytes> startGenes = Genes(*Panel);
    Form->UseSessionFile(SessionPath, false);
    EXPECT_EQ(startGenes, Genes(*Panel));
    EXPECT_TRUE(Contains(Status(), "not complete JSON")) << Status();
    EXPECT_TRUE(Contains(Status(), "set aside as session.json.damaged in " + SessionPath.parent_path().string())) << Status();
    EXPECT_EQ("{\"format\": \"worms-breeder session\", \"vers", TempFolder::ReadBytes(SessionPath.string() + ".damaged"));
    EXPECT_TRUE(Host().Messages().empty());
    ASSERT_TRUE(Quit());
    EXPECT_EQ(Form->Session(), SessionFile::Read(SessionPath).Session);
}

TEST_F(BreederSession, KeptEveryIntervalWhileItChanges) {
    Form->UseSessionFile(SessionPath, false);
    Host().AdvanceTime(TFormBreeder::SessionInterval);
    const TBreederSession first = Form->Session();
    EXPECT_EQ(first, SessionFile::Read(SessionPath).Session);
    const auto written = std::filesystem::last_write_time(SessionPath);
    // Unchanged: not written again.
    std::filesystem::last_write_time(SessionPath, written - std::chrono::hours(1));
    Host().AdvanceTime(TFormBreeder::SessionInterval);
    EXPECT_EQ(written - std::chrono::hours(1), std::filesystem::last_write_time(SessionPath));
    Press('F');
    Host().AdvanceTime(TFormBreeder::SessionInterval - 1);
    EXPECT_EQ(first, SessionFile::Read(SessionPath).Session);
    Host().AdvanceTime(1);
    EXPECT_EQ(Form->Session(), SessionFile::Read(SessionPath).Session);
}

// A session that cannot be written (its folder is a file, so that no lock can be made beside
// it either) says so at the start and asks before closing: No keeps the window (Escape answers
// No), Yes closes without it.
TEST_F(BreederSession, SessionThatCannotBeWrittenAsksBeforeClosing) {
    TempFolder::WriteBytes(Folder.File("state"), "a file where the folder would be");
    Form->UseSessionFile(SessionPath, false);
    EXPECT_TRUE(Contains(Status(), "The session is not guarded against a second Breeder window (" + SessionPath.string() + ".lock: ")) << Status();
    Host().QueueConfirmAnswer(false);
    EXPECT_FALSE(Quit());
    ASSERT_EQ(1U, Host().Questions().size());
    EXPECT_TRUE(Contains(Host().Questions().back(), "Close anyway?")) << Host().Questions().back();
    EXPECT_TRUE(Contains(Status(), "The session could not be kept in " + SessionPath.string())) << Status();
    EXPECT_TRUE(Contains(Status(), ": not closed")) << Status();
    Host().QueueConfirmAnswer(true);
    EXPECT_TRUE(Quit());
    EXPECT_EQ("a file where the folder would be", TempFolder::ReadBytes(Folder.File("state")));
}

// A file that could not be read nor set aside is never written over, and closing does not ask.
TEST_F(BreederSession, SessionThatCannotBeReadIsNeverWrittenOver) {
    std::filesystem::create_directories(SessionPath);
    Form->UseSessionFile(SessionPath, false);
    EXPECT_TRUE(Contains(Status(), "is not a file")) << Status();
    Press('F');
    Host().AdvanceTime(TFormBreeder::SessionInterval);
    EXPECT_TRUE(Quit());
    EXPECT_TRUE(Host().Questions().empty());
    EXPECT_TRUE(std::filesystem::is_directory(SessionPath));
}

// A window started while another keeps the session starts from it, says so, and writes neither
// the session nor the settings file for it; closing it with a grid of its own asks first (No
// keeps it open), without one it closes at once.
TEST_F(BreederSession, SecondWindowStartsFromTheSessionAndWritesNothing) {
    const std::string kept = KeptSession();
    TSessionKeeper first(SessionPath);
    ASSERT_EQ(SessionFile::Parse(kept), first.Open(false).Session);

    Form->UseSettingsFile(SettingsPath);
    Form->UseSessionFile(SessionPath, false);
    EXPECT_EQ(SessionFile::Parse(kept), Form->Session());
    EXPECT_TRUE(Contains(Status(), "Another Breeder window keeps the session: this one started from it")) << Status();
    EXPECT_FALSE(std::filesystem::exists(SettingsPath)) << "restoring the session's settings";
    Press('F');
    Host().AdvanceTime(TFormBreeder::SessionInterval);
    EXPECT_EQ(kept, TempFolder::ReadBytes(SessionPath.string()));
    Host().QueueConfirmAnswer(false);
    EXPECT_FALSE(Quit());
    ASSERT_EQ(1U, Host().Questions().size());
    EXPECT_TRUE(Contains(Host().Questions().back(), "This window's grid and lineage are not kept")) << Host().Questions().back();
    EXPECT_TRUE(Contains(Status(), "Not closed")) << Status();
    Host().QueueConfirmAnswer(true);
    EXPECT_TRUE(Quit());
    EXPECT_EQ(kept, TempFolder::ReadBytes(SessionPath.string()));

    MakeForm();
    Form->UseSessionFile(SessionPath, true);
    EXPECT_TRUE(Contains(Status(), "this one started afresh")) << Status();
    EXPECT_TRUE(Quit()) << "nothing of its own yet";
    EXPECT_EQ(2U, Host().Questions().size());
    EXPECT_EQ(kept, TempFolder::ReadBytes(SessionPath.string()));
}

// Once the window that kept the session has closed, the other keeps it from its next keeping
// on, unless the first kept changes of its own: those stay.
TEST_F(BreederSession, SecondWindowKeepsTheSessionOnceTheFirstClosedUnchanged) {
    const std::string kept = KeptSession();
    for (const bool firstChanged : {false, true}) {
        SCOPED_TRACE(firstChanged ? "the first changed it" : "the first left it");
        TempFolder::WriteBytes(SessionPath.string(), kept);
        MakeForm();
        auto first = std::make_unique<TSessionKeeper>(SessionPath);
        TBreederSession firstSession = *first->Open(false).Session;
        Form->UseSessionFile(SessionPath, false);
        Press('F');
        firstSession.Locked = {0};
        if (firstChanged) {
            EXPECT_EQ("", first->Keep(firstSession));
        }
        first.reset();
        Host().AdvanceTime(TFormBreeder::SessionInterval);
        const std::string written = TempFolder::ReadBytes(SessionPath.string());
        if (firstChanged) {
            EXPECT_EQ(firstSession, SessionFile::Parse(written));
            EXPECT_FALSE(Contains(Status(), "keeps the session from now on")) << Status();
            Host().QueueConfirmAnswer(true);
        } else {
            EXPECT_EQ(Form->Session(), SessionFile::Parse(written));
            EXPECT_TRUE(Contains(Status(), "The other Breeder window has closed: this window keeps the session from now on")) << Status();
        }
        const size_t questions = Host().Questions().size();
        EXPECT_TRUE(Quit());
        EXPECT_EQ(questions + (firstChanged ? 1 : 0), Host().Questions().size());
        EXPECT_EQ(written, TempFolder::ReadBytes(SessionPath.string()));
    }
}

// A lock file left by a run that crashed does not stand in the way: the next run keeps the
// session as usual.
TEST_F(BreederSession, LockLeftByACrashedRunIsNoObstacle) {
    const std::string kept = KeptSession();
    TempFolder::WriteBytes(SessionPath.string() + ".lock", "");
    Form->UseSessionFile(SessionPath, false);
    EXPECT_EQ(SessionFile::Parse(kept), Form->Session());
    EXPECT_FALSE(Contains(Status(), "Another Breeder window")) << Status();
    Press('F');
    EXPECT_TRUE(Quit());
    EXPECT_EQ(Form->Session(), SessionFile::Read(SessionPath).Session);
    FApplication.reset();
    EXPECT_FALSE(std::filesystem::exists(SessionPath.string() + ".lock")) << "let go at the end";
}
