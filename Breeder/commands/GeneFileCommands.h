#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Breeder/io/GeneFileSession.h"

class TBreederContext;
class TCommandHandlers;

// The commands on the gene file that keeps the gene list: Save, Save as and Open (each asking
// before unsaved changes are lost), and whether the list has changes the file lacks.
class TGeneFileCommands {
public:
    // The gene file starts as aFileName (not read until Open); what reading and writing find is
    // said in the status line.
    TGeneFileCommands(TBreederContext& aForm, const std::string& aFileName);

    void Bind(TCommandHandlers& aHandlers);
    TGeneFileSession& Session() { return *FSession; }
    const TGeneFileSession& Session() const { return *FSession; }

    // Makes aFileName the gene file and reads all of it into the (emptied) list when it exists;
    // the history starts empty.
    void Open(const std::string& aFileName);
    // The list differs from what the gene file was when it was last read or saved.
    bool Modified() const;
    // Writes the list to the gene file (TGeneFileSession::Save); false when nothing was written.
    bool Save();
    // Asks in the file dialog for another file and writes the list there; that file is the gene
    // file from then on. False when nothing was written (the dialog cancelled, or no file written).
    bool SaveAs();
    // With unsaved changes, Save / Discard / Cancel first; then the file dialog for the gene file
    // to open in place of this one (a file that is no gene file leaves both as they were).
    void OpenAnother();
    // Whether the list lets the window close: without unsaved changes it does; with them, Save /
    // Discard / Cancel is asked (a save that does not happen keeps the window open).
    bool MayClose();

private:
    TBreederContext& F;
    std::unique_ptr<TGeneFileSession> FSession;
    // The list's state (TBreedingHistory::ListState) when it matched the gene file.
    uint64_t FSavedListState = 0;
};
