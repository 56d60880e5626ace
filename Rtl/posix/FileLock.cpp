#include "Rtl/FileLock.h"

#include <cerrno>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Rtl/Exceptions.h"

namespace {

// Whether the open file aHandle is the one aPath names now.
bool StillNamed(int aHandle, const std::filesystem::path& aPath) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(aHandle, &opened) == 0 && ::lstat(aPath.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

bool IsRegularFile(int aHandle) {
    struct stat info {};
    return ::fstat(aHandle, &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

bool TFileLock::TryAcquire(const std::filesystem::path& aPath) {
    if (Held() && aPath == FPath) return true;
    Release();
    std::error_code error;
    std::filesystem::create_directories(aPath.parent_path(), error);
    if (error) throw EInOutError(error.value());
    // A holder that lets go removes the file: one opened just before that is locked in vain,
    // since nobody else finds it under its name. Then the file made since is tried.
    for (;;) {
        // A link in the lock's place is not followed: it would make or lock a file elsewhere.
        const int handle = ::open(aPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
        if (handle < 0) {
            const int code = errno;
            if (code == ELOOP) {
                throw EInOutError(code, "The lock file " + aPath.string() +
                                            " is a symbolic link: a lock is only taken on a file of its own");
            }
            throw EInOutError(code);
        }
        if (!IsRegularFile(handle)) {
            ::close(handle);
            throw EInOutError(EINVAL, "The lock file " + aPath.string() + " is not a regular file");
        }
        if (::flock(handle, LOCK_EX | LOCK_NB) != 0) {
            const int code = errno;
            ::close(handle);
            if (code == EINTR) continue;
            if (code == EWOULDBLOCK) return false;
            throw EInOutError(code);
        }
        if (StillNamed(handle, aPath)) {
            FHandle = handle;
            FPath = aPath;
            return true;
        }
        ::close(handle);
    }
}

void TFileLock::Release() {
    if (!Held()) return;
    // Only the file this lock is on: one put in its place meanwhile may be another holder's.
    if (StillNamed(FHandle, FPath)) ::unlink(FPath.c_str());
    ::close(FHandle);
    FHandle = -1;
    FPath.clear();
}
