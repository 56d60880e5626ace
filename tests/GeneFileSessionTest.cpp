#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "TestPlatform.h"

#include "BreederFixture.h"
#include "OtherUser.h"
#include "Worms/core/GeneCollection.h"
#include "Worms/core/GeneFile.h"

// The breeding program's gene file as a person meets it: files that are no gene files, damaged
// or longer than their first block, saves onto files that must keep what they are, and the
// question before closing with unsaved changes.

namespace {

namespace fs = std::filesystem;

mode_t ModeOf(const std::string& aPath) {
    struct stat info {};
    return ::stat(aPath.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

}  // namespace

// Saved genes are read again by the next start; a missing file starts an empty list quietly.
TEST_F(Breeder, SavedGenesComeBackAtTheNextStart) {
    EXPECT_EQ(0, Box->Count());
    EXPECT_TRUE(Host().Messages().empty());
    EXPECT_FALSE(fs::exists(GeneFile));
    Panel->SetAudible(4);
    Store("keeper");
    const Bytes kept = GeneBytes(Panel->Worm(4)->Gene());

    Press('S', Ctrl);
    EXPECT_FALSE(Form->Modified());
    EXPECT_EQ("genes.txt - Breeder", Form->Caption());
    EXPECT_TRUE(Contains(TempFolder::ReadBytes(GeneFile), "keeper"));
    EXPECT_TRUE(Contains(Status(), "Saved 1 gene to " + GeneFile)) << Status();

    MakeForm();
    ASSERT_EQ(1, Box->Count());
    EXPECT_EQ("keeper", Box->Items().Strings(0));
    EXPECT_EQ(kept, GeneBytes(Box->GeneAt(0)));
    EXPECT_FALSE(Form->Modified());
    EXPECT_TRUE(Host().Messages().empty());
    EXPECT_TRUE(Host().Questions().empty() || Contains(Host().Questions().back(), "Store gene"));
}

// A file that does not read as a gene file is reported with its name and the line where reading
// stopped, while the title names it; the genes read before stay in the list. Saving over it asks
// first: No keeps the file as it was (and offers another file), Yes replaces it.
TEST_F(Breeder, AFileThatIsNoGeneFileIsReportedAndReplacedOnlyAfterAYes) {
    std::string randomBytes = "\xFF";
    for (int i = 0; i < 500; ++i) randomBytes += static_cast<char>((i * 131 + 7) % 256);
    struct TCase {
        const char* What;
        std::string Bytes;
        int Genes;           // in the list after opening
        const char* Said;    // a part of the message
    };
    const TCase cases[] = {
        {"a text file", "# Worms\n\nA component library for breeding worms.\n", 0, "is not a gene file: line 1 is no count of genes"},
        {"a picture", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), 0, "is not a gene file: line 1 is no count"},
        {"random bytes", randomBytes, 0, "is not a gene file: line 1"},
        {"notes after the genes", "1\r\nrex = 3, 1, 2, 3;\r\nrex is the best one\r\n", 1, "is not a gene file: line 3 is neither"},
        {"text after an end mark", "1\r\nrex = 3, 1, 2, 3;\r\n\x1A" "old notes", 1, "after an end-of-file mark"},
        {"a bad byte", "2\r\nrex = 3, 1, 2, 3;\r\nbad = 2, 1, 999;\r\n", 1, "genes.txt, line 3: Range check error"},
        {"a missing gene line", "3\r\nrex = 3, 1, 2, 3;\r\nsid = 1, 4;\r\n", 2, "genes.txt, line 4: Not a Quobbat ?"},
        {"a size far beyond its line", "2\r\nrex = 3, 1, 2, 3;\r\nbig = 2000000;\r\n", 1, "genes.txt, line 3: the gene size"},
        {"UTF-16 text", std::string("\xFF\xFE" "1\0\r\0\n\0r\0 \0" "1\0", 14), 0,
         "is not a gene file: it is UTF-16 text (little-endian), as its byte-order mark says"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TempFolder::WriteBytes(GeneFile, c.Bytes);
        const size_t messages = Host().Messages().size();
        MakeForm();
        ASSERT_EQ(messages + 1, Host().Messages().size());
        const std::string message = Host().Messages().back();
        EXPECT_TRUE(Contains(message, GeneFile)) << message;
        EXPECT_TRUE(Contains(message, c.Said)) << message;
        EXPECT_EQ("genes.txt - Breeder", Host().TitlesAtMessages.back()) << "the title names the file";
        EXPECT_EQ(c.Genes, Box->Count());
        EXPECT_FALSE(Form->Modified());

        Store("fresh");
        Host().QueueConfirmAnswer(false);
        Press('S', Ctrl);
        EXPECT_EQ(c.Bytes, TempFolder::ReadBytes(GeneFile));
        EXPECT_TRUE(Contains(Host().Questions().back(), "another file")) << Host().Questions().back();
        EXPECT_TRUE(Form->Modified());

        Host().QueueConfirmAnswer(true);
        Press('S', Ctrl);
        const std::string written = TempFolder::ReadBytes(GeneFile);
        EXPECT_EQ(0u, written.rfind(std::to_string(c.Genes + 1) + "\r\n", 0)) << written;
        EXPECT_TRUE(Contains(written, "fresh = 120, ")) << written;
        EXPECT_FALSE(Form->Modified());
        const size_t questions = Host().Questions().size();
        Press('S', Ctrl);
        EXPECT_EQ(questions, Host().Questions().size()) << "once written, the file is the program's own";
    }
}

// A gene file that a text editor saved as UTF-8 with a byte-order mark is read, names as UTF-8;
// the first save asks before it writes the gene file's own 8-bit text over it.
TEST_F(Breeder, AGeneFileInUtf8WithAMarkIsReadAndReplacedAfterAYes) {
    const std::string marked = "\xEF\xBB\xBF" "2\r\nK\xC3\xA4" "fer = 2, 1, 2;\r\nrex = 1, 3;\r\n";
    TempFolder::WriteBytes(GeneFile, marked);
    MakeForm();
    EXPECT_TRUE(Host().Messages().empty());
    EXPECT_EQ("K\xC3\xA4" "fer rex", Names());
    EXPECT_TRUE(Contains(Status(), "Read 2 genes from " + GeneFile + " (UTF-8 text with a byte-order mark")) << Status();

    Store("fresh");
    Host().QueueConfirmAnswer(false);
    Press('S', Ctrl);
    EXPECT_EQ(marked, TempFolder::ReadBytes(GeneFile));
    const std::vector<std::string>& questions = Host().Questions();
    ASSERT_GE(questions.size(), 2u);
    EXPECT_TRUE(Contains(questions[questions.size() - 2], "is UTF-8 text with a byte-order mark")) << questions[questions.size() - 2];
    Host().QueueConfirmAnswer(true);
    Press('S', Ctrl);
    const std::string written = TempFolder::ReadBytes(GeneFile);
    EXPECT_EQ(0u, written.rfind("3\r\nK\xE4" "fer = 2, 1, 2;\r\nrex = 1, 3;\r\nfresh = 120, ", 0)) << written;
    EXPECT_FALSE(Form->Modified());
}

// A FIFO or a link to a device as the gene file: the start goes on at once (no wait for a writer,
// no reading without end) and says what the file is; it is not written over without asking.
TEST_F(Breeder, AGeneFileThatIsNoRegularFileIsRefusedAtOnce) {
    SKIP_ON_WINDOWS("no FIFOs, devices or symbolic links in its folders to refuse");
    const std::string fifo = Folder.File("fifo.txt");
    ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
    const std::string zero = Folder.File("zero.txt");
    fs::create_symlink("/dev/zero", zero);
    for (const auto& [path, kind] : {std::pair{fifo, "FIFO"}, std::pair{zero, "character device"}}) {
        SCOPED_TRACE(path);
        const size_t messages = Host().Messages().size();
        MakeForm(path);
        ASSERT_EQ(messages + 1, Host().Messages().size());
        EXPECT_TRUE(Contains(Host().Messages().back(), kind)) << Host().Messages().back();
        EXPECT_EQ(0, Box->Count());
        EXPECT_TRUE(Contains(Form->Caption(), fs::path(path).filename().string())) << Form->Caption();
    }
}

// Blocks that AppendGenes added and gene lines beyond a count are read into the list and kept:
// the next save writes all of them as one block. An empty file is a gene file of no genes.
TEST_F(Breeder, GenesBeyondTheFirstBlockAreShownAndKept) {
    TempFolder::WriteBytes(GeneFile, "1\r\na = 1, 5;\r\n2\r\nb = 1, 6;\r\nc = 1, 7;\r\nd = 2, 8, 9;\r\n");
    MakeForm();
    EXPECT_EQ("a b c d", Names());
    EXPECT_TRUE(Host().Messages().empty());
    EXPECT_TRUE(Contains(Status(), "3 of them after the first block")) << Status();
    Store("e");
    Press('S', Ctrl);
    EXPECT_TRUE(Host().Questions().back().rfind("Store gene", 0) == 0) << "no question: " << Host().Questions().back();
    const std::string written = TempFolder::ReadBytes(GeneFile);
    EXPECT_EQ(0u, written.rfind("5\r\na = 1, 5;\r\nb = 1, 6;\r\nc = 1, 7;\r\nd = 2, 8, 9;\r\ne = 120, ", 0)) << written;

    TempFolder::WriteBytes(GeneFile, "");
    MakeForm();
    EXPECT_EQ(0, Box->Count());
    Store("f");
    const size_t questions = Host().Questions().size();
    Press('S', Ctrl);
    EXPECT_EQ(questions, Host().Questions().size());
    EXPECT_TRUE(Contains(TempFolder::ReadBytes(GeneFile), "f = 120, "));
}

// Saving keeps what makes the file that file, or asks: a private file stays private, a link
// stays a link, a file with a second name is replaced under this name only after a Yes, and a
// read-only file is refused with a message (also for root). Whenever the gene file is not
// written, the file dialog offers another file beside it, which then becomes the gene file.
TEST_F(Breeder, SavingKeepsTheFilesIdentityOrAsks) {
    SKIP_ON_WINDOWS("no symbolic links to make and no POSIX permission bits");
    struct TCase {
        const char* What;
        std::function<void()> Prepare;   // makes genes.txt (or what it leads to)
        std::vector<bool> Answers;       // to Yes/No questions, in order
        std::string Other;               // the other file named when one is offered; "" cancels
        std::string Written;             // the file that gets the genes; "" for none
        const char* Said = "";           // a part of the last message or question
    };
    const std::string real = Folder.File("real.txt");
    const std::string second = Folder.File("second.txt");
    const std::string other = Folder.File("other.txt");
    const TCase cases[] = {
        {"a private file", [&] { TempFolder::WriteBytes(GeneFile, "0\r\n"); ::chmod(GeneFile.c_str(), 0600); }, {}, "",
         GeneFile},
        {"a link", [&] { TempFolder::WriteBytes(real, "0\r\n"); fs::create_symlink("real.txt", GeneFile); }, {}, "", real},
        {"a second name, Yes", [&] { TempFolder::WriteBytes(GeneFile, "0\r\n"); fs::create_hard_link(GeneFile, second); },
         {true}, "", GeneFile, "2 names"},
        {"a second name, No, another file",
         [&] { TempFolder::WriteBytes(GeneFile, "0\r\n"); fs::create_hard_link(GeneFile, second); }, {false}, other, other,
         "another file"},
        {"read-only", [&] { TempFolder::WriteBytes(GeneFile, "0\r\n"); ::chmod(GeneFile.c_str(), 0444); }, {}, "", "",
         "read-only"},
        {"read-only, another file", [&] { TempFolder::WriteBytes(GeneFile, "0\r\n"); ::chmod(GeneFile.c_str(), 0444); }, {},
         other, other, "read-only"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        for (const std::string& file : {GeneFile, real, second, other}) fs::remove(file);
        c.Prepare();
        const mode_t mode = ModeOf(GeneFile);
        MakeForm();
        Store("kept");
        for (const bool answer : c.Answers) Host().QueueConfirmAnswer(answer);
        if (!c.Other.empty()) Host().QueueFileAnswer(c.Other);
        Press('S', Ctrl);

        const std::string said = Host().Messages().empty() ? "" : Host().Messages().back();
        EXPECT_TRUE(Contains(said + Host().Questions().back(), c.Said)) << said << " / " << Host().Questions().back();
        for (const std::string& file : {GeneFile, real, second, other}) {
            std::error_code error;
            if (!fs::exists(file, error)) continue;
            EXPECT_EQ(file == c.Written || (file == GeneFile && c.Written == real),
                      Contains(TempFolder::ReadBytes(file), "kept = 120, "))
                << file;
        }
        EXPECT_EQ(c.Written.empty(), Form->Modified());
        if (!c.Written.empty()) {
            EXPECT_EQ(mode, ModeOf(GeneFile)) << "the gene file's permissions";
        }
        if (c.Written != GeneFile && c.Written != real) {
            EXPECT_EQ("Save the 1 gene to another file: save " + Folder.File("genes-2.txt"), Host().Questions().back())
                << "the file dialog, beside the file not written";
        }
        EXPECT_EQ(c.Written == other ? "other.txt - Breeder" : "genes.txt - Breeder", Form->Caption().substr(Form->Modified()));
        std::error_code error;
        if (c.Written == real) {
            EXPECT_TRUE(fs::is_symlink(GeneFile, error));
        }
    }
}

// Another program saved the gene file since it was read (here by a rename over it, as a safe save
// does): the next save asks first. Reload and merge (the default, also for Return) keeps what the
// file holds and adds the list's genes, a gene whose name the file holds for other bytes under a
// free name; save anyway replaces it; save elsewhere offers the file dialog; cancel saves nothing.
TEST_F(Breeder, ASaveOntoAFileThatChangedOnDiskAsksFirst) {
    const std::string theirs = "2\r\nkept = 3, 1, 2, 3;\r\ntheirs = 2, 9, 9;\r\n";
    const std::string other = Folder.File("other.txt");
    const struct {
        const char* What;
        std::optional<std::vector<int>> Answer;   // to the question; nullopt cancels it
        std::string Names;                        // in genes.txt afterwards
        bool OtherWritten;
        std::string Said;                         // a part of the status line
    } cases[] = {
        {"Return: merge", std::vector<int>{}, "kept theirs kept-2 mine", false, "renamed, as the name was taken there: kept as kept-2"},
        {"merge", std::vector<int>{0}, "kept theirs kept-2 mine", false, "its 2 genes kept, 2 of this list added"},
        {"save anyway", std::vector<int>{1}, "kept mine", false, "Saved 2 genes"},
        {"save elsewhere", std::vector<int>{2}, "kept theirs", true, "Saved 2 genes to " + other},
        {"cancel", std::nullopt, "kept theirs", false, "Not saved"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        for (const std::string& file : {GeneFile, other}) fs::remove(file);
        MakeForm();
        Panel->SetAudible(0);
        Store("kept");
        Press('S', Ctrl);
        Panel->SetAudible(1);
        Store("mine");
        TempFolder::WriteBytes(GeneFile + ".new", theirs);
        fs::rename(GeneFile + ".new", GeneFile);

        const size_t questions = Host().Questions().size();
        Host().QueueValuesAnswer(c.Answer);
        if (c.OtherWritten) Host().QueueFileAnswer(other);
        Press('S', Ctrl);
        ASSERT_LT(questions, Host().Questions().size());
        EXPECT_TRUE(Contains(Host().Questions()[questions], "genes.txt changed on disk")) << Host().Questions()[questions];
        EXPECT_TRUE(Contains(Status(), c.Said)) << Status();
        TGeneCollection written;
        ReadGeneFile(written, GeneFile);
        std::string names;
        for (int32_t i = 0; i < written.Count(); ++i) names += (i > 0 ? " " : "") + written.Name(i);
        EXPECT_EQ(c.Names, names);
        EXPECT_EQ(c.OtherWritten, fs::exists(other));
        if (c.Names == "kept theirs") continue;
        EXPECT_EQ(c.Names, Names()) << "the list is what was saved";
        EXPECT_FALSE(Form->Modified());
        const size_t asked = Host().Questions().size();
        Press('S', Ctrl);
        EXPECT_EQ(asked, Host().Questions().size()) << "the file as saved here is not asked about again";
    }
}

// genes.txt replaced by a link to another file (notes.txt) after it was read: the save checks
// the file it leads to now as a file chosen anew, and notes.txt, no gene file, is replaced only
// after a Yes; after a No (and no other file chosen) it stays as it was, and so does the link.
TEST_F(Breeder, ALinkPutInPlaceAfterOpeningIsCheckedBeforeTheSave) {
    SKIP_ON_WINDOWS("no symbolic links to make (Wine makes none)");
    const std::string notes = Folder.File("notes.txt");
    TempFolder::WriteBytes(GeneFile, "0\r\n");
    MakeForm();
    Store("fresh");
    TempFolder::WriteBytes(notes, "private notes\n");
    fs::remove(GeneFile);
    fs::create_symlink("notes.txt", GeneFile);

    Host().QueueConfirmAnswer(false);
    Host().QueueFileAnswer(std::nullopt);
    Press('S', Ctrl);
    EXPECT_EQ("private notes\n", TempFolder::ReadBytes(notes));
    EXPECT_TRUE(fs::is_symlink(GeneFile));
    const std::vector<std::string>& questions = Host().Questions();
    ASSERT_LE(2u, questions.size());
    const std::string& asked = questions[questions.size() - 2];
    EXPECT_TRUE(Contains(asked, "now leads to " + Folder.File("notes.txt")) && Contains(asked, "is not a gene file")) << asked;
    EXPECT_TRUE(Form->Modified());

    Host().QueueConfirmAnswer(true);
    Press('S', Ctrl);
    EXPECT_TRUE(Contains(TempFolder::ReadBytes(notes), "fresh = 120, "));
    EXPECT_TRUE(fs::is_symlink(GeneFile)) << "a link stays a link";
    EXPECT_FALSE(Form->Modified());
}

// Ctrl+O of a file that is no gene file (a picture, by mistake) opens nothing: the gene file and
// its list stay, and so do the grid's steps. A gene file opened then takes the list's place; the
// grid's steps stay undoable, the old list's steps go with it.
TEST_F(Breeder, OpeningAnotherFileKeepsTheGeneFileUntilOneWasReadAndTheGridsSteps) {
    const std::string picture = Folder.File("worm.png");
    const std::string second = Folder.File("second.txt");
    TempFolder::WriteBytes(picture, std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
    TempFolder::WriteBytes(second, "1\r\nother = 2, 4, 5;\r\n");
    Store("kept");
    Press('S', Ctrl);
    const std::vector<Bytes> before = Genes(*Panel);
    Press('F');
    const std::vector<Bytes> filled = Genes(*Panel);
    ASSERT_NE(before, filled);

    Host().QueueFileAnswer(picture);
    Press('O', Ctrl);
    EXPECT_EQ(GeneFile, Form->GeneFileName());
    EXPECT_EQ("kept", Names());
    EXPECT_TRUE(Contains(Host().Messages().back(), "is not a gene file")) << Host().Messages().back();
    EXPECT_TRUE(Contains(Status(), "the gene file is still " + GeneFile)) << Status();
    EXPECT_EQ("genes.txt - Breeder", Form->Caption());
    EXPECT_EQ(std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), TempFolder::ReadBytes(picture));

    Host().QueueFileAnswer(second);
    Press('O', Ctrl);
    EXPECT_EQ(second, Form->GeneFileName());
    EXPECT_EQ("other", Names());
    EXPECT_FALSE(Form->Modified());
    EXPECT_EQ(filled, Genes(*Panel));
    Press('Z', Ctrl);
    EXPECT_EQ(before, Genes(*Panel)) << "the grid's step is undone";
    EXPECT_EQ("other", Names()) << "the old list's store is no step of this list";
    Press('Z', Ctrl);
    EXPECT_EQ("other", Names());
    EXPECT_FALSE(Form->Modified());
}

// Ctrl+Shift+S saves the list to a file chosen in the file dialog, which is the gene file from
// then on (title, status, the next Ctrl+S). The dialog asks before a file is replaced; the save
// keeps the chosen file's mode and links, refuses a read-only one and asks before replacing a
// file that is no gene file or has other names, offering the dialog again after a No; Escape
// saves nothing and says so. The gene file it came from stays as it was.
TEST_F(Breeder, SaveAsWritesAnotherFileThatBecomesTheGeneFile) {
    SKIP_ON_WINDOWS("no symbolic links to make and no POSIX permission bits");
    const std::string newFolder = Folder.File("new");
    const std::string chosen = Folder.File("new/chosen.txt");
    const std::string real = Folder.File("new/real.txt");
    const std::string second = Folder.File("new/second.txt");
    const std::string other = Folder.File("new/other.txt");
    const std::string geneFile = "1\r\nalpha = 1, 7;\r\n";
    struct TCase {
        const char* What;
        std::function<void()> Prepare;                // makes new/chosen.txt (or what it leads to)
        std::vector<std::optional<std::string>> Files;  // answers to the file dialog, in order
        std::vector<bool> Answers;                    // to Yes/No questions, in order
        std::string Written;                          // the file that gets the genes; "" for none
        const char* Said;                             // a part of the status line or the last message
        std::vector<const char*> Asked;               // parts of the questions after the first dialog
    };
    const TCase cases[] = {
        {"a new file", [] {}, {chosen}, {}, chosen, "Saved 2 genes to ", {}},
        {"Escape", [] {}, {std::nullopt}, {}, "", "nothing saved (the dialog was cancelled)", {}},
        {"a gene file, replaced", [&] { TempFolder::WriteBytes(chosen, "0\r\n"); ::chmod(chosen.c_str(), 0600); },
         {chosen}, {true}, chosen, "Saved 2 genes to ", {"already exists"}},
        {"a gene file, not replaced", [&] { TempFolder::WriteBytes(chosen, "0\r\n"); }, {chosen}, {false}, "",
         "nothing saved", {"already exists"}},
        {"no gene file, Yes", [&] { TempFolder::WriteBytes(chosen, "# notes\n"); }, {chosen}, {true, true}, chosen,
         "Saved 2 genes to ", {"already exists", "is not a gene file (line 1"}},
        {"no gene file, No, another file", [&] { TempFolder::WriteBytes(chosen, "# notes\n"); }, {chosen, other},
         {true, false}, other, "Saved 2 genes to ", {"already exists", "is not a gene file", "to another file: save "}},
        {"no gene file, No, nothing else", [&] { TempFolder::WriteBytes(chosen, "# notes\n"); }, {chosen}, {true, false}, "",
         "Not saved: the genes are still in the list", {"already exists", "is not a gene file", "to another file"}},
        {"a link", [&] { TempFolder::WriteBytes(real, "0\r\n"); fs::create_symlink("real.txt", chosen); }, {chosen}, {true},
         real, "Saved 2 genes to ", {"already exists"}},
        {"a second name, No, another file",
         [&] { TempFolder::WriteBytes(chosen, "0\r\n"); fs::create_hard_link(chosen, second); }, {chosen, other},
         {true, false}, other, "Saved 2 genes to ", {"already exists", "2 names", "to another file"}},
        {"read-only, another file", [&] { TempFolder::WriteBytes(chosen, "0\r\n"); ::chmod(chosen.c_str(), 0444); },
         {chosen, other}, {true}, other, "read-only", {"already exists", "to another file"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        fs::remove_all(newFolder);
        fs::create_directory(newFolder);
        TempFolder::WriteBytes(GeneFile, geneFile);
        c.Prepare();
        const mode_t mode = ModeOf(chosen);
        const std::string before = fs::exists(chosen) ? TempFolder::ReadBytes(chosen) : std::string();
        MakeForm();
        Host().FileQuestions().SetLastFolder("");  // as in a new run without a folder kept
        Store("beta");
        const size_t messages = Host().Messages().size();
        const size_t asked = Host().Questions().size();
        for (const auto& file : c.Files) Host().QueueFileAnswer(file);
        for (const bool answer : c.Answers) Host().QueueConfirmAnswer(answer);
        Press('S', CtrlShift);

        const std::vector<std::string> questions(Host().Questions().begin() + static_cast<long>(asked), Host().Questions().end());
        ASSERT_EQ(1 + c.Asked.size(), questions.size()) << (questions.empty() ? "" : questions.back());
        EXPECT_EQ("Save the gene list as: save " + Folder.File("genes.txt"), questions[0]) << "starts beside the gene file";
        for (size_t i = 0; i < c.Asked.size(); ++i) EXPECT_TRUE(Contains(questions[i + 1], c.Asked[i])) << questions[i + 1];
        const std::string said = Host().Messages().size() > messages ? Host().Messages().back() : "";
        EXPECT_TRUE(Contains(Status() + said, c.Said)) << Status() << " / " << said;
        EXPECT_EQ(geneFile, TempFolder::ReadBytes(GeneFile)) << "the gene file it came from";
        EXPECT_EQ(!c.Written.empty(), Contains(Status(), "Saved 2 genes to " + (c.Written == real ? chosen : c.Written)))
            << Status();
        for (const std::string& file : {chosen, real, second, other}) {
            std::error_code error;
            if (!fs::exists(file, error)) continue;
            const bool written = file == c.Written || (file == chosen && c.Written == real);
            const std::string bytes = TempFolder::ReadBytes(file);
            EXPECT_EQ(written, Contains(bytes, "alpha = 1, 7;\r\nbeta = 120, ")) << file;
            if (file == chosen && !written) {
                EXPECT_EQ(before, bytes) << "a file not written stays as it was";
            }
        }
        if (c.Written.empty()) {
            EXPECT_TRUE(Form->Modified());
            EXPECT_EQ("*genes.txt - Breeder", Form->Caption());
            EXPECT_EQ(GeneFile, Form->GeneFileName());
            continue;
        }
        EXPECT_FALSE(Form->Modified());
        const std::string geneFileNow = c.Written == real ? chosen : c.Written;
        EXPECT_EQ(geneFileNow, Form->GeneFileName());
        EXPECT_EQ(fs::path(geneFileNow).filename().string() + " - Breeder", Form->Caption());
        if (c.Written == chosen && mode != 0) {
            EXPECT_EQ(mode, ModeOf(chosen)) << "the chosen file's permissions";
        }
        if (c.Written == real) {
            EXPECT_TRUE(fs::is_symlink(chosen));
        }
        // The program goes on with that file: the next save writes it without a question.
        Store("gamma");
        const size_t questionsBefore = Host().Questions().size();
        Press('S', Ctrl);
        EXPECT_EQ(questionsBefore, Host().Questions().size());
        EXPECT_TRUE(Contains(TempFolder::ReadBytes(c.Written), "gamma = 120, "));
        EXPECT_EQ(geneFile, TempFolder::ReadBytes(GeneFile));
    }
}

// As a user without the superuser's rights (CI runs as root: the check then runs as a user
// made for it): a read-only gene file and a folder that allows no new file are refused with a
// message naming the file, and the genes stay in the list, unsaved.
TEST_F(Breeder, AUsersReadOnlyFileOrFolderIsNotWritten) {
    SKIP_ON_WINDOWS("no other user to run as, and no read-only folders");
    OtherUser::GiveFolder(Folder.Path());
    const std::string failure = OtherUser::Run([this]() -> std::string {
        const std::string readOnlyFile = Folder.File("read-only.txt");
        TempFolder::WriteBytes(readOnlyFile, "1\r\nold = 1, 1;\r\n");
        ::chmod(readOnlyFile.c_str(), 0444);
        fs::create_directory(Folder.Path() / "closed");
        const std::string inClosed = Folder.File("closed/genes.txt");
        TempFolder::WriteBytes(inClosed, "1\r\nold = 1, 1;\r\n");
        ::chmod(Folder.File("closed").c_str(), 0555);
        std::string failures;
        for (const auto& [target, said] : {std::pair{readOnlyFile, "read-only"}, std::pair{inClosed, "closed"}}) {
            MakeForm(target);
            Store("new");
            const size_t messages = Host().Messages().size();
            Press('S', Ctrl);
            if (Host().Messages().size() != messages + 1) failures += target + ": no message; ";
            else if (!Contains(Host().Messages().back(), target) || !Contains(Host().Messages().back(), said))
                failures += "message: " + Host().Messages().back() + "; ";
            if (TempFolder::ReadBytes(target) != "1\r\nold = 1, 1;\r\n") failures += target + " changed; ";
            if (!Form->Modified() || Box->Count() != 2) failures += target + ": the list lost its change; ";
        }
        ::chmod(Folder.File("closed").c_str(), 0755);
        return failures;
    });
    EXPECT_EQ("", failure);
}

// Ctrl+Q and the window's close button ask Save / Discard / Cancel when the list has unsaved
// changes: Save writes and closes (a save that fails keeps the window open), Discard closes
// without writing, Cancel and Escape (nothing answered) keep the window and the changes.
TEST_F(Breeder, ClosingWithUnsavedGenesAsksSaveDiscardOrCancel) {
    Press('Q', Ctrl);
    EXPECT_TRUE(FApplication->Terminated()) << "nothing unsaved: no question";
    EXPECT_TRUE(Host().Questions().empty());

    struct TCase {
        const char* What;
        std::optional<TSaveChoice> Answer;   // none: Escape
        std::string File;
        bool Closed;
        bool Written;
    };
    const TCase cases[] = {
        {"Save", TSaveChoice::Save, GeneFile, true, true},
        {"Discard", TSaveChoice::Discard, GeneFile, true, false},
        {"Cancel", TSaveChoice::Cancel, GeneFile, false, false},
        {"Escape", std::nullopt, GeneFile, false, false},
        {"Save, but it fails", TSaveChoice::Save, Folder.File("missing/genes.txt"), false, false},
    };
    for (const bool closeButton : {false, true}) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(c.What) + (closeButton ? " (close button)" : " (Ctrl+Q)"));
            fs::remove(c.File);
            MakeForm(c.File);
            Store("unsaved");
            if (c.Answer) Host().QueueSaveAnswer(*c.Answer);
            if (closeButton)
                Form->Close();
            else
                Press('Q', Ctrl);
            EXPECT_TRUE(Contains(Host().Questions().back(), "before closing") ||
                        Contains(Host().Questions().back(), "another file"))
                << Host().Questions().back();
            EXPECT_EQ(c.Closed, FApplication->Terminated());
            EXPECT_EQ(c.Written, fs::exists(c.File));
            EXPECT_EQ(!c.Written, Form->Modified());
            EXPECT_EQ(1, Box->Count());
        }
    }
}

// Reading and saving a long file show their progress, and cancelling there loses nothing: a
// cancelled save leaves the file as it was and the list with its changes; a cancelled reading
// starts an empty list and keeps the file from being written over unasked.
TEST_F(Breeder, LongReadingAndSavingShowProgressAndCanBeCancelled) {
    constexpr int kGenes = 3000;   // about 1.3 MB: several progress steps each way
    std::string content = std::to_string(kGenes) + "\r\n";
    for (int i = 0; i < kGenes; ++i) {
        content += "g" + std::to_string(i) + " = 120";
        for (int b = 0; b < 120; ++b) content += ", " + std::to_string((i + b) % 256);
        content += ";\r\n";
    }
    TempFolder::WriteBytes(GeneFile, content);

    MakeForm();
    ASSERT_EQ(kGenes, Box->Count());
    ASSERT_FALSE(Host().Progresses().empty());
    EXPECT_EQ("Breeder: Reading the genes of genes.txt ...", Host().Progresses().back().Text);
    EXPECT_GT(Host().Progresses().back().Steps, 2);

    Store("fresh");
    Host().QueueProgressCancel(1);
    Press('S', Ctrl);
    EXPECT_EQ("Breeder: Saving the genes to genes.txt ...", Host().Progresses().back().Text);
    EXPECT_EQ(content, TempFolder::ReadBytes(GeneFile));
    EXPECT_TRUE(Form->Modified());
    EXPECT_EQ(kGenes + 1, Box->Count());
    EXPECT_TRUE(Contains(Status(), "Saving cancelled")) << Status();
    EXPECT_TRUE(Host().Messages().empty());
    const std::vector<std::string> files = {GeneFile};
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(Folder.Path())) left.push_back(entry.path().string());
    EXPECT_EQ(files, left) << "no temporary file stays behind";

    Host().QueueProgressCancel(1);
    MakeForm();
    EXPECT_EQ(0, Box->Count());
    EXPECT_TRUE(Contains(Status(), "Reading cancelled")) << Status();
    Store("other");
    Host().QueueConfirmAnswer(false);
    Press('S', Ctrl);
    EXPECT_TRUE(Contains(Host().Questions()[Host().Questions().size() - 2], "was not read to its end"))
        << Host().Questions()[Host().Questions().size() - 2];
    EXPECT_EQ(content, TempFolder::ReadBytes(GeneFile));
}
