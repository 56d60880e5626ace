#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <sys/stat.h>

// What replacing a file would meet, for asking the user before it is done.
struct TReplaceTarget {
    // The file that would be replaced: a symbolic link (or a chain of them) followed to the file
    // it leads to, which need not exist yet.
    std::string Path;
    bool Exists = false;
    // The user may write the file (a missing file: true). The superuser, whom the system lets
    // write anything, counts as not permitted where no one has write permission.
    bool Writable = true;
    // The file's names (hard links): with more than one, the others keep the old contents.
    uint64_t Links = 0;
    // Which file it is and how it was (an existing file only): its device and number, size and
    // time of the last change, for telling whether it changed since it was looked at.
    uint64_t Device = 0;
    uint64_t Inode = 0;
    uint64_t Size = 0;
    int64_t ModifiedNs = 0;

    // The same file at the same place: the same path (links followed), and, for an existing
    // file, the same device and number. Size and time may differ.
    bool SameFile(const TReplaceTarget& anOther) const;
    // The same file, unchanged as far as the system tells: also the same size and time.
    bool Unchanged(const TReplaceTarget& anOther) const { return SameFile(anOther) && Size == anOther.Size && ModifiedNs == anOther.ModifiedNs; }
};

// Replaces a file's contents in one step and keeps what makes it that file. The new contents are
// written into a file of their own in the same folder, without a name while they are written
// (with a hidden temporary name where the file system has no unnamed files), and take the old
// file's place by a rename only once they are complete and stored: a failure, a cancel or a kill
// on the way leaves the old file as it was and, once the next replacement beside it has run, no
// temporary file. The new file gets the old one's permission bits, and its owner and group
// where the system permits; a symbolic link stays a link and the file it leads to is replaced.
// On Windows the new file is made under its temporary name from the start and takes the old
// one's place by ReplaceFileW (a new name by MoveFileExW), written through to the disk, with the
// old file's attributes; a read-only file is refused there too. Paths are UTF-8.
//
// Links are followed once, when the replacement is made, and as the system's protected links
// rule has it: a link in a folder that everyone may write to (or a sticky one) is followed only
// when it is the user's own or the folder owner's, so that nobody can plant a link there to have
// another user's file written over. The folder found is kept open, and the new file is made and
// renamed within it; just before the rename, the name there must still be the file that was
// found (or still be free): a file or a link put in its place meanwhile is not written over.
//
// Usage: make it, write the new contents to Handle(), then Commit(). Destroyed without Commit,
// it discards what was written.
class TFileReplacement {
public:
    enum class THardLinks { Refuse, Break };

    // Follows symbolic links and looks at the file. Throws EInOutError (ELOOP for a loop of links,
    // ENOENT for an empty path, EACCES for a link that the protected links rule does not follow,
    // ...) when the path cannot be followed.
    static TReplaceTarget Inspect(const std::string& aPath);

    // Prepares the replacement of aPath, or its creation when it does not exist. Throws
    // EInOutError, its code: ENOENT for an empty path or a missing folder, EISDIR for a folder,
    // EINVAL for something other than a regular file, EACCES for a file that is not Writable
    // (also for the superuser) or a folder where no file can be made, EMLINK for a file with other
    // names unless aHardLinks is Break, ESTALE when anExpected is given and the path no longer
    // leads to that file (SameFile). Temporary files left beside the target by processes that no
    // longer run are removed first.
    explicit TFileReplacement(const std::string& aPath, THardLinks aHardLinks = THardLinks::Refuse,
                              const TReplaceTarget* anExpected = nullptr);
    TFileReplacement(const TFileReplacement&) = delete;
    TFileReplacement& operator=(const TFileReplacement&) = delete;
    ~TFileReplacement();

    // The new file, open for writing; it stays this object's.
    int Handle() const { return FHandle; }
    // Writes all of aBytes to the new file (short writes and interrupted calls continued).
    // Throws EInOutError.
    void Write(std::string_view aBytes) const;
    // The file being replaced (links followed).
    const std::string& Target() const { return FTarget.Path; }

    // Stores the new contents, gives them the old file's identity and puts them in its place.
    // Throws EInOutError (ESTALE when another file or a link took the target's name since the
    // replacement was made); the old file is then as it was.
    void Commit();

private:
    void CreateUnnamed();
    void CreateNamed();
    void KeepIdentity() const;
    // Gives the unnamed file a temporary name; returns it.
    std::string LinkUnnamed() const;
    std::string TemporaryName() const;
    void RemoveStaleTemporaries() const;

    TReplaceTarget FTarget;
    struct stat FOld {};
    std::string FFolder;      // the target's folder, "" for the current one, else ending in '/'
    int FFolderHandle = -1;   // the target's folder, found once
    int FOldHandle = -1;      // the file replaced, held until it is
    std::string FTemporary;   // the new file's name while it has one
    int FHandle = -1;
    bool FCommitted = false;
};
