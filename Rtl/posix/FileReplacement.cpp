#include "Rtl/FileReplacement.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "Rtl/Exceptions.h"
#include "Rtl/FileReplacementParts.h"

using namespace FileReplacementParts;

namespace {

constexpr mode_t kNewFileMode = 0666;   // narrowed by the process's umask, as for any new file

[[noreturn]] void ThrowErrno() { throw EInOutError(errno); }

std::string FolderOf(const std::string& aPath) {
    const size_t slash = aPath.rfind('/');
    return slash == std::string::npos ? std::string() : aPath.substr(0, slash + 1);
}

std::string BaseOf(const std::string& aPath) { return aPath.substr(FolderOf(aPath).size()); }

// The folder as a path that open() takes.
std::string OpenableFolder(const std::string& aFolder) { return aFolder.empty() ? "." : aFolder; }

// The folder as a message names it: the current folder by its whole path, not as ".".
std::string ShownFolder(const std::string& aFolder) {
    if (!aFolder.empty()) return aFolder;
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    return error ? std::string(".") : current.string();
}

std::string ReadLink(const std::string& aPath) {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = ::readlink(aPath.c_str(), buffer.data(), buffer.size());
        if (length < 0) ThrowErrno();
        if (static_cast<size_t>(length) < buffer.size()) return {buffer.data(), static_cast<size_t>(length)};
        buffer.resize(buffer.size() * 2);
    }
}

// Whether the system's protected links rule lets this user follow aLink, a link at aPath: in a
// folder that everyone may write to, or a sticky one, only the user's own links and the folder
// owner's are followed.
bool MayFollow(const std::string& aPath, const struct stat& aLink) {
    if (aLink.st_uid == ::geteuid()) return true;
    struct stat folder {};
    if (::stat(OpenableFolder(FolderOf(aPath)).c_str(), &folder) != 0) ThrowErrno();
    const bool shared = (folder.st_mode & (S_ISVTX | S_IWOTH)) != 0;
    return !shared || aLink.st_uid == folder.st_uid;
}

// aPath with its symbolic links followed as far as they lead; aInfo describes the file found
// there, and the result's file need not exist (false then).
bool FollowLinks(std::string& aPath, struct stat& aInfo) {
    for (int depth = 0; depth <= kMaxLinkDepth; ++depth) {
        if (::lstat(aPath.c_str(), &aInfo) != 0) {
            if (errno == ENOENT) return false;
            ThrowErrno();
        }
        if (!S_ISLNK(aInfo.st_mode)) return true;
        if (!MayFollow(aPath, aInfo)) {
            throw EInOutError(EACCES, aPath + " is a symbolic link of another user in a folder that others may write to: "
                                              "it is not followed, so that no one's file is written over through it");
        }
        const std::string link = ReadLink(aPath);
        aPath = !link.empty() && link.front() == '/' ? link : FolderOf(aPath) + link;
    }
    throw EInOutError(ELOOP);
}

// Fills in aTarget's identity from aInfo.
void Describe(TReplaceTarget& aTarget, const struct stat& aInfo) {
    aTarget.Device = static_cast<uint64_t>(aInfo.st_dev);
    aTarget.Inode = static_cast<uint64_t>(aInfo.st_ino);
    aTarget.Size = static_cast<uint64_t>(aInfo.st_size);
    aTarget.ModifiedNs = static_cast<int64_t>(aInfo.st_mtim.tv_sec) * 1000000000 + aInfo.st_mtim.tv_nsec;
}

// Whether aName in aFolder is still the file aOld describes (not followed, were it a link), or
// still free when there was none.
bool StillThere(int aFolder, const std::string& aName, bool anExisted, const struct stat& aOld) {
    struct stat now {};
    if (::fstatat(aFolder, aName.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) return !anExisted && errno == ENOENT;
    return anExisted && now.st_dev == aOld.st_dev && now.st_ino == aOld.st_ino && (now.st_mode & S_IFMT) == (aOld.st_mode & S_IFMT);
}

bool MayWrite(const std::string& aPath, const struct stat& aInfo) {
    if (::geteuid() == 0) return (aInfo.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    return ::faccessat(AT_FDCWD, aPath.c_str(), W_OK, AT_EACCESS) == 0;
}

bool ProcessIsGone(pid_t aProcess) { return ::kill(aProcess, 0) != 0 && errno == ESRCH; }

void SyncFolder(int aFolder) {
    const int folder = ::openat(aFolder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    // The rename is done; a folder that cannot be synced leaves it to the system's own writing.
    (void)::fsync(folder);
    ::close(folder);
}

}  // namespace

TReplaceTarget TFileReplacement::Inspect(const std::string& aPath) {
    if (aPath.empty()) throw EInOutError(ENOENT);
    TReplaceTarget target;
    target.Path = aPath;
    struct stat info {};
    target.Exists = FollowLinks(target.Path, info);
    if (target.Exists) {
        target.Writable = MayWrite(target.Path, info);
        target.Links = info.st_nlink;
        Describe(target, info);
    }
    return target;
}

TFileReplacement::TFileReplacement(const std::string& aPath, THardLinks aHardLinks, const TReplaceTarget* anExpected) {
    if (aPath.empty()) throw EInOutError(ENOENT);
    FTarget.Path = aPath;
    FTarget.Exists = FollowLinks(FTarget.Path, FOld);
    FFolder = FolderOf(FTarget.Path);
    if (FTarget.Exists) {
        if (S_ISDIR(FOld.st_mode)) throw EInOutError(EISDIR);
        if (!S_ISREG(FOld.st_mode)) throw EInOutError(EINVAL, "Not a regular file: only a regular file is replaced");
        FTarget.Writable = MayWrite(FTarget.Path, FOld);
        FTarget.Links = FOld.st_nlink;
        Describe(FTarget, FOld);
    }
    RefuseUnreplaceable(aPath, FTarget, aHardLinks, anExpected);
    FFolderHandle = ::open(OpenableFolder(FFolder).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (FFolderHandle < 0) ThrowErrno();
    try {
        // The folder is the one found: what its name holds now is what was looked at. The old file
        // is held open until the rename, so that no other file can take its number meanwhile.
        if (FTarget.Exists) {
            FOldHandle = ::openat(FFolderHandle, BaseOf(FTarget.Path).c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
            struct stat opened {};
            if (FOldHandle < 0 || ::fstat(FOldHandle, &opened) != 0 || opened.st_dev != FOld.st_dev || opened.st_ino != FOld.st_ino)
                ThrowChanged(aPath);
        }
        if (!StillThere(FFolderHandle, BaseOf(FTarget.Path), FTarget.Exists, FOld)) ThrowChanged(aPath);
        RemoveStaleTemporaries();
        CreateUnnamed();
        if (FHandle < 0) CreateNamed();
    } catch (...) {
        if (FOldHandle >= 0) ::close(FOldHandle);
        ::close(FFolderHandle);
        throw;
    }
}

TFileReplacement::~TFileReplacement() {
    if (FHandle >= 0) ::close(FHandle);
    if (!FCommitted && !FTemporary.empty()) ::unlinkat(FFolderHandle, FTemporary.c_str(), 0);
    if (FOldHandle >= 0) ::close(FOldHandle);
    ::close(FFolderHandle);
}

void TFileReplacement::CreateUnnamed() {
    const int handle = ::openat(FFolderHandle, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, kNewFileMode);
    if (handle >= 0) {
        FHandle = handle;
        return;
    }
    // A file system (or kernel) without unnamed files: CreateNamed takes over.
    if (errno == EOPNOTSUPP || errno == EISDIR) return;
    if (errno == EACCES || errno == EPERM || errno == EROFS) {
        const int error = errno;
        throw EInOutError(error, std::string(std::strerror(error)) + ": no new file can be made in the folder " +
                                     ShownFolder(FFolder));
    }
    ThrowErrno();
}

void TFileReplacement::CreateNamed() {
    for (int attempt = 1;; ++attempt) {
        std::string name = TemporaryName();
        const int handle = ::openat(FFolderHandle, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
        if (handle >= 0) {
            FHandle = handle;
            FTemporary = std::move(name);
            return;
        }
        if (errno != EEXIST || attempt == kAttempts) ThrowErrno();
    }
}

std::string TFileReplacement::TemporaryName() const {
    return FileReplacementParts::TemporaryName(BaseOf(FTarget.Path), static_cast<uint64_t>(::getpid()));
}

// A process killed between naming the new file and renaming it leaves that name behind; the
// names of processes that no longer run are removed here. Only regular files of exactly the
// form TemporaryName gives, for this target, are touched.
void TFileReplacement::RemoveStaleTemporaries() const {
    const std::string prefix = TemporaryPrefix(BaseOf(FTarget.Path));
    const int listing = ::openat(FFolderHandle, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return;
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(::fdopendir(listing), ::closedir);
    if (!folder) {
        ::close(listing);
        return;
    }
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(folder.get())) {
        const std::string_view name = entry->d_name;
        if (name.substr(0, prefix.size()) != prefix) continue;
        const pid_t process = ProcessOfTemporary<pid_t>(name.substr(prefix.size()));
        if (process > 0 && process != ::getpid() && ProcessIsGone(process)) stale.emplace_back(name);
    }
    for (const std::string& name : stale) {
        struct stat info {};
        const int folderHandle = ::dirfd(folder.get());
        if (::fstatat(folderHandle, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
            (void)::unlinkat(folderHandle, name.c_str(), 0);
    }
}

void TFileReplacement::Write(std::string_view aBytes) const {
    while (!aBytes.empty()) {
        const ssize_t written = ::write(FHandle, aBytes.data(), aBytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            throw EInOutError(errno);
        }
        aBytes.remove_prefix(static_cast<size_t>(written));
    }
}

void TFileReplacement::Commit() {
    if (FHandle < 0 || FCommitted) throw EInOutError(EBADF);
    if (::fsync(FHandle) != 0) ThrowErrno();
    if (FTarget.Exists) KeepIdentity();
    if (FTemporary.empty()) FTemporary = LinkUnnamed();
    const std::string name = BaseOf(FTarget.Path);
    // The rename itself follows no link: it replaces the name in the folder found. What that name
    // holds must still be what was found there.
    const bool unchanged = StillThere(FFolderHandle, name, FTarget.Exists, FOld);
    if (!unchanged || ::renameat(FFolderHandle, FTemporary.c_str(), FFolderHandle, name.c_str()) != 0) {
        const int error = errno;
        ::unlinkat(FFolderHandle, FTemporary.c_str(), 0);
        FTemporary.clear();
        if (!unchanged) ThrowChanged(FTarget.Path);
        throw EInOutError(error);
    }
    FCommitted = true;
    const int handle = FHandle;
    FHandle = -1;
    // Stored by the fsync above: a late error of close changes nothing any more.
    ::close(handle);
    SyncFolder(FFolderHandle);
}

// The owner first: changing it clears the set-user and set-group bits, which the mode then
// brings back. An owner or group the system does not let this user give is left as it is.
void TFileReplacement::KeepIdentity() const {
    if (FOld.st_uid != ::geteuid() || FOld.st_gid != ::getegid()) {
        if (::fchown(FHandle, FOld.st_uid, FOld.st_gid) != 0 && ::fchown(FHandle, static_cast<uid_t>(-1), FOld.st_gid) != 0) {}
    }
    if (::fchmod(FHandle, FOld.st_mode & 07777) != 0) ThrowErrno();
}

std::string TFileReplacement::LinkUnnamed() const {
    const std::string self = "/proc/self/fd/" + std::to_string(FHandle);
    for (int attempt = 1;; ++attempt) {
        std::string name = TemporaryName();
        if (::linkat(AT_FDCWD, self.c_str(), FFolderHandle, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return name;
        // Without /proc the descriptor itself names the file, where the system allows it.
        if (errno == ENOENT && ::linkat(FHandle, "", FFolderHandle, name.c_str(), AT_EMPTY_PATH) == 0) return name;
        if (errno != EEXIST || attempt == kAttempts) ThrowErrno();
    }
}
