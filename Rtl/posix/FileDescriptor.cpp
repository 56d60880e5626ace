/*
 * Wraps the POSIX descriptor calls so that a failure becomes an EInOutError carrying errno,
 * CloseQuietly excepted. Opening, reading and writing start again when a signal interrupts them
 * (EINTR). Read, ReadAt and Write may move fewer bytes than asked and return how many, so a caller
 * has to go on with the rest. Handles are plain numbers that the caller owns and closes.
 */
#include "Rtl/FileDescriptor.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include "Rtl/Exceptions.h"

namespace {

constexpr mode_t kNewFileMode = 0666;   // narrowed by the process's umask, as for any new file

[[noreturn]] void ThrowErrno() { throw EInOutError(errno); }

int FlagsOf(FileDescriptor::TOpen aHow) {
    using FileDescriptor::TOpen;
    switch (aHow) {
        case TOpen::Read: return O_RDONLY;
        // O_NONBLOCK lets the open of a FIFO return at once, and O_NOCTTY keeps a terminal from
        // becoming the process's controlling one.
        case TOpen::ReadWithoutWaiting: return O_RDONLY | O_NONBLOCK | O_NOCTTY;
        case TOpen::Rewrite: return O_WRONLY | O_CREAT | O_TRUNC;
        case TOpen::CreateNew: return O_WRONLY | O_CREAT | O_EXCL;
        // Without O_TRUNC an existing file keeps its contents.
        case TOpen::ReadWrite: return O_RDWR | O_CREAT;
    }
    return O_RDONLY;
}

FileDescriptor::TKind KindOf(mode_t aMode) {
    using FileDescriptor::TKind;
    if (S_ISREG(aMode)) return TKind::Regular;
    if (S_ISDIR(aMode)) return TKind::Folder;
    if (S_ISFIFO(aMode)) return TKind::Fifo;
    if (S_ISCHR(aMode)) return TKind::CharacterDevice;
    if (S_ISBLK(aMode)) return TKind::BlockDevice;
    if (S_ISSOCK(aMode)) return TKind::Socket;
    return TKind::Other;
}

}  // namespace

namespace FileDescriptor {

int Open(const std::string& aFileName, TOpen aHow) {
    int handle;
    do {
        // O_CLOEXEC keeps the descriptor out of programs started by exec; the mode counts only
        // when the file is created.
        handle = ::open(aFileName.c_str(), FlagsOf(aHow) | O_CLOEXEC, kNewFileMode);
    } while (handle < 0 && errno == EINTR);
    if (handle < 0) ThrowErrno();
    return handle;
}

TInfo Inspect(int aHandle) {
    struct stat info {};
    if (::fstat(aHandle, &info) != 0) ThrowErrno();
    return {KindOf(info.st_mode), static_cast<uint64_t>(info.st_size)};
}

size_t Read(int aHandle, char* aData, size_t aLength) {
    ssize_t got;
    do {
        got = ::read(aHandle, aData, aLength);
    } while (got < 0 && errno == EINTR);
    if (got < 0) ThrowErrno();
    // For a non-zero aLength, 0 means the end of the file.
    return static_cast<size_t>(got);
}

// pread leaves the descriptor's own position alone, so sequential reads are not disturbed.
size_t ReadAt(int aHandle, char* aData, size_t aLength, uint64_t anOffset) {
    ssize_t got;
    do {
        got = ::pread(aHandle, aData, aLength, static_cast<off_t>(anOffset));
    } while (got < 0 && errno == EINTR);
    if (got < 0) ThrowErrno();
    return static_cast<size_t>(got);
}

size_t Write(int aHandle, const char* aData, size_t aLength) {
    for (;;) {
        const ssize_t written = ::write(aHandle, aData, aLength);
        if (written >= 0) return static_cast<size_t>(written);
        if (errno != EINTR) ThrowErrno();
    }
}

void Truncate(int aHandle, uint64_t aSize) {
    if (::ftruncate(aHandle, static_cast<off_t>(aSize)) != 0) ThrowErrno();
}

void Seek(int aHandle, uint64_t anOffset) {
    if (::lseek(aHandle, static_cast<off_t>(anOffset), SEEK_SET) < 0) ThrowErrno();
}

void Sync(int aHandle) {
    if (::fsync(aHandle) != 0) ThrowErrno();
}

int Duplicate(int aHandle) {
    // A plain dup would lose close-on-exec. The copy shares its file position with aHandle.
    const int handle = ::fcntl(aHandle, F_DUPFD_CLOEXEC, 0);
    if (handle < 0) ThrowErrno();
    return handle;
}

void Close(int aHandle) {
    // On Linux the descriptor is already released after EINTR: closing again could hit one that
    // another thread has just opened.
    if (::close(aHandle) != 0 && errno != EINTR) ThrowErrno();
}

void CloseQuietly(int aHandle) noexcept { ::close(aHandle); }

}  // namespace FileDescriptor
