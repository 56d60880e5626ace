#include "Rtl/FileDescriptor.h"

#include <cerrno>
#include <algorithm>
#include <climits>
#include <filesystem>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include "Rtl/Exceptions.h"
#include "Rtl/Utf8Path.h"

namespace {

[[noreturn]] void ThrowErrno() { throw EInOutError(errno); }

// Binary mode always: the C runtime's text mode would write CR CR LF for our CR LF and end a
// reading at a byte 26 before the reader sees it. Not inherited by programs started.
int FlagsOf(FileDescriptor::TOpen aHow) {
    using FileDescriptor::TOpen;
    int flags = _O_BINARY | _O_NOINHERIT;
    switch (aHow) {
        case TOpen::Read:
        case TOpen::ReadWithoutWaiting: return flags | _O_RDONLY;   // no FIFOs in Windows's folders
        case TOpen::Rewrite: return flags | _O_WRONLY | _O_CREAT | _O_TRUNC;
        case TOpen::CreateNew: return flags | _O_WRONLY | _O_CREAT | _O_EXCL;
        case TOpen::ReadWrite: return flags | _O_RDWR | _O_CREAT;
    }
    return flags | _O_RDONLY;
}

// Reads and writes are made of pieces an int can count.
constexpr size_t kMostAtOnce = size_t{1} << 30;

}  // namespace

namespace FileDescriptor {

int Open(const std::string& aFileName, TOpen aHow) {
    const std::filesystem::path path = PathFromUtf8(aFileName);
    const int handle = ::_wopen(path.c_str(), FlagsOf(aHow), _S_IREAD | _S_IWRITE);
    if (handle >= 0) return handle;
    const int error = errno;
    // Windows opens no folder as a file and says only "access denied".
    std::error_code ignored;
    if (error == EACCES && std::filesystem::is_directory(path, ignored)) throw EInOutError(EISDIR);
    throw EInOutError(error);
}

TInfo Inspect(int aHandle) {
    struct _stat64 info {};
    if (::_fstat64(aHandle, &info) != 0) ThrowErrno();
    TKind kind = TKind::Other;
    if ((info.st_mode & _S_IFMT) == _S_IFREG) {
        kind = TKind::Regular;
    } else if ((info.st_mode & _S_IFMT) == _S_IFDIR) {
        kind = TKind::Folder;
    } else if ((info.st_mode & _S_IFMT) == _S_IFCHR) {
        kind = TKind::CharacterDevice;   // a console or NUL
    } else if ((info.st_mode & _S_IFMT) == _S_IFIFO) {
        kind = TKind::Fifo;
    }
    return {kind, static_cast<uint64_t>(info.st_size)};
}

size_t Read(int aHandle, char* aData, size_t aLength) {
    const int got = ::_read(aHandle, aData, static_cast<unsigned>(std::min(aLength, kMostAtOnce)));
    if (got < 0) ThrowErrno();
    return static_cast<size_t>(got);
}

size_t ReadAt(int aHandle, char* aData, size_t aLength, uint64_t anOffset) {
    const __int64 position = ::_telli64(aHandle);
    if (position < 0) ThrowErrno();
    if (::_lseeki64(aHandle, static_cast<__int64>(anOffset), SEEK_SET) < 0) ThrowErrno();
    const size_t got = Read(aHandle, aData, aLength);
    if (::_lseeki64(aHandle, position, SEEK_SET) < 0) ThrowErrno();
    return got;
}

size_t Write(int aHandle, const char* aData, size_t aLength) {
    const int written = ::_write(aHandle, aData, static_cast<unsigned>(std::min(aLength, kMostAtOnce)));
    if (written < 0) ThrowErrno();
    // A disk that is full takes nothing and says nothing.
    if (written == 0 && aLength > 0) throw EInOutError(ENOSPC);
    return static_cast<size_t>(written);
}

void Truncate(int aHandle, uint64_t aSize) {
    const errno_t error = ::_chsize_s(aHandle, static_cast<__int64>(aSize));
    if (error != 0) throw EInOutError(error);
}

void Seek(int aHandle, uint64_t anOffset) {
    if (::_lseeki64(aHandle, static_cast<__int64>(anOffset), SEEK_SET) < 0) ThrowErrno();
}

void Sync(int aHandle) {
    if (::_commit(aHandle) != 0) ThrowErrno();
}

int Duplicate(int aHandle) {
    const int handle = ::_dup(aHandle);
    if (handle < 0) ThrowErrno();
    return handle;
}

void Close(int aHandle) {
    if (::_close(aHandle) != 0) ThrowErrno();
}

void CloseQuietly(int aHandle) noexcept { ::_close(aHandle); }

}  // namespace FileDescriptor
