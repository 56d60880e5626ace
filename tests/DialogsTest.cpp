/*
 * Exercises the program's questions, messages, picture saving and file dialogs against a headless
 * host instead of real windows. Most tests open a host scope, queue the answers a user would give,
 * call the free dialog functions, and then compare both the results and the host's record of what
 * was asked, so the order of queueing has to match the order of asking. The file question tests
 * work one level lower, on suffixes taken from filters and on the memory that picks the folder a
 * question starts in. Those that need real folders build them in a temporary folder and point HOME
 * there.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>


#include "EnvironmentValue.h"
#include "HeadlessHostScope.h"
#include "TempFolder.h"
#include "Rtl/Exceptions.h"
#include "Rtl/ProgramName.h"
#include "Rtl/UserFolders.h"
#include "Ui/Application.h"
#include "Ui/Canvas.h"
#include "Ui/Dialogs.h"

// GoogleTest finds this by argument-dependent lookup when a comparison of choices fails, so it has
// to stay outside the unnamed namespace below; in there it would not be found and the failure
// would show no readable path.
void PrintTo(const TFileChoice& aChoice, std::ostream* aStream) { *aStream << aChoice.Path << " (filter " << aChoice.Filter << ")"; }

namespace {

// A headless host that also keeps the titles of information messages.
class TTitledHost : public THeadlessHost {
public:
    std::vector<std::pair<std::string, std::string>> Information;

    // Passing the call on to the base keeps Messages() filled, so a test can check titles and
    // plain texts from the same run.
    void ShowInformation(const std::string& aTitle, const std::string& aText) override {
        Information.emplace_back(aTitle, aText);
        THeadlessHost::ShowInformation(aTitle, aText);
    }
};

}  // namespace

// Answers come from the queues in order; an empty queue cancels an input query and answers
// No to a confirmation. A cancelled query leaves the value as it was.
TEST(Dialogs, QuestionsGoToTheHostAndAreAnsweredFromItsQueues) {
    THeadlessHostScope scope;
    THeadlessHost& host = scope.Host();
    host.QueueInputAnswer(std::string("Rex"));
    host.QueueInputAnswer(std::nullopt);
    host.QueueInputAnswer(std::string());
    host.QueueConfirmAnswer(true);
    host.QueueConfirmAnswer(false);

    struct TQuery {
        bool Accepted = false;
        std::string Value;
    };
    // Three answers are queued for four queries, so the last row meets the empty queue. The third
    // row separates an accepted empty answer, which replaces the value with "", from a cancel,
    // which leaves "worm".
    const TQuery expected[] = {{true, "Rex"}, {false, "worm"}, {true, ""}, {false, "worm"}};
    for (const TQuery& e : expected) {
        // Set afresh for each query; otherwise "Rex" from the first round would still be there in
        // the second and a cancelled query could not be seen to leave "worm" alone.
        std::string value = "worm";
        EXPECT_EQ(e.Accepted, InputQuery("Store", "Name:", value));
        EXPECT_EQ(e.Value, value);
    }
    EXPECT_TRUE(Confirm("Quit", "Save the genes?"));
    EXPECT_FALSE(Confirm("Quit", "Save the genes?"));
    // Both queued confirmations are used up by now, so this is the empty queue's No.
    EXPECT_FALSE(Confirm("Quit", "Really?"));

    // The question before losing changes: an empty queue answers Cancel, which changes nothing.
    host.QueueSaveAnswer(TSaveChoice::Discard);
    host.QueueSaveAnswer(TSaveChoice::Save);
    EXPECT_EQ(TSaveChoice::Discard, AskSaveChanges("Quit", "Save the changes?"));
    EXPECT_EQ(TSaveChoice::Save, AskSaveChanges("Quit", "Save the changes?"));
    EXPECT_EQ(TSaveChoice::Cancel, AskSaveChanges("Quit", "Save them now?"));

    // One entry for each call above, 4 + 3 + 3 = 10, in the order asked and written as title,
    // colon, text. Questions that found an empty queue are recorded too.
    const std::vector<std::string> questions = {
        "Store: Name:",          "Store: Name:",          "Store: Name:",        "Store: Name:",
        "Quit: Save the genes?", "Quit: Save the genes?", "Quit: Really?",       "Quit: Save the changes?",
        "Quit: Save the changes?", "Quit: Save them now?"};
    EXPECT_EQ(questions, host.Questions());
}

TEST(Dialogs, ShowMessageIsTitledWithTheApplicationsTitleOrTheProgramsName) {
    TTitledHost host;
    // The host lives on this test's stack, so the previous one is put back before the checks
    // below: a failing ASSERT returns at once and would otherwise leave a pointer to a destroyed
    // host.
    THost* previous = SetHost(&host);
    ShowMessage("without an application");
    {
        // Lives in its own block so that the first message is shown with no application at all.
        // Until SetTitle is called the application has no title of its own, and the message falls
        // back to the program's name.
        TApplication application;
        ShowMessage("untitled");
        application.SetTitle("Breeder");
        ShowMessage("titled");
    }
    SetHost(previous);

    const std::string program = ProgramName();
    ASSERT_FALSE(program.empty());
    const std::vector<std::pair<std::string, std::string>> expected = {
        {program, "without an application"}, {program, "untitled"}, {"Breeder", "titled"}};
    EXPECT_EQ(expected, host.Information);
    EXPECT_EQ((std::vector<std::string>{"without an application", "untitled", "titled"}), host.Messages());
}

TEST(Dialogs, HeadlessPicturesKeepPathSizeAndTheCallsPaintedWithoutWritingAFile) {
    THeadlessHostScope scope;
    // Three statements but two recorded calls: setting the brush colour draws nothing and shows up
    // as the brush of the ellipse that follows.
    SavePicture("grid.png", {600, 400}, [](TCanvas& aCanvas) {
        aCanvas.Brush().Color = clRed;
        aCanvas.Ellipse(10, 10, 20, 20);
        aCanvas.TextOut(1, 2, "w");
    });
    const auto& pictures = scope.Host().SavedPictures();
    ASSERT_EQ(1u, pictures.size());
    EXPECT_EQ("grid.png", pictures[0].Path);
    EXPECT_EQ((TSize{600, 400}), pictures[0].Size);
    ASSERT_EQ(2u, pictures[0].Calls.size());
    // The colour is printed as blue, green, red from the high byte down, so clRed reads $0000FF.
    EXPECT_EQ("Ellipse(10, 10, 20, 20) brush=$0000FF pen=$000000/1", pictures[0].Calls[0].ToString());
    EXPECT_EQ(TCanvasOp::TextOut, pictures[0].Calls[1].Op);
    // The path is relative, so this looks in the current folder, where a file written by
    // SavePicture would have landed.
    EXPECT_EQ(-1, ::access("grid.png", F_OK)) << "headless writes no file";
}

TEST(Dialogs, PicturesThatCannotBeMadeRaiseAndAreNotKept) {
    THeadlessHostScope scope;
    struct TCase {
        std::string Path;
        TSize Size;
        int Error = 0;
    };
    // An empty path is reported as ENOENT. A width or height of zero or less is EINVAL, shown here
    // by a zero width and by a height of -1, both with a usable path.
    const TCase cases[] = {{"", {10, 10}, ENOENT}, {"a.png", {0, 10}, EINVAL}, {"a.png", {10, -1}, EINVAL}};
    for (const TCase& c : cases) {
        try {
            SavePicture(c.Path, c.Size, [](TCanvas&) {});
            ADD_FAILURE() << "no error for '" << c.Path << "' " << c.Size.Width << "x" << c.Size.Height;
        } catch (const EInOutError& e) {
            EXPECT_EQ(c.Error, e.ErrorCode()) << "'" << c.Path << "' " << c.Size.Width << "x" << c.Size.Height;
        }
    }
    // An exception thrown while painting reaches the caller, and the half-painted picture is
    // dropped: the check below covers this call as well as the three cases.
    EXPECT_THROW(SavePicture("a.png", {10, 10}, [](TCanvas&) { throw Exception("paint failed"); }), Exception);
    EXPECT_TRUE(scope.Host().SavedPictures().empty());
}

TEST(FileQuestion, AFiltersSuffixIsItsFirstPatternsAndIsAddedToANameWithoutOne) {
    // The suffix is everything after the star, so "*.tar.gz" turns "genes" into "genes.tar.gz". A
    // pattern that names no fixed suffix, such as "*" or "*.v[0-9]", and an empty pattern list add
    // nothing. A name that has a suffix keeps it even if the filter has another, and the dot in
    // the folder "pictures.d" does not count as one.
    const struct {
        TFileFilter Filter;
        const char* Typed = nullptr;
        const char* Chosen = nullptr;
    } cases[] = {
        {{"PNG pictures", {"*.png", "*.PNG"}}, "worm", "worm.png"},
        {{"PNG pictures", {"*.png"}}, "worm.svg", "worm.svg"},
        {{"PNG pictures", {"*.png"}}, "/tmp/pictures/worm", "/tmp/pictures/worm.png"},
        {{"PNG pictures", {"*.png"}}, "/tmp/pictures.d/worm", "/tmp/pictures.d/worm.png"},
        {{"Archives", {"*.tar.gz"}}, "genes", "genes.tar.gz"},
        {{"Everything", {"*"}}, "worm", "worm"},
        {{"Numbered", {"*.v[0-9]"}}, "worm", "worm"},
        {{"None", {}}, "worm", "worm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Chosen, WithDefaultSuffix(c.Typed, c.Filter.Suffix())) << c.Filter.Name << ": " << c.Typed;
}

// A name starts in the folder of the last file chosen while that folder is there, else in the
// fallback folder a program names, else in the home folder: never in the current folder. An
// absolute path keeps its folder. A relative choice is taken in the folder the question showed.
TEST(FileQuestion, ANameStartsInTheLastFolderElseTheFallbackElseHome) {
    const TempFolder folder;
    const std::string last = folder.File("last");
    const std::string fallback = folder.File("fallback");
    const std::string home = folder.File("home");
    const std::string gone = folder.File("gone");
    // The folder "gone" is left out on purpose: its path stands for a remembered folder that has
    // since disappeared.
    for (const std::string& made : {last, fallback, home}) std::filesystem::create_directory(made);
    const TEnvironmentValue homeValue("HOME", home.c_str());
    // If home were also the current folder, a start path in the current folder would pass for one
    // in home.
    ASSERT_NE(std::filesystem::current_path().string(), home);
    // The user's home folder: $HOME here; on Windows, where $HOME plays no part, the profile.
    const std::string homeFolder = UserHomeFolder().value().string();
    // A path as the system writes it (on Windows, with its separators).
    const auto in = [](const std::string& aFolder, const std::string& aName) {
        return (std::filesystem::path(aFolder) / aName).make_preferred().string();
    };
    // The relative case also shows that paths are tidied as text: "sub/../pictures/worm.png"
    // becomes "pictures/worm.png" under the last folder although neither "sub" nor "pictures"
    // exists. The absolute case takes the root name of the temporary folder, which is empty on
    // POSIX systems and a drive on Windows.
    const struct {
        const char* What;
        std::string Last;
        std::string Fallback;
        std::string Suggested;
        std::string Start;
    } cases[] = {
        {"nothing known", "", "", "worm.png", in(homeFolder, "worm.png")},
        {"a fallback", "", fallback, "worm.png", in(fallback, "worm.png")},
        {"the last folder", last, fallback, "worm.png", in(last, "worm.png")},
        {"a relative path", last, "", "sub/../pictures/worm.png", in(last, "pictures/worm.png")},
        {"the last folder gone", gone, fallback, "worm.png", in(fallback, "worm.png")},
        {"both gone", gone, gone, "worm.png", in(homeFolder, "worm.png")},
        {"an absolute path", last, fallback, "/srv/./genes.txt", in(std::filesystem::path(last).root_name().string(), "/srv/genes.txt")},
    };
    for (const auto& c : cases) {
        TFileQuestionMemory memory;
        memory.SetLastFolder(c.Last);
        memory.SetFallbackFolder(c.Fallback);
        EXPECT_EQ(c.Start, memory.StartPath({"Export", c.Suggested, {}})) << c.What;
        // StartPath passes over a missing folder without clearing it, so the folder can be used
        // again if it comes back.
        EXPECT_EQ(c.Last, memory.LastFolder()) << c.What << ": a folder that is gone is kept";
    }
    {
        // Overrides HOME a second time; the end of the block puts back the value set above, not
        // the one from before the test.
        const TEnvironmentValue noHome("HOME", gone.c_str());
        EXPECT_NE(gone + "/worm.png", TFileQuestionMemory().StartPath({"Export", "worm.png", {}})) << "a home that is gone";
    }
    TFileQuestionMemory memory;
    // Remember takes the path of a file and keeps its folder, which need not exist:
    // "last/pictures" was not created.
    memory.Remember(folder.File("last/pictures/grid.png"));
    EXPECT_EQ(in(last, "pictures"), memory.LastFolder());
    memory.SetLastFolder(fallback);
    // With "fallback" as the last folder, "relative/grid.png" is a file in "fallback/relative",
    // and that becomes the new last folder.
    memory.Remember("relative/grid.png");
    EXPECT_EQ(in(fallback, "relative"), memory.LastFolder());
}

// File questions are answered from their queue: a cancel, a name that gets the chosen filter's
// suffix, an existing file to save to only once its replacement is confirmed; the folder of each
// file chosen is where the next question starts (the first, in the fallback folder).
TEST(Dialogs, FileQuestionsAreAnsweredFromTheirQueueAndAskBeforeReplacing) {
    const TempFolder folder;
    TempFolder::WriteBytes(folder.File("taken.png"), "a picture");
    THeadlessHostScope scope;
    THeadlessHost& host = scope.Host();
    std::filesystem::create_directory(folder.File("start"));
    host.FileQuestions().SetFallbackFolder(folder.File("start"));
    // Filters are chosen by index from 0, so 0 adds ".png" and 1 adds ".svg".
    const TFileQuestion question{"Export", "worm.png", {{"PNG pictures", {"*.png"}}, {"SVG pictures", {"*.svg"}}}};

    // A cancel moves no folder: the next question starts in "start" again, as the list at the end
    // shows.
    host.QueueFileAnswer(std::nullopt);
    EXPECT_EQ(std::nullopt, AskFileToSave(question)) << "cancelled";

    // The name has no suffix, so filter 1 makes it "first.svg". Its folder, the temporary folder
    // itself, is where later questions start.
    host.QueueFileAnswer(folder.File("first"), 1);
    EXPECT_EQ((TFileChoice{folder.File("first.svg"), 1}), AskFileToSave(question));

    // Two file answers for one call: the first confirmation is No, which goes back to the file
    // question and takes the second answer, and that one is confirmed with Yes.
    host.QueueFileAnswer(folder.File("taken.png"));
    host.QueueFileAnswer(folder.File("taken.png"));
    host.QueueConfirmAnswer(false);
    host.QueueConfirmAnswer(true);
    EXPECT_EQ((TFileChoice{folder.File("taken.png"), 0}), AskFileToSave(question)) << "replaced once confirmed";

    // The confirmation queue is empty, which means No, and then the file queue is empty, which
    // means cancel. That ends the asking with no choice.
    host.QueueFileAnswer(folder.File("taken.png"));
    EXPECT_EQ(std::nullopt, AskFileToSave(question)) << "No to replacing, and no other answer";

    host.QueueFileAnswer("taken.png", -1);
    EXPECT_EQ((TFileChoice{folder.File("taken.png"), -1}), AskFileToOpen({"Open", "genes.txt", {}}))
        << "opening an existing file asks nothing more; a typed name is in the folder shown";

    EXPECT_EQ(std::nullopt, AskFileToOpen({"Open", "/srv/genes.txt", {}})) << "nothing queued: cancelled";

    const std::string start = (folder.Path() / "start/worm.png").make_preferred().string();
    const std::string replace = "Export: " + folder.File("taken.png") + " already exists. Replace it?";
    // Four saves, three replacements and two opens. A file question taken up again after a No is
    // not recorded a second time, so the call with two answers leaves one "save" line followed by
    // two "replace" lines.
    const std::vector<std::string> questions = {"Export: save " + start,
                                                "Export: save " + start,
                                                "Export: save " + folder.File("worm.png"),
                                                replace,
                                                replace,
                                                "Export: save " + folder.File("worm.png"),
                                                replace,
                                                "Open: open " + folder.File("genes.txt"),
                                                "Open: open " + (folder.Path().root_name() / "/srv/genes.txt").make_preferred().string()};
    EXPECT_EQ(questions, host.Questions());
}
