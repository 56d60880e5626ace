#include "Rtl/FileLock.h"

#include <cerrno>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "Rtl/Exceptions.h"
#include "Rtl/Utf8Path.h"
#include "Rtl/windows/SystemError.h"

namespace {

// A holder that lets go marks its file for deletion; until its handle is closed the name cannot
// be opened. So many tries, a millisecond apart, are made before that counts as a failure.
constexpr int kPendingDeleteTries = 1000;

bool SameFile(HANDLE aHandle, const BY_HANDLE_FILE_INFORMATION& anOther) {
    BY_HANDLE_FILE_INFORMATION info{};
    return ::GetFileInformationByHandle(aHandle, &info) != 0 && info.dwVolumeSerialNumber == anOther.dwVolumeSerialNumber &&
           info.nFileIndexHigh == anOther.nFileIndexHigh && info.nFileIndexLow == anOther.nFileIndexLow;
}

// Whether the open file aHandle is the one aPath names now (the name itself, no link followed).
bool StillNamed(HANDLE aHandle, const std::filesystem::path& aPath) {
    BY_HANDLE_FILE_INFORMATION opened{};
    if (::GetFileInformationByHandle(aHandle, &opened) == 0) return false;
    const HANDLE named = ::CreateFileW(aPath.c_str(), FILE_READ_ATTRIBUTES,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                       FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (named == INVALID_HANDLE_VALUE) return false;
    const bool same = SameFile(named, opened);
    ::CloseHandle(named);
    return same;
}

HANDLE SystemHandle(int aHandle) { return reinterpret_cast<HANDLE>(::_get_osfhandle(aHandle)); }

}  // namespace

bool TFileLock::TryAcquire(const std::filesystem::path& aPath) {
    if (Held() && aPath == FPath) return true;
    Release();
    std::error_code error;
    std::filesystem::create_directories(aPath.parent_path(), error);
    if (error) throw EInOutError(error.value());
    const std::string name = Utf8FromPath(aPath);
    // A holder that lets go removes the file: one opened just before that is locked in vain,
    // since nobody else finds it under its name. Then the file made since is tried.
    for (int pending = 0;;) {
        // A link in the lock's place is not followed (opened as the link itself, then refused).
        const HANDLE file = ::CreateFileW(aPath.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                          FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            const DWORD code = ::GetLastError();
            std::error_code ignored;
            if (std::filesystem::is_directory(std::filesystem::symlink_status(aPath, ignored)))
                throw EInOutError(EINVAL, "The lock file " + name + " is not a regular file");
            if (code == ERROR_ACCESS_DENIED && ++pending < kPendingDeleteTries) {
                ::Sleep(1);
                continue;
            }
            throw EInOutError(ErrnoOfSystemError(code));
        }
        BY_HANDLE_FILE_INFORMATION info{};
        if (::GetFileInformationByHandle(file, &info) == 0) {
            const DWORD code = ::GetLastError();
            ::CloseHandle(file);
            throw EInOutError(ErrnoOfSystemError(code));
        }
        if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
            ::CloseHandle(file);
            throw EInOutError(ELOOP, "The lock file " + name + " is a symbolic link: a lock is only taken on a file of its own");
        }
        if (::GetFileType(file) != FILE_TYPE_DISK || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            ::CloseHandle(file);
            throw EInOutError(EINVAL, "The lock file " + name + " is not a regular file");
        }
        OVERLAPPED range{};
        if (::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &range) == 0) {
            const DWORD code = ::GetLastError();
            ::CloseHandle(file);
            if (code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING) return false;
            throw EInOutError(ErrnoOfSystemError(code));
        }
        if (StillNamed(file, aPath)) {
            const int handle = ::_open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDWR | _O_BINARY);
            if (handle < 0) {
                ::CloseHandle(file);
                throw EInOutError(EMFILE);
            }
            FHandle = handle;
            FPath = aPath;
            return true;
        }
        ::CloseHandle(file);
    }
}

void TFileLock::Release() {
    if (!Held()) return;
    const HANDLE file = SystemHandle(FHandle);
    // Only the file this lock is on: one put in its place meanwhile may be another holder's. It
    // goes when its last handle is closed, the lock with it.
    if (StillNamed(file, FPath)) {
        FILE_DISPOSITION_INFO disposition{};
        disposition.DeleteFile = TRUE;
        (void)::SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof(disposition));
    }
    OVERLAPPED range{};
    (void)::UnlockFileEx(file, 0, 1, 0, &range);
    ::_close(FHandle);
    FHandle = -1;
    FPath.clear();
}
