#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Rtl/FileReplacement.h"
#include "Rtl/Progress.h"
#include "Ui/FileQuestion.h"

class TGeneBox;
struct TGeneFileReading;

// The breeding program's gene file: which file the gene list belongs to, whether that file may
// be written over without asking, and opening and saving it with the questions and messages a
// person needs on the way (through the host's dialogs). A file is the program's own once it
// was read whole as a gene file, did not exist yet, or was saved; any other file (not a gene
// file, damaged, unreadable, not read to its end) is replaced only after an explicit Yes. Saves
// go through the gene file's safe replacement: a read-only file is refused with a message, a
// file with other names (hard links) is replaced only after a Yes, and whenever a save does not
// happen, another file can be chosen instead (in the file dialog), and a file chosen there that
// is not a gene file is replaced only after a Yes too. Reading and saving show their progress when they
// take longer than a moment, and can be cancelled there: the file is then as it was.
//
// What the gene file was when it was read or last written (its place with links followed, its
// identity, size and time) is kept. A save onto it that finds it changed since (another program
// saved it, say) asks first: reload and merge (the default: what the file holds now is kept and
// the list's genes added), save anyway, or save elsewhere. A save that finds the name leading to
// another file than before (a link put in its place) makes the checks of a file chosen anew on
// the file it leads to now, and the save is made only to the file so checked.

class TGeneFileSession {
public:
    // Tells what the session did, for the status line.
    using TReport = std::function<void(const std::string& aText)>;

    // The gene file is aFileName until Open or a save elsewhere names another.
    TGeneFileSession(TGeneBox& aBox, std::string aFileName, TReport aReport);

    // Makes aFileName the gene file and reads all of it into the emptied box (every block, and
    // gene lines beyond a block's count). What it finds is reported; genes read before a fault
    // stay in the box. Called before anything is shown about the file, OnFileChanged has told
    // the new name.
    void Open(const std::string& aFileName);
    // Ctrl+O: reads aFileName while the gene file and the list stay as they are; only once it was
    // read as a gene file (whole, or up to a fault in a gene line) does it become the gene file
    // and its genes the list, as Open makes it. A file that is not a gene file, cannot be read or
    // whose reading is cancelled leaves both as they were, which is said. True when aFileName is
    // the gene file now (its genes the list's).
    bool OpenAnother(const std::string& aFileName);
    // Writes the box to the gene file (or, when that cannot or should not be, to another file
    // the user chooses, which becomes the gene file). False when nothing was written.
    bool Save();
    // Writes the box to aPath, chosen in the file dialog (which asked before a file there is
    // replaced), with Save's questions and refusals; once written, aPath is the gene file. False
    // when nothing was written.
    bool SaveAs(const std::string& aPath);

    // The kinds of file the gene file's questions offer.
    static const std::vector<TFileFilter> Filters;

    const std::string& FileName() const { return FFileName; }
    // Reading or saving is under way (its progress window lets the windows paint meanwhile).
    bool Busy() const { return FBusy; }
    // Why the file may not be written over without asking ("is not a gene file", ...); empty
    // when it is the program's own.
    const std::string& Concern() const { return FConcern; }

    // The gene file's name changed.
    std::function<void()> OnFileChanged;
    // The list was made anew from a file (a merge before a save): what was done to the list
    // before no longer applies to it.
    std::function<void()> OnListReplaced;

private:
    enum class TAttempt { Saved, TryAnother, Stop };
    class TGenesRead;

    // Reads aFileName into aGenes with progress; what the file was before reading goes to aSeen.
    TGeneFileReading ReadInto(TGenesRead& aGenes, const std::string& aFileName, std::optional<TReplaceTarget>& aSeen);
    // Makes aFileName the gene file and aGenes the list, as read (Open's reports).
    void Accept(const std::string& aFileName, TGenesRead& aGenes, const TGeneFileReading& aReading);
    // aPath's file as it is now, for what a later save compares with; nothing when it cannot be
    // looked at.
    static std::optional<TReplaceTarget> LookAt(const std::string& aPath);
    // Before a save onto the gene file: whether aTarget is still the file read or last written,
    // and what to do otherwise. Saved... never; Stop and TryAnother end the attempt.
    // aConcern is what the save still asks about; aMerged tells a merge made. Throws ECancelled.
    std::optional<TAttempt> CheckUnchanged(const std::string& aPath, const TReplaceTarget& aTarget, std::string& aConcern,
                                           std::string& aMerged);
    // Reads aPath and makes the list its genes followed by the list's own that it lacks (one
    // whose name it holds for another gene under a free name, name-2, ...), told in aMerged.
    // Nothing to end the attempt when merged, or when the file is no gene file to merge with
    // (aConcern says why then). Throws ECancelled.
    std::optional<TAttempt> MergeWith(const std::string& aPath, std::string& aMerged, std::string& aConcern);

    // Saves to aPath, then to files chosen in the file dialog while a save does not happen.
    bool SaveFrom(std::string aPath);
    TAttempt SaveTo(const std::string& aPath);
    // Why aPath, an existing file that is not the gene file, should not be written over without
    // asking ("is not a gene file (...)"); empty for a gene file. Throws ECancelled.
    std::string ConcernOf(const std::string& aPath);
    // Whether to write over aPath, which exists: asked when aConcern says why not.
    bool MayReplace(const std::string& aPath, const std::string& aConcern);
    void SetFileName(const std::string& aFileName);
    // Runs aWork with the progress of a window described by aText (Host().BeginProgress), which
    // goes before aWork's result or exception reaches the caller; the session is busy meanwhile.
    template <class TWork>
    auto WithProgress(const std::string& aText, TWork aWork);
    std::string Genes() const;

    TGeneBox& FBox;
    TReport FReport;
    bool FBusy = false;
    std::string FFileName;
    std::string FConcern;
    // The gene file as it was read or last written; nothing when that is not known.
    std::optional<TReplaceTarget> FSeen;
};
