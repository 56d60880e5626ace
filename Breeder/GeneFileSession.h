#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Rtl/Progress.h"
#include "Ui/FileQuestion.h"

class TGeneBox;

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

private:
    enum class TAttempt { Saved, TryAnother, Stop };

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
};
