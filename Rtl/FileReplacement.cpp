#include "Rtl/FileReplacement.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "Rtl/Exceptions.h"

namespace {

// As many links as the system follows in one path.
constexpr int kMaxLinkDepth = 40;
// The base name in a temporary name is shortened so that the temporary name stays within the
// file system's name limit wherever the target's own name does.
constexpr size_t kMaxBaseLength = 200;
constexpr int kAttempts = 100;
constexpr mode_t kNewFileMode = 0666;   // narrowed by the process's umask, as for any new file
constexpr std::string_view kTemporaryMark = ".tmp-";

[[noreturn]] void ThrowErrno() { throw EInOutError(errno); }

std::string FolderOf(const std::string& aPath) {
    const size_t slash = aPath.rfind('/');
    return slash == std::string::npos ? std::string() : aPath.substr(0, slash + 1);
}

std::string BaseOf(const std::string& aPath) { return aPath.substr(FolderOf(aPath).size()); }

// The folder as a path that open() takes.
std::string OpenableFolder(const std::string& aFolder) { return aFolder.empty() ? "." : aFolder; }

std::string ReadLink(const std::string& aPath) {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = ::readlink(aPath.c_str(), buffer.data(), buffer.size());
        if (length < 0) ThrowErrno();
        if (static_cast<size_t>(length) < buffer.size()) return {buffer.data(), static_cast<size_t>(length)};
        buffer.resize(buffer.size() * 2);
    }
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
        const std::string link = ReadLink(aPath);
        aPath = !link.empty() && link.front() == '/' ? link : FolderOf(aPath) + link;
    }
    throw EInOutError(ELOOP);
}

bool MayWrite(const std::string& aPath, const struct stat& aInfo) {
    if (::geteuid() == 0) return (aInfo.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    return ::faccessat(AT_FDCWD, aPath.c_str(), W_OK, AT_EACCESS) == 0;
}

// The process id in a temporary name's tail "<pid>-<counter>"; 0 when the tail is not of that form.
pid_t ProcessOfTemporary(std::string_view aTail) {
    const size_t dash = aTail.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == aTail.size()) return 0;
    for (const char c : aTail.substr(dash + 1))
        if (c < '0' || c > '9') return 0;
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(aTail.data(), aTail.data() + dash, pid);
    return error == std::errc() && end == aTail.data() + dash ? pid : 0;
}

bool ProcessIsGone(pid_t aProcess) { return ::kill(aProcess, 0) != 0 && errno == ESRCH; }

void SyncFolder(const std::string& aFolder) {
    const int folder = ::open(OpenableFolder(aFolder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
    }
    return target;
}

TFileReplacement::TFileReplacement(const std::string& aPath, THardLinks aHardLinks) {
    if (aPath.empty()) throw EInOutError(ENOENT);
    FTarget.Path = aPath;
    FTarget.Exists = FollowLinks(FTarget.Path, FOld);
    FFolder = FolderOf(FTarget.Path);
    if (FTarget.Exists) {
        if (S_ISDIR(FOld.st_mode)) throw EInOutError(EISDIR);
        if (!S_ISREG(FOld.st_mode)) throw EInOutError(EINVAL, "Not a regular file: only a regular file is replaced");
        FTarget.Writable = MayWrite(FTarget.Path, FOld);
        FTarget.Links = FOld.st_nlink;
        if (!FTarget.Writable) throw EInOutError(EACCES, "Permission denied: the file is read-only");
        if (FTarget.Links > 1 && aHardLinks == THardLinks::Refuse) {
            throw EInOutError(EMLINK, "The file has " + std::to_string(FTarget.Links) +
                                          " names (hard links): a new file in its place would leave the "
                                          "other names with the old contents");
        }
    }
    RemoveStaleTemporaries();
    CreateUnnamed();
    if (FHandle < 0) CreateNamed();
}

TFileReplacement::~TFileReplacement() {
    if (FHandle >= 0) ::close(FHandle);
    if (!FCommitted && !FTemporary.empty()) ::unlink(FTemporary.c_str());
}

void TFileReplacement::CreateUnnamed() {
    const int handle = ::open(OpenableFolder(FFolder).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kNewFileMode);
    if (handle >= 0) {
        FHandle = handle;
        return;
    }
    // A file system (or kernel) without unnamed files: CreateNamed takes over.
    if (errno == EOPNOTSUPP || errno == EISDIR) return;
    if (errno == EACCES || errno == EPERM || errno == EROFS) {
        const int error = errno;
        throw EInOutError(error, std::string(std::strerror(error)) + ": no new file can be made in the folder " +
                                     OpenableFolder(FFolder));
    }
    ThrowErrno();
}

void TFileReplacement::CreateNamed() {
    for (int attempt = 1;; ++attempt) {
        std::string name = TemporaryName();
        const int handle = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
        if (handle >= 0) {
            FHandle = handle;
            FTemporary = std::move(name);
            return;
        }
        if (errno != EEXIST || attempt == kAttempts) ThrowErrno();
    }
}

std::string TFileReplacement::TemporaryName() const {
    static std::atomic<unsigned> counter{0};
    return FFolder + "." + BaseOf(FTarget.Path).substr(0, kMaxBaseLength) + std::string(kTemporaryMark) +
           std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
}

// A process killed between naming the new file and renaming it leaves that name behind; the
// names of processes that no longer run are removed here. Only regular files of exactly the
// form TemporaryName gives, for this target, are touched.
void TFileReplacement::RemoveStaleTemporaries() const {
    const std::string prefix = "." + BaseOf(FTarget.Path).substr(0, kMaxBaseLength) + std::string(kTemporaryMark);
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(OpenableFolder(FFolder).c_str()), ::closedir);
    if (!folder) return;
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(folder.get())) {
        const std::string_view name = entry->d_name;
        if (name.substr(0, prefix.size()) != prefix) continue;
        const pid_t process = ProcessOfTemporary(name.substr(prefix.size()));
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
    const bool unnamed = FTemporary.empty();
    if (unnamed) FTemporary = LinkUnnamed();
    if (std::rename(FTemporary.c_str(), FTarget.Path.c_str()) != 0) {
        const int error = errno;
        ::unlink(FTemporary.c_str());
        FTemporary.clear();
        throw EInOutError(error);
    }
    FCommitted = true;
    const int handle = FHandle;
    FHandle = -1;
    // Stored by the fsync above: a late error of close changes nothing any more.
    ::close(handle);
    SyncFolder(FFolder);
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
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return name;
        // Without /proc the descriptor itself names the file, where the system allows it.
        if (errno == ENOENT && ::linkat(FHandle, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return name;
        if (errno != EEXIST || attempt == kAttempts) ThrowErrno();
    }
}
