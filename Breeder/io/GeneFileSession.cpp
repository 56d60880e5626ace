/*
 * Keeps the list in the gene box and the gene file on disk together: it opens a file into the list
 * and saves the list, asking before anything is lost. Opening leaves behind the file's name, the
 * state it was seen in (FSeen) and, where saving would lose something, the reason to ask first
 * (FConcern). A save compares the file with FSeen, offers a merge if it changed, asks about the
 * concern and the hard links, and only then writes. After a successful save the name, the state
 * and the concern describe the file just written. Reading and writing run under a progress window
 * that can cancel them.
 */
#include "Breeder/io/GeneFileSession.h"

#include <algorithm>
#include <exception>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "Breeder/ui/BreederText.h"
#include "Rtl/Exceptions.h"
#include "Rtl/FileReplacement.h"
#include "Rtl/Utf8Path.h"
#include "Ui/Dialogs.h"
#include "Ui/ResetOnExit.h"
#include "Ui/ValuesQuestion.h"
#include "Worms/GeneBox.h"
#include "Worms/GeneBoxItems.h"
#include "Worms/core/GeneFile.h"

namespace {

constexpr const char* kNotWrittenOver = "The file is not written over unless you agree when saving.";

// Where reading stopped: "line 3 is ..." for a problem with a line, the problem alone otherwise.
std::string Where(const TGeneFileReading& aReading) {
    // Line is 0 when the problem belongs to no line, and the text then stands without a number.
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
    // The texts returned are the middle of a sentence: the callers put the file's name before them
    // and a full stop after them. An empty text means that no question is needed.
    switch (aReading.Outcome) {
        case TGeneFileReading::TOutcome::Complete:
            if (aReading.Utf8Mark) return "is UTF-8 text with a byte-order mark, which saving turns into a gene file's 8-bit text";
            return {};
        case TGeneFileReading::TOutcome::NotGeneFile: return "is not a gene file (" + Where(aReading) + ")";
        case TGeneFileReading::TOutcome::Damaged: break;
    }
    // Reached for a damaged file only, as the other outcomes have returned.
    return "could not be read whole (" + FileNameOnly(aFileName) + ", line " + std::to_string(aReading.Line) + ": " +
           aReading.Problem + ")";
}

// Counts the genes a reading finds and keeps none of them: a look at a file before it is
// replaced.
class TGeneCounter : public TGeneItemList {
public:
    int32_t Count() const override { return FCount; }
    // No gene is kept, so there is no name or gene to give back; only the count means anything
    // here.
    std::string Name(int32_t) const override { return {}; }
    const TGene* Gene(int32_t) const override { return nullptr; }
    // The gene is freed on return, so even a large file is looked through without holding its
    // genes.
    void AddObject(const std::string&, std::unique_ptr<TGene>) override { ++FCount; }

private:
    int32_t FCount = 0;
};

// Whether two names lead to the same name in the same folder (links are not followed: a link is
// a name of its own).
bool SamePath(const std::string& aPath, const std::string& anOther) {
    // Compared as text once made absolute and normal, so "a/../genes.txt" and "genes.txt" are the
    // same, and neither file has to exist.
    return PathFromUtf8(AbsolutePath(aPath)).lexically_normal() ==
           PathFromUtf8(AbsolutePath(anOther)).lexically_normal();
}

// A gene file beside aPath that does not exist yet: "genes-2.txt" for "genes.txt", and
// "genes.txt" (or "genes-2.txt", ...) beside a file of another kind, such as "README.md".
std::string AnotherFileBeside(const std::string& aPath) {
    const std::filesystem::path path = PathFromUtf8(aPath);
    const bool textFile = path.extension() == ".txt";
    const std::string stem = textFile ? Utf8FromPath(path.stem()) : "genes";
    // Beside a .txt file counting starts at 2, as the plain name is the file itself; beside
    // another file it starts at 1, which gives "genes.txt" without a number.
    for (int n = textFile ? 2 : 1;; ++n) {
        std::filesystem::path other = path;
        other.replace_filename(PathFromUtf8(stem + (n > 1 ? "-" + std::to_string(n) : std::string()) + ".txt"));
        std::error_code ignored;
        // symlink_status does not follow links, so a link that leads nowhere counts as a name that
        // is taken.
        if (std::filesystem::symlink_status(other, ignored).type() == std::filesystem::file_type::not_found)
            return Utf8FromPath(other);
        // Any other answer (a file, or a folder that cannot be looked into) tries the next name,
        // up to a limit: the user edits the suggestion anyway.
        if (n > 1000) return Utf8FromPath(other);
    }
}

}  // namespace

const std::vector<TFileFilter> TGeneFileSession::Filters{{"Gene files", {"*.txt"}}};

TGeneFileSession::TGeneFileSession(TGeneBox& aBox, std::string aFileName, TReport aReport)
    : FBox(aBox), FReport(std::move(aReport)), FFileName(std::move(aFileName)) {}

void TGeneFileSession::SetFileName(const std::string& aFileName) {
    FFileName = aFileName;
    if (OnFileChanged) OnFileChanged();
}

std::string TGeneFileSession::Genes() const { return Plural(FBox.Count(), "gene"); }

template <class TWork>
auto TGeneFileSession::WithProgress(const std::string& aText, TWork aWork) {
    // Reset when the function is left, also by an exception, so a cancelled or failed work does
    // not leave the session busy.
    const TResetOnExit<bool> busy(FBusy, true, false);
    const std::unique_ptr<TProgressHandle> window = BeginProgress(ProgramName, aText);
    // The window lives until aWork returns or throws, so it is gone before a caller shows a
    // message. The callback refers to it and must not be kept beyond the work.
    return aWork([&window](uint64_t aDone, uint64_t aTotal) { return window->Step(aDone, aTotal); });
}

// The genes of a reading, kept until they go to the list.
class TGeneFileSession::TGenesRead : public TGeneItemList {
public:
    int32_t Count() const override { return static_cast<int32_t>(FItems.size()); }
    std::string Name(int32_t anIndex) const override { return FItems.at(static_cast<size_t>(anIndex)).first; }
    const TGene* Gene(int32_t anIndex) const override { return FItems.at(static_cast<size_t>(anIndex)).second.get(); }
    void AddObject(const std::string& aName, std::unique_ptr<TGene> aGene) override {
        FItems.emplace_back(aName, std::move(aGene));
    }
    // Adds every gene at the end of aList, leaving this empty.
    void MoveInto(TGeneItemList& aList) {
        // The genes are moved out, which leaves null pointers behind; clearing the items
        // afterwards keeps them from being seen.
        for (auto& [name, gene] : FItems) aList.AddObject(name, std::move(gene));
        FItems.clear();
    }

private:
    std::vector<std::pair<std::string, std::unique_ptr<TGene>>> FItems;
};

std::optional<TReplaceTarget> TGeneFileSession::LookAt(const std::string& aPath) {
    try {
        // A failed look gives nullopt, and a save then has no earlier state to compare with and
        // skips that check.
        return TFileReplacement::Inspect(aPath);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

TGeneFileReading TGeneFileSession::ReadInto(TGenesRead& aGenes, const std::string& aFileName, std::optional<TReplaceTarget>& aSeen) {
    // Looked at before the reading, not after: a change made while the file is read then shows as
    // a difference at the next save instead of passing for what was read.
    aSeen = LookAt(aFileName);
    return WithProgress("Reading the genes of " + FileNameOnly(aFileName) + " ...",
                        [&](const TProgress& aProgress) { return ReadGeneFile(aGenes, aFileName, aProgress); });
}

void TGeneFileSession::Open(const std::string& aFileName) {
    // The old list goes first, whatever comes of the reading. OpenAnother is the way to open a
    // file without losing the list on a failure.
    FBox.Clear();
    FConcern.clear();
    // The title names the file before any message about it opens.
    SetFileName(aFileName);
    const std::string shown = AbsolutePath(aFileName);
    std::error_code error;
    const bool exists = std::filesystem::exists(PathFromUtf8(aFileName), error);
    // Only a plain "not there" makes a new file. If the look itself failed, the reading is tried,
    // and its failure is what gets shown.
    if (!exists && !error) {
        // Reading looks at the file itself; a new one is looked at here (a save must find it still free).
        FSeen = LookAt(aFileName);
        FReport("New gene file " + shown);
        return;
    }
    TGenesRead genes;
    TGeneFileReading reading;
    try {
        reading = ReadInto(genes, aFileName, FSeen);
    } catch (const ECancelled&) {
        // With no state to compare, the next save skips the question about changes; the concern
        // set here makes it ask before replacing the file.
        FSeen.reset();
        FConcern = "was not read to its end (the reading was cancelled)";
        FReport("Reading cancelled: the list starts empty, and " + shown + " is not written over without asking");
        return;
    } catch (const std::exception& e) {
        TGeneBoxItems items(FBox);
        // The genes read before the failure are kept in the list, and the concern guards the file,
        // which may hold more of them.
        genes.MoveInto(items);
        FConcern = "could not be read (" + std::string(e.what()) + ")";
        ShowProgramError(aFileName + " could not be read:\n" + e.what() + "\n\n" + KeptText(FBox.Count(), 0) + " " +
                         kNotWrittenOver);
        FReport("Could not read " + shown);
        return;
    }
    Accept(aFileName, genes, reading);
}

bool TGeneFileSession::OpenAnother(const std::string& aFileName) {
    std::error_code error;
    // A name that is free becomes a new gene file with an empty list, by the same path as Open.
    if (!std::filesystem::exists(PathFromUtf8(aFileName), error) && !error) {
        Open(aFileName);
        return true;
    }
    const std::string shown = AbsolutePath(aFileName);
    const std::string still = "the gene file is still " + AbsolutePath(FFileName) + ", with its list";
    // Everything is read aside, into locals, so that a cancel or a failure leaves the list, the
    // name and the state of the present file untouched.
    TGenesRead genes;
    std::optional<TReplaceTarget> seen;
    TGeneFileReading reading;
    try {
        reading = ReadInto(genes, aFileName, seen);
    } catch (const ECancelled&) {
        FReport("Reading cancelled: " + shown + " was not opened, and " + still);
        return false;
    } catch (const std::exception& e) {
        ShowProgramError(aFileName + " could not be read:\n" + e.what() + "\n\nNothing was opened: " + still + ".");
        FReport("Could not read " + shown + ": " + still);
        return false;
    }
    // Only a file that is no gene file is turned away here. A damaged one goes on to Accept, which
    // shows the genes read before the fault and tells of it.
    if (reading.Outcome == TGeneFileReading::TOutcome::NotGeneFile) {
        ShowProgramError(aFileName + " is not a gene file: " + Where(reading) + ".\n\nNothing was opened: " + still + ".");
        FReport("Not a gene file: " + shown + " was not opened, and " + still);
        return false;
    }
    // From here on the session belongs to the new file. The name is set before Accept, so the
    // title is right when Accept opens a message.
    FBox.Clear();
    FConcern.clear();
    SetFileName(aFileName);
    FSeen = seen;
    Accept(aFileName, genes, reading);
    return true;
}

void TGeneFileSession::Accept(const std::string& aFileName, TGenesRead& aGenes, const TGeneFileReading& aReading) {
    {
        // The genes are added to the end of what the box holds, so the callers clear it first.
        TGeneBoxItems items(FBox);
        aGenes.MoveInto(items);
    }
    const std::string shown = AbsolutePath(aFileName);
    const std::string genes = Plural(aReading.Genes, "gene");
    switch (aReading.Outcome) {
        case TGeneFileReading::TOutcome::Complete: {
            // A file a text editor saved as UTF-8 with a mark is read; saving writes the gene
            // file's own 8-bit text, so the first save asks.
            FConcern = ConcernOfReading(aReading, aFileName);
            const std::string mark =
                aReading.Utf8Mark ? " (UTF-8 text with a byte-order mark: saving writes it as 8-bit text, after a question)" : "";
            if (aReading.GenesBeyondFirstBlock() > 0) {
                FReport("Read " + genes + " from " + shown + mark + ", " + std::to_string(aReading.GenesBeyondFirstBlock()) +
                        " of them after the first block's count; saving writes them all as one block");
            } else {
                FReport("Read " + genes + " from " + shown + mark);
            }
            break;
        }
        case TGeneFileReading::TOutcome::NotGeneFile:
            FConcern = ConcernOfReading(aReading, aFileName);
            ShowProgramError(aFileName + " is not a gene file: " + Where(aReading) + ".\n\n" +
                             KeptText(aReading.Genes, aReading.Line) + " " + kNotWrittenOver);
            FReport("Not a gene file: " + shown);
            break;
        case TGeneFileReading::TOutcome::Damaged: {
            const std::string at = FileNameOnly(aFileName) + ", line " + std::to_string(aReading.Line) + ": " + aReading.Problem;
            FConcern = ConcernOfReading(aReading, aFileName);
            ShowProgramError("The genes in " + aFileName + " could not all be read:\n" + at + "\n\n" +
                             KeptText(aReading.Genes, aReading.Line) +
                             " Saving would replace the file with the list, so it is not written over unless you agree.");
            FReport("Read " + genes + " from " + shown + ", up to a fault in line " + std::to_string(aReading.Line));
            break;
        }
    }
}

bool TGeneFileSession::Save() { return SaveFrom(FFileName); }

bool TGeneFileSession::SaveAs(const std::string& aPath) { return SaveFrom(aPath); }

// The path is a copy because each refusal may put another in its place. The loop ends when the
// genes are saved, or when the user stops or cancels the file dialog.
bool TGeneFileSession::SaveFrom(std::string aPath) {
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

TGeneFileSession::TAttempt TGeneFileSession::SaveTo(const std::string& aPath) {
    // Settled before anything is changed: what is known of the file (FConcern, FSeen) applies only
    // when saving under the session's own name, and another name becomes the session's after the
    // save.
    const bool sameFile = SamePath(aPath, FFileName);
    TReplaceTarget target;
    try {
        target = TFileReplacement::Inspect(aPath);
    } catch (const std::exception& e) {
        ShowProgramError("The genes cannot be saved to " + aPath + ":\n" + e.what() + "\n\nThey are still in the list.");
        return TAttempt::TryAnother;
    }
    // Tested before any question, so that the user does not agree to a replacement that cannot be
    // made.
    if (target.Exists && !target.Writable) {
        ShowProgramError(aPath + LinkNote(aPath, target) +
                         " is read-only: there is no permission to change it, so the genes were not saved there.\n\n"
                         "They are still in the list.");
        return TAttempt::TryAnother;
    }
    std::string concern = sameFile ? FConcern : std::string();
    std::string merged;
    if (sameFile && FSeen) {
        try {
            // A value ends this attempt; nullopt goes on with the save. By then the check may have
            // changed the concern, and a merge may have put a new list in the box, so what follows
            // works with the list as it is now.
            if (const std::optional<TAttempt> end = CheckUnchanged(aPath, target, concern, merged)) return *end;
        } catch (const ECancelled&) {
            FReport("Saving cancelled: " + AbsolutePath(aPath) + " is as it was, and the genes are still in the list");
            return TAttempt::Stop;
        }
    }
    if (target.Exists) {
        // Another file was chosen in the file dialog, which asked about replacing it; what it
        // holds is asked about where it is no gene file.
        try {
            if (!sameFile) concern = ConcernOf(aPath);
        } catch (const ECancelled&) {
            FReport("Saving cancelled: " + AbsolutePath(aPath) + " is as it was, and the genes are still in the list");
            return TAttempt::Stop;
        }
        if (!MayReplace(aPath, concern)) return TAttempt::TryAnother;
    }
    // Hard links are refused unless the user agreed to part them in the question below.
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
            // The state looked at before the questions goes along with the save, beside the answer
            // about hard links.
            SaveGenes(TGeneBoxItems(std::as_const(FBox)), aPath, {links, aProgress, &target});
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
    // The session takes the new name only once the file is written, so a failed or cancelled save
    // leaves it with the old one.
    if (!sameFile) SetFileName(aPath);
    FConcern.clear();
    // The file now differs from what was read, so it is looked at again; otherwise the next save
    // would take this program's own write for another's change.
    FSeen = LookAt(aPath);
    FReport((merged.empty() ? std::string() : merged + "; ") + "Saved " + Genes() + " to " + AbsolutePath(aPath));
    return TAttempt::Saved;
}

// Decides whether a save over the session's file may go on: nullopt says yes, a value says how the
// attempt ends. aConcern is emptied where the question asked here covers it, or replaced after a
// merge, and aMerged is filled only by a merge.
std::optional<TGeneFileSession::TAttempt> TGeneFileSession::CheckUnchanged(const std::string& aPath, const TReplaceTarget& aTarget,
                                                                           std::string& aConcern, std::string& aMerged) {
    const TReplaceTarget& seen = *FSeen;
    if (aTarget.Unchanged(seen)) return std::nullopt;
    // Removed since: saving makes it again, and nothing of another program's is lost.
    if (!aTarget.Exists && aTarget.Path == seen.Path) return std::nullopt;
    // The target's path is where the name leads, so it can differ although the name is the same.
    if (aTarget.Path != seen.Path) {
        // A link put in its place (or changed): the file written would be another than the one
        // read, so it is checked as a file chosen anew.
        const std::string leads = aPath + " now leads to " + aTarget.Path + " (a link put in its place since it was read), ";
        if (!aTarget.Exists) {
            if (!Confirm(ProgramName, leads + "which does not exist.\nMake that file with the " + Genes() + " of the list? (No: choose another file)",
                         TDefaultAnswer::No))
                return TAttempt::TryAnother;
            // The concern was about the file that was read, not the one the link leads to, and
            // must not be asked about here.
            aConcern.clear();
            return std::nullopt;
        }
        const std::string concern = ConcernOf(aPath);
        if (!concern.empty()) {
            if (!Confirm(ProgramName, leads + "which " + concern + ".\nReplace it with the " + Genes() + " of the list? (No: choose another file)",
                         TDefaultAnswer::No))
                return TAttempt::TryAnother;
            // The user has just agreed to replace this very file; emptying the concern keeps
            // MayReplace from asking the same again.
            aConcern.clear();
            return std::nullopt;
        }
        // Another gene file: asked about as a gene file that changed.
    }
    TValueField choice;
    choice.Label = FileNameOnly(aPath) + " changed on disk since it was read or saved here\n"
                   "(another program may have saved it). Before saving:";
    choice.Items = {"Reload and merge: keep what it holds, add this list's genes", "Save anyway: replace it with this list",
                    "Save elsewhere: choose another file"};
    std::vector<TValueField> fields{choice};
    // Closing the question stops the whole save, while its third answer goes on to the file
    // dialog.
    if (!AskValues(ProgramName, fields)) {
        FReport("Not saved: " + AbsolutePath(aPath) + " is as it was, and the genes are still in the list");
        return TAttempt::Stop;
    }
    switch (fields[0].Value) {
        case 0: return MergeWith(aPath, aMerged, aConcern);
        // The concern stays as it was: if the file was also damaged when read, MayReplace still
        // asks about that.
        case 1: return std::nullopt;
        default: return TAttempt::TryAnother;
    }
}

namespace {

bool SameBytes(const TGene* aGene, const TGene* anOther) {
    // No gene and a gene of size 0 count as the same, and neither pointer is followed when there
    // are no bytes to compare.
    const int32_t size = aGene != nullptr ? aGene->Size() : 0;
    if (size != (anOther != nullptr ? anOther->Size() : 0)) return false;
    return size <= 0 || std::equal(aGene->Bytes(), aGene->Bytes() + size, anOther->Bytes());
}

// aName, or aName-2, aName-3, ... : the first that aTaken does not hold.
std::string FreeName(const std::string& aName, const std::set<std::string>& aTaken) {
    // With "worm" and "worm-2" taken, "worm" becomes "worm-3". The set is finite, so the search
    // ends.
    if (aTaken.count(aName) == 0) return aName;
    for (int n = 2;; ++n) {
        std::string name = aName + "-" + std::to_string(n);
        if (aTaken.count(name) == 0) return name;
    }
}

}  // namespace

// Puts the genes of the file first and adds those of the list that it lacks, then lets the save go
// on with the result. The box is changed only after the file was read whole, so a cancel or a
// failure before that leaves the list alone.
std::optional<TGeneFileSession::TAttempt> TGeneFileSession::MergeWith(const std::string& aPath, std::string& aMerged,
                                                                      std::string& aConcern) {
    TGenesRead merged;
    TGeneFileReading reading;
    try {
        // This state is not kept: FSeen changes only after the save. If the save stops after the
        // merge, the next one finds the file changed and asks again, and genes merged before are
        // then found in it already.
        std::optional<TReplaceTarget> seen;
        reading = ReadInto(merged, aPath, seen);
    } catch (const ECancelled&) {
        // Passed on so that the handler below does not show a cancel as an error; SaveTo reports
        // it.
        throw;
    } catch (const std::exception& e) {
        ShowProgramError(aPath + " could not be read for the merge:\n" + e.what() + "\n\nThe genes are still in the list.");
        return TAttempt::TryAnother;
    }
    if (reading.Outcome != TGeneFileReading::TOutcome::Complete) {
        // No gene file to merge with now: replacing it is asked about as for any such file.
        aConcern = ConcernOfReading(reading, aPath);
        // The list is unchanged, and the save goes on to MayReplace, which asks with the concern
        // set here.
        return std::nullopt;
    }
    const int32_t theirs = merged.Count();
    std::set<std::string> names;
    // These point at genes that merged owns. They stay valid while merged grows, since its items
    // hold the genes by pointer and only those pointers move.
    std::vector<std::pair<std::string, const TGene*>> kept;
    for (int32_t i = 0; i < theirs; ++i) {
        names.insert(merged.Name(i));
        kept.emplace_back(merged.Name(i), merged.Gene(i));
    }
    const TGeneBoxItems ours(std::as_const(FBox));
    int32_t added = 0;
    int32_t already = 0;
    std::string renamed;
    for (int32_t i = 0; i < ours.Count(); ++i) {
        const std::string name = ours.Name(i);
        const TGene* gene = ours.Gene(i);
        // Both the name and the bytes have to match. If the file holds "a" with the same bytes,
        // the list's "a" is skipped; with other bytes it is added as "a-2". The same bytes under
        // another name are added too.
        const bool there = std::any_of(kept.begin(), kept.end(), [&](const auto& anItem) {
            return anItem.first == name && SameBytes(anItem.second, gene);
        });
        if (there) {
            ++already;
            continue;
        }
        const std::string free = FreeName(name, names);
        if (free != name) renamed += (renamed.empty() ? "" : ", ") + name + " as " + free;
        // Names given out here count as taken as well, so two genes of the list cannot end up with
        // the same one.
        names.insert(free);
        // Copied because the box is cleared below, while merged has to own its genes until they
        // move into it.
        merged.AddObject(free, std::make_unique<TGene>(gene));
        ++added;
    }
    FBox.Clear();
    {
        TGeneBoxItems items(FBox);
        merged.MoveInto(items);
    }
    // Called once the box holds the whole merged list, so that a listener does not see it half
    // filled.
    if (OnListReplaced) OnListReplaced();
    // What the file is now is what a save over it asks about (a byte-order mark, say).
    aConcern = ConcernOfReading(reading, aPath);
    aMerged = "Merged with " + FileNameOnly(aPath) + " as it is now: its " + Plural(theirs, "gene") + " kept, " +
              std::to_string(added) + " of this list added" +
              (already > 0 ? " (" + std::to_string(already) + " it holds already)" : std::string()) +
              (renamed.empty() ? std::string() : "; renamed, as the name was taken there: " + renamed);
    return std::nullopt;
}

// Reads the file through only to learn what replacing it would lose. A failure to read becomes a
// concern itself, so the user is asked; a cancel is passed on and ends the save.
std::string TGeneFileSession::ConcernOf(const std::string& aPath) {
    try {
        TGeneCounter counter;
        const TGeneFileReading reading = WithProgress("Reading " + FileNameOnly(aPath) + " before it is replaced ...",
                                                      [&](const TProgress& aProgress) { return ReadGeneFile(counter, aPath, aProgress); });
        return ConcernOfReading(reading, aPath);
    } catch (const ECancelled&) {
        throw;
    } catch (const std::exception& e) {
        return "could not be read (" + std::string(e.what()) + ")";
    }
}

bool TGeneFileSession::MayReplace(const std::string& aPath, const std::string& aConcern) {
    // No concern means no question here: the file is a gene file read whole, or the user has
    // already agreed to replace it.
    if (aConcern.empty()) return true;
    return Confirm(ProgramName,
                   aPath + " " + aConcern + ".\nReplace it with the " + Genes() + " of the list? (No: choose another file)",
                   TDefaultAnswer::No);
}
