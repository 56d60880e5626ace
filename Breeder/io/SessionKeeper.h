#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "Breeder/io/SessionFile.h"
#include "Rtl/FileLock.h"

// Keeps the program's session in one file: reads it once at the start and writes it whenever
// it is asked to and the session differs from what the file holds. A file found damaged is set
// aside by the reading; one that could not be read nor set aside is never written over.
//
// One keeper at a time writes the file: the owner, which holds the lock beside it (LockPath)
// for as long as it lives. A keeper opened while another holds the lock is a guest: it reads
// the session but writes nothing, so that neither window's session is written over by the
// other. A guest becomes the owner at a later Keep when the lock is free by then and the file
// still holds what the guest started from (the owner closed without changing it), so nothing
// the owner kept is lost. Where no lock can be made (a read-only folder, say) the keeper is
// unguarded: it reads and writes the file as if it held the lock, and Open says so.
class TSessionKeeper {
public:
    enum class TRole { Owner, Guest, Unguarded };

    explicit TSessionKeeper(std::filesystem::path aPath) : FPath(std::move(aPath)) {}

    // Takes the lock and reads the file (SessionFile::Read; a guest leaves a damaged file as it
    // is). With aFresh the file is not read: the session starts afresh and, unless this keeper
    // is a guest, replaces the file at the next Keep. The note also tells the user what a
    // fresh start, being a guest or being unguarded means.
    SessionFile::TReadResult Open(bool aFresh);
    // The session as the window shows it once opened: a guest's changes count from it.
    void SetStart(const TBreederSession& aSession) { FStart = aSession; }
    // Writes aSession unless the file holds it already; what went wrong, empty when the session
    // is kept (or may not be written, which Open has said). A guest first tries to become the
    // owner, and writes nothing while it stays a guest.
    std::string Keep(const TBreederSession& aSession);
    // Whether aSession's grid, locks or lineage differ from the start's: what a guest loses.
    bool ChangedSinceStart(const TBreederSession& aSession) const;

    const std::filesystem::path& Path() const { return FPath; }
    // The lock's file: the session file's name with ".lock" added.
    std::filesystem::path LockPath() const { return std::filesystem::path(FPath) += ".lock"; }
    TRole Role() const { return FRole; }
    bool Writable() const { return FWritable; }

private:
    // A guest takes the lock when it is free and the file holds what the guest started from.
    bool TakeOver();

    std::filesystem::path FPath;
    TFileLock FLock;
    TRole FRole = TRole::Owner;
    bool FWritable = true;
    // The text the file holds, as this keeper last read or wrote it.
    std::string FWritten;
    // A guest's: what the file must hold for the guest to take over (empty: no file); none when
    // it may not (it started afresh, or from a file it could not use).
    std::optional<std::string> FTakeOverWhen;
    std::optional<TBreederSession> FStart;
};
