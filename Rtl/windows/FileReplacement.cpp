#include "Rtl/FileReplacement.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "Rtl/Exceptions.h"
#include "Rtl/FileDescriptor.h"
#include "Rtl/FileReplacementParts.h"
#include "Rtl/Utf8Path.h"
#include "Rtl/windows/SystemError.h"

using namespace FileReplacementParts;

namespace {

std::string FolderOf(const std::string& aPath) {
    const size_t separator = aPath.find_last_of("/\\");
    return separator == std::string::npos ? std::string() : aPath.substr(0, separator + 1);
}

std::string BaseOf(const std::string& aPath) { return aPath.substr(FolderOf(aPath).size()); }

// What the system tells of an existing file: false when there is none.
struct TFound {
    DWORD Attributes = 0;
    BY_HANDLE_FILE_INFORMATION Information{};
    DWORD Type = FILE_TYPE_UNKNOWN;
};

bool Look(const std::string& aPath, TFound& aFound) {
    const std::filesystem::path path = PathFromUtf8(aPath);
    // Attributes only (no right to read or write is asked for), the link itself where it is one,
    // and a folder too (backup semantics).
    const HANDLE handle = ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return false;
        throw EInOutError(ErrnoOfSystemError(error));
    }
    const bool known = ::GetFileInformationByHandle(handle, &aFound.Information) != 0;
    const DWORD error = ::GetLastError();
    aFound.Type = ::GetFileType(handle);
    ::CloseHandle(handle);
    if (!known) throw EInOutError(ErrnoOfSystemError(error));
    aFound.Attributes = aFound.Information.dwFileAttributes;
    return true;
}

// aPath with its symbolic links followed as far as they lead; the file found there need not
// exist (false then).
bool FollowLinks(std::string& aPath, TFound& aFound) {
    for (int depth = 0; depth <= kMaxLinkDepth; ++depth) {
        if (!Look(aPath, aFound)) return false;
        std::error_code error;
        const std::filesystem::path path = PathFromUtf8(aPath);
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) return true;
        const std::filesystem::path link = std::filesystem::read_symlink(path, error);
        if (error) throw EInOutError(error.value());
        aPath = link.is_absolute() ? Utf8FromPath(link) : FolderOf(aPath) + Utf8FromPath(link);
    }
    throw EInOutError(ELOOP);
}

void Describe(TReplaceTarget& aTarget, const TFound& aFound) {
    const BY_HANDLE_FILE_INFORMATION& info = aFound.Information;
    aTarget.Writable = (aFound.Attributes & FILE_ATTRIBUTE_READONLY) == 0;
    aTarget.Links = info.nNumberOfLinks;
    aTarget.Device = info.dwVolumeSerialNumber;
    aTarget.Inode = (uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
    aTarget.Size = (uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    const uint64_t ticks = (uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) | info.ftLastWriteTime.dwLowDateTime;
    aTarget.ModifiedNs = static_cast<int64_t>(ticks) * 100;   // 100 ns steps
}

bool IsFolder(const TFound& aFound) { return (aFound.Attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
bool IsRegular(const TFound& aFound) {
    return !IsFolder(aFound) && (aFound.Attributes & FILE_ATTRIBUTE_DEVICE) == 0 && aFound.Type == FILE_TYPE_DISK;
}

// Whether aPath still names what was found there: the same file, or still nothing.
bool StillThere(const std::string& aPath, const TReplaceTarget& aFound) {
    TFound now;
    if (!Look(aPath, now)) return !aFound.Exists;
    if (!aFound.Exists) return false;
    TReplaceTarget described;
    Describe(described, now);
    return described.Device == aFound.Device && described.Inode == aFound.Inode;
}

bool ProcessIsGone(DWORD aProcess) {
    const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, aProcess);
    if (process == nullptr) return ::GetLastError() == ERROR_INVALID_PARAMETER;
    DWORD code = 0;
    const bool ended = ::GetExitCodeProcess(process, &code) != 0 && code != STILL_ACTIVE;
    ::CloseHandle(process);
    return ended;
}

}  // namespace

TReplaceTarget TFileReplacement::Inspect(const std::string& aPath) {
    if (aPath.empty()) throw EInOutError(ENOENT);
    TReplaceTarget target;
    target.Path = aPath;
    TFound found;
    target.Exists = FollowLinks(target.Path, found);
    if (target.Exists) Describe(target, found);
    return target;
}

TFileReplacement::TFileReplacement(const std::string& aPath, THardLinks aHardLinks, const TReplaceTarget* anExpected) {
    if (aPath.empty()) throw EInOutError(ENOENT);
    FTarget.Path = aPath;
    TFound found;
    FTarget.Exists = FollowLinks(FTarget.Path, found);
    FFolder = FolderOf(FTarget.Path);
    if (FTarget.Exists) {
        if (IsFolder(found)) throw EInOutError(EISDIR);
        if (!IsRegular(found)) throw EInOutError(EINVAL, "Not a regular file: only a regular file is replaced");
        Describe(FTarget, found);
    }
    RefuseUnreplaceable(aPath, FTarget, aHardLinks, anExpected);
    RemoveStaleTemporaries();
    CreateNamed();
}

TFileReplacement::~TFileReplacement() {
    if (FHandle >= 0) FileDescriptor::CloseQuietly(FHandle);
    if (!FCommitted && !FTemporary.empty()) ::DeleteFileW(PathFromUtf8(FTemporary).c_str());
}

// Windows has no unnamed files: the new file has its temporary name from the start. It is shared
// with no one while it is written.
void TFileReplacement::CreateNamed() {
    for (int attempt = 1;; ++attempt) {
        std::string name = TemporaryName();
        const HANDLE file = ::CreateFileW(PathFromUtf8(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            const int handle = ::_open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | _O_BINARY);
            if (handle < 0) {
                ::CloseHandle(file);
                ::DeleteFileW(PathFromUtf8(name).c_str());
                throw EInOutError(EMFILE);
            }
            FHandle = handle;
            FTemporary = std::move(name);
            return;
        }
        const DWORD error = ::GetLastError();
        if ((error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) && attempt < kAttempts) continue;
        const int code = ErrnoOfSystemError(error);
        if (code == EACCES || code == EROFS) {
            throw EInOutError(code, std::string(std::strerror(code)) + ": no new file can be made in the folder " +
                                        (FFolder.empty() ? std::string(".") : FFolder));
        }
        throw EInOutError(code);
    }
}

std::string TFileReplacement::TemporaryName() const {
    return FFolder + FileReplacementParts::TemporaryName(BaseOf(FTarget.Path), ::GetCurrentProcessId());
}

// A process killed between making the new file and renaming it leaves that name behind; the
// names of processes that no longer run are removed here. Only regular files of exactly the
// form TemporaryName gives, for this target, are touched.
void TFileReplacement::RemoveStaleTemporaries() const {
    const std::string prefix = TemporaryPrefix(BaseOf(FTarget.Path));
    std::error_code error;
    std::vector<std::filesystem::path> stale;
    const std::filesystem::path folder = PathFromUtf8(FFolder.empty() ? std::string(".") : FFolder);
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = Utf8FromPath(entry->path().filename());
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const DWORD process = ProcessOfTemporary<DWORD>(std::string_view(name).substr(prefix.size()));
        if (process > 0 && process != ::GetCurrentProcessId() && ProcessIsGone(process)) stale.push_back(entry->path());
    }
    for (const std::filesystem::path& path : stale) {
        std::error_code ignored;
        if (std::filesystem::symlink_status(path, ignored).type() == std::filesystem::file_type::regular)
            ::DeleteFileW(path.c_str());
    }
}

void TFileReplacement::Write(std::string_view aBytes) const {
    while (!aBytes.empty()) aBytes.remove_prefix(FileDescriptor::Write(FHandle, aBytes.data(), aBytes.size()));
}

// The new file is stored and closed, then takes the old one's place: ReplaceFileW gives it the
// old file's attributes, security and creation time (its identity on Windows); a new name is
// made by a rename. Both write through to the disk before they return.
void TFileReplacement::Commit() {
    if (FHandle < 0 || FCommitted) throw EInOutError(EBADF);
    const auto discard = [this] {
        ::DeleteFileW(PathFromUtf8(FTemporary).c_str());
        FTemporary.clear();
    };
    if (::FlushFileBuffers(reinterpret_cast<HANDLE>(::_get_osfhandle(FHandle))) == 0) ThrowLastSystemError();
    const int handle = FHandle;
    FHandle = -1;
    // Stored by the flush above: a late error of close changes nothing any more.
    FileDescriptor::CloseQuietly(handle);
    if (!StillThere(FTarget.Path, FTarget)) {
        discard();
        ThrowChanged(FTarget.Path);
    }
    const std::filesystem::path target = PathFromUtf8(FTarget.Path);
    const std::filesystem::path temporary = PathFromUtf8(FTemporary);
    // ReplaceFileW is to carry the attributes over; they are given beforehand as well, since not
    // every implementation of it does (Wine's does not).
    if (FTarget.Exists) {
        constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
        const DWORD old = ::GetFileAttributesW(target.c_str());
        if (old != INVALID_FILE_ATTRIBUTES && (old & kKept) != 0)
            (void)::SetFileAttributesW(temporary.c_str(), (old & kKept));
    }
    const bool moved = FTarget.Exists
                           ? ::ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                                            REPLACEFILE_WRITE_THROUGH | REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                                            nullptr) != 0
                           : ::MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
    if (!moved) {
        const DWORD error = ::GetLastError();
        discard();
        throw EInOutError(ErrnoOfSystemError(error));
    }
    FCommitted = true;
}
