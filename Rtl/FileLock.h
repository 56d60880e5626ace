#pragma once

#include <filesystem>

// A claim that one holder at a time has on a file, such as a program's on what it keeps between
// runs, for as long as it runs. The lock is the system's own (flock on the file; LockFileEx on
// Windows), so it goes with its process however that ends, a crash or a kill included: a lock
// file left behind by a process that no longer runs is no obstacle, the next one takes it.
// Holders in one process exclude each other as holders in two processes do. The file itself
// stays empty; it is removed when the lock is let go.
class TFileLock {
public:
    TFileLock() = default;
    TFileLock(const TFileLock&) = delete;
    TFileLock& operator=(const TFileLock&) = delete;
    ~TFileLock() { Release(); }

    // Takes the lock on aPath without waiting, making the file and its folders where missing:
    // true when this object holds it now, false when another holder has it. A lock this object
    // holds on another file is let go first. Throws EInOutError when the file cannot be made or
    // the file system locks nothing (a read-only folder, say), and when aPath is a symbolic link
    // (ELOOP: never followed, so no file is made or locked elsewhere) or no regular file (EINVAL);
    // nothing is held then.
    bool TryAcquire(const std::filesystem::path& aPath);
    // Removes the file and lets the lock go; nothing when none is held.
    void Release();
    bool Held() const { return FHandle >= 0; }

private:
    int FHandle = -1;
    std::filesystem::path FPath;
};
