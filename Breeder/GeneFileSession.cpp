#include "Breeder/GeneFileSession.h"

#include <exception>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "Breeder/BreederText.h"
#include "Rtl/Exceptions.h"
#include "Rtl/FileReplacement.h"
#include "Ui/Dialogs.h"
#include "Ui/ResetOnExit.h"
#include "Worms/GeneBox.h"
#include "Worms/GeneBoxItems.h"
#include "Worms/core/GeneFile.h"

namespace {

constexpr const char* kNotWrittenOver = "The file is not written over unless you agree when saving.";

// Where reading stopped: "line 3 is ..." for a problem with a line, the problem alone otherwise.
std::string Where(const TGeneFileReading& aReading) {
    return aReading.Line > 0 ? "line " + std::to_string(aReading.Line) + " " + aReading.Problem : aReading.Problem;
}

// What the list holds after a reading that stopped at aLine (0: no line).
std::string KeptText(int aGenes, int64_t aLine) {
    if (aGenes == 0) return "The list starts empty.";
    return "The list shows the " + Plural(aGenes, "gene") + " read before " +
           (aLine > 0 ? "line " + std::to_string(aLine) : std::string("that")) + ".";
}

// " (a link to ...)" when aPath leads elsewhere.
std::string LinkNote(const std::string& aPath, const TReplaceTarget& aTarget) {
    return aTarget.Path != aPath ? " (a link to " + aTarget.Path + ")" : std::string();
}

// The reasons a file read as aReading is not written over without asking; empty for a gene file
// read whole.
std::string ConcernOfReading(const TGeneFileReading& aReading, const std::string& aFileName) {
    switch (aReading.Outcome) {
        case TGeneFileReading::TOutcome::Complete:
            if (aReading.Utf8Mark) return "is UTF-8 text with a byte-order mark, which saving turns into a gene file's 8-bit text";
            return {};
        case TGeneFileReading::TOutcome::NotGeneFile: return "is not a gene file (" + Where(aReading) + ")";
        case TGeneFileReading::TOutcome::Damaged: break;
    }
    return "could not be read whole (" + FileNameOnly(aFileName) + ", line " + std::to_string(aReading.Line) + ": " +
           aReading.Problem + ")";
}

// Counts the genes a reading finds and keeps none of them: a look at a file before it is
// replaced.
class TGeneCounter : public TGeneItemList {
public:
    int32_t Count() const override { return FCount; }
    std::string Name(int32_t) const override { return {}; }
    const TGene* Gene(int32_t) const override { return nullptr; }
    // The gene arrives by value and dies when the call returns, so counting a long file does not
    // pile up its genes in memory.
    void AddObject(const std::string&, std::unique_ptr<TGene>) override { ++FCount; }

private:
    int32_t FCount = 0;
};

// Whether two names lead to the same name in the same folder (links are not followed: a link is
// a name of its own).
bool SamePath(const std::string& aPath, const std::string& anOther) {
    // The comparison is of the text of the paths alone: "a/../genes.txt" equals "genes.txt", but a
    // link to the gene file, or the name in other letter case, counts as another file. SaveTo then
    // reads that file before replacing it.
    return std::filesystem::path(AbsolutePath(aPath)).lexically_normal() ==
           std::filesystem::path(AbsolutePath(anOther)).lexically_normal();
}

// A gene file beside aPath that does not exist yet: "genes-2.txt" for "genes.txt", and
// "genes.txt" (or "genes-2.txt", ...) beside a file of another kind, such as "README.md".
std::string AnotherFileBeside(const std::string& aPath) {
    const std::filesystem::path path(aPath);
    const bool textFile = path.extension() == ".txt";
    const std::string stem = textFile ? path.stem().string() : "genes";
    // A text file starts at 2, so "genes.txt" gives "genes-2.txt", and "genes-2.txt" gives
    // "genes-2-2.txt". For "README.md" the count starts at 1, which adds no number: "genes.txt"
    // comes first, then "genes-2.txt". The extension is compared exactly, so ".TXT" counts as
    // another kind.
    for (int n = textFile ? 2 : 1;; ++n) {
        std::filesystem::path other = path;
        other.replace_filename(stem + (n > 1 ? "-" + std::to_string(n) : std::string()) + ".txt");
        std::error_code ignored;
        // The status is that of the name itself, so a link whose target is gone still counts as
        // taken.
        if (std::filesystem::symlink_status(other, ignored).type() == std::filesystem::file_type::not_found)
            return other.string();
        // Any other answer (a file, or a folder that cannot be looked into) tries the next name,
        // up to a limit: the user edits the suggestion anyway.
        if (n > 1000) return other.string();
    }
}

}  // namespace

const std::vector<TFileFilter> TGeneFileSession::Filters{{"Gene files", {"*.txt"}}};

TGeneFileSession::TGeneFileSession(TGeneBox& aBox, std::string aFileName, TReport aReport)
    : FBox(aBox), FReport(std::move(aReport)), FFileName(std::move(aFileName)) {}

void TGeneFileSession::SetFileName(const std::string& aFileName) {
    // The name is stored before the callback runs, so a handler that asks FileName() gets the new
    // one.
    FFileName = aFileName;
    if (OnFileChanged) OnFileChanged();
}

std::string TGeneFileSession::Genes() const { return Plural(FBox.Count(), "gene"); }

template <class TWork>
auto TGeneFileSession::WithProgress(const std::string& aText, TWork aWork) {
    // Locals go in reverse order, also when aWork throws: the window closes first and the session
    // stops being busy after that. The function handed to aWork refers to the window, so aWork
    // must not keep it beyond its own run.
    const TResetOnExit<bool> busy(FBusy, true, false);
    const std::unique_ptr<TProgressHandle> window = BeginProgress(ProgramName, aText);
    return aWork([&window](uint64_t aDone, uint64_t aTotal) { return window->Step(aDone, aTotal); });
}

void TGeneFileSession::Open(const std::string& aFileName) {
    FBox.Clear();
    FConcern.clear();
    // The title names the file before any message about it opens.
    SetFileName(aFileName);
    const std::string shown = AbsolutePath(aFileName);
    std::error_code error;
    const bool exists = std::filesystem::exists(aFileName, error);
    if (!exists && !error) {
        FReport("New gene file " + shown);
        return;
    }
    TGeneFileReading reading;
    try {
        TGeneBoxItems items(FBox);
        reading = WithProgress("Reading the genes of " + FileNameOnly(aFileName) + " ...",
                               [&](const TProgress& aProgress) { return ReadGeneFile(items, aFileName, aProgress); });
    } catch (const ECancelled&) {
        FBox.Clear();
        FConcern = "was not read to its end (the reading was cancelled)";
        FReport("Reading cancelled: the list starts empty, and " + shown + " is not written over without asking");
        return;
    } catch (const std::exception& e) {
        FConcern = "could not be read (" + std::string(e.what()) + ")";
        ShowProgramError(aFileName + " could not be read:\n" + e.what() + "\n\n" + KeptText(FBox.Count(), 0) + " " +
                         kNotWrittenOver);
        FReport("Could not read " + shown);
        return;
    }
    const std::string genes = Plural(reading.Genes, "gene");
    switch (reading.Outcome) {
        case TGeneFileReading::TOutcome::Complete: {
            // A file a text editor saved as UTF-8 with a mark is read; saving writes the gene
            // file's own 8-bit text, so the first save asks.
            FConcern = ConcernOfReading(reading, aFileName);
            const std::string mark =
                reading.Utf8Mark ? " (UTF-8 text with a byte-order mark: saving writes it as 8-bit text, after a question)" : "";
            if (reading.GenesBeyondFirstBlock() > 0) {
                FReport("Read " + genes + " from " + shown + mark + ", " + std::to_string(reading.GenesBeyondFirstBlock()) +
                        " of them after the first block's count; saving writes them all as one block");
            } else {
                FReport("Read " + genes + " from " + shown + mark);
            }
            break;
        }
        case TGeneFileReading::TOutcome::NotGeneFile:
            FConcern = ConcernOfReading(reading, aFileName);
            ShowProgramError(aFileName + " is not a gene file: " + Where(reading) + ".\n\n" +
                             KeptText(reading.Genes, reading.Line) + " " + kNotWrittenOver);
            FReport("Not a gene file: " + shown);
            break;
        case TGeneFileReading::TOutcome::Damaged: {
            const std::string at = FileNameOnly(aFileName) + ", line " + std::to_string(reading.Line) + ": " + reading.Problem;
            FConcern = ConcernOfReading(reading, aFileName);
            ShowProgramError("The genes in " + aFileName + " could not all be read:\n" + at + "\n\n" +
                             KeptText(reading.Genes, reading.Line) +
                             " Saving would replace the file with the list, so it is not written over unless you agree.");
            FReport("Read " + genes + " from " + shown + ", up to a fault in line " + std::to_string(reading.Line));
            break;
        }
    }
}

bool TGeneFileSession::Save() { return SaveFrom(FFileName); }

bool TGeneFileSession::SaveAs(const std::string& aPath) { return SaveFrom(aPath); }

bool TGeneFileSession::SaveFrom(std::string aPath) {
    // The loop ends when the genes are saved, when the user cancels an attempt, or when the file
    // dialog gives no path. The path is the function's own copy: each round replaces it, while
    // FFileName keeps the old name until a write has succeeded.
    for (;;) {
        switch (SaveTo(aPath)) {
            case TAttempt::Saved: return true;
            case TAttempt::Stop: return false;
            case TAttempt::TryAnother: break;
        }
        // The dialog starts beside the file that was not written, with a free name there.
        const auto other = AskFileToSave({"Save the " + Genes() + " to another file", AnotherFileBeside(AbsolutePath(aPath)), Filters, 0});
        if (!other || other->Path.empty()) {
            FReport("Not saved: the genes are still in the list");
            return false;
        }
        aPath = other->Path;
    }
}

// The checks run from refusal to question to writing: can the target be inspected, is it writable,
// may its contents go, may its hard links be split. A refusal, a No or a failed write returns
// TryAnother; cancelling a progress window returns Stop, so no file dialog follows.
TGeneFileSession::TAttempt TGeneFileSession::SaveTo(const std::string& aPath) {
    const bool sameFile = SamePath(aPath, FFileName);
    TReplaceTarget target;
    try {
        target = TFileReplacement::Inspect(aPath);
    } catch (const std::exception& e) {
        ShowProgramError("The genes cannot be saved to " + aPath + ":\n" + e.what() + "\n\nThey are still in the list.");
        return TAttempt::TryAnother;
    }
    if (target.Exists && !target.Writable) {
        ShowProgramError(aPath + LinkNote(aPath, target) +
                         " is read-only: there is no permission to change it, so the genes were not saved there.\n\n"
                         "They are still in the list.");
        return TAttempt::TryAnother;
    }
    if (target.Exists) {
        // Another file was chosen in the file dialog, which asked about replacing it; what it
        // holds is asked about where it is no gene file.
        std::string concern;
        try {
            // The session's file was judged when it was opened or last saved and is not read
            // again. For another file ConcernOf reads the contents, which can take long enough to
            // be cancelled.
            concern = sameFile ? FConcern : ConcernOf(aPath);
        } catch (const ECancelled&) {
            FReport("Saving cancelled: " + AbsolutePath(aPath) + " is as it was, and the genes are still in the list");
            return TAttempt::Stop;
        }
        if (!MayReplace(aPath, concern)) return TAttempt::TryAnother;
    }
    // Breaking hard links is passed on only after the user's Yes; otherwise the write gets Refuse,
    // also when the target had a single name or did not exist.
    auto links = TFileReplacement::THardLinks::Refuse;
    if (target.Exists && target.Links > 1) {
        if (!Confirm(ProgramName,
                     aPath + LinkNote(aPath, target) + " has " + std::to_string(target.Links) +
                         " names (hard links). Saving puts a new file under this name only: the other names keep the "
                         "old genes.\nSave anyway? (No: choose another file)",
                     TDefaultAnswer::No))
            return TAttempt::TryAnother;
        links = TFileReplacement::THardLinks::Break;
    }
    try {
        WithProgress("Saving the genes to " + FileNameOnly(aPath) + " ...", [&](const TProgress& aProgress) {
            SaveGenes(TGeneBoxItems(std::as_const(FBox)), aPath, {links, aProgress});
            return true;
        });
    } catch (const ECancelled&) {
        FReport("Saving cancelled: " + AbsolutePath(aPath) + " is as it was, and the genes are still in the list");
        return TAttempt::Stop;
    } catch (const std::exception& e) {
        ShowProgramError("The genes could not be saved to " + aPath + ":\n" + e.what() +
                         "\n\nThey are still in the list, and the file is as it was.");
        return TAttempt::TryAnother;
    }
    // The session moves to the new path only once the genes are written, so a failed or cancelled
    // save keeps the old name together with its concern. From here the file holds the list, and
    // the next save to it needs no question about its contents.
    if (!sameFile) SetFileName(aPath);
    FConcern.clear();
    FReport("Saved " + Genes() + " to " + AbsolutePath(aPath));
    return TAttempt::Saved;
}

std::string TGeneFileSession::ConcernOf(const std::string& aPath) {
    try {
        TGeneCounter counter;
        const TGeneFileReading reading = WithProgress("Reading " + FileNameOnly(aPath) + " before it is replaced ...",
                                                      [&](const TProgress& aProgress) { return ReadGeneFile(counter, aPath, aProgress); });
        return ConcernOfReading(reading, aPath);
    } catch (const ECancelled&) {
        // A cancel has to pass through to SaveTo, which stops the save; the general handler below
        // would turn it into a mere concern and go on to ask about replacing the file.
        throw;
    } catch (const std::exception& e) {
        // A file that cannot be read does not end the save: the reason becomes part of the
        // question, and a Yes still replaces it.
        return "could not be read (" + std::string(e.what()) + ")";
    }
}

bool TGeneFileSession::MayReplace(const std::string& aPath, const std::string& aConcern) {
    // No concern means no question. Otherwise path and concern join into one sentence, such as
    // "old.txt is not a gene file (...).", and No is the default answer.
    if (aConcern.empty()) return true;
    return Confirm(ProgramName,
                   aPath + " " + aConcern + ".\nReplace it with the " + Genes() + " of the list? (No: choose another file)",
                   TDefaultAnswer::No);
}
