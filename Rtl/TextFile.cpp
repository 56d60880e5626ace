#include "Rtl/TextFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Rtl/Exceptions.h"

namespace {

constexpr size_t kBufferSize = size_t{1} << 17;
constexpr char kEndOfFileMark = 26;
constexpr off_t kEndMarkWindow = 128;
constexpr mode_t kNewFileMode = 0666;   // narrowed by the process's umask, as for any new file

[[noreturn]] void ThrowErrno() { throw EInOutError(errno); }

// What a file that is not a regular one is, for a message.
std::string KindOf(mode_t aMode) {
    if (S_ISFIFO(aMode)) return "a FIFO (named pipe)";
    if (S_ISCHR(aMode)) return "a character device";
    if (S_ISBLK(aMode)) return "a block device";
    if (S_ISSOCK(aMode)) return "a socket";
    return "no regular file";
}

}  // namespace

TTextFile::TTextFile() = default;

TTextFile::~TTextFile() { CloseQuietly(); }

void TTextFile::OpenRead(const std::string& aFileName) {
    Open(aFileName, O_RDONLY, TMode::Reading);
}

void TTextFile::OpenReadRegular(const std::string& aFileName) {
    Open(aFileName, O_RDONLY | O_NONBLOCK | O_NOCTTY, TMode::Reading);
    struct stat info {};
    if (::fstat(FHandle, &info) != 0) {
        const int error = errno;
        CloseQuietly();
        throw EInOutError(error);
    }
    if (!S_ISREG(info.st_mode)) {
        CloseQuietly();
        if (S_ISDIR(info.st_mode)) throw EInOutError(EISDIR, aFileName + " is a folder, not a file");
        throw EInOutError(EINVAL, aFileName + " is " + KindOf(info.st_mode) + ", not a regular file: only a regular file is read");
    }
    FLimit = static_cast<uint64_t>(info.st_size);
}

void TTextFile::Rewrite(const std::string& aFileName) {
    Open(aFileName, O_WRONLY | O_CREAT | O_TRUNC, TMode::Writing);
}

void TTextFile::CreateNew(const std::string& aFileName) {
    Open(aFileName, O_WRONLY | O_CREAT | O_EXCL, TMode::Writing);
}

void TTextFile::Append(const std::string& aFileName) {
    Open(aFileName, O_RDWR | O_CREAT, TMode::Writing);
    try {
        CutAtEndMark();
    } catch (...) {
        CloseQuietly();
        throw;
    }
}

void TTextFile::Open(const std::string& aFileName, int aFlags, TMode aMode) {
    if (IsOpen()) Close();
    if (aFileName.empty()) throw EInOutError(ENOENT);
    int handle;
    do {
        handle = ::open(aFileName.c_str(), aFlags | O_CLOEXEC, kNewFileMode);
    } while (handle < 0 && errno == EINTR);
    if (handle < 0) ThrowErrno();
    Start(handle, aMode);
}

void TTextFile::AttachForWriting(int aHandle) {
    if (IsOpen()) Close();
    const int handle = ::fcntl(aHandle, F_DUPFD_CLOEXEC, 0);
    if (handle < 0) ThrowErrno();
    Start(handle, TMode::Writing);
}

void TTextFile::Start(int aHandle, TMode aMode) {
    FHandle = aHandle;
    FMode = aMode;
    if (!FBuffer) FBuffer = std::make_unique_for_overwrite<char[]>(kBufferSize);
    FPosition = 0;
    FEnd = 0;
    FAtEnd = false;
    FAtMark = false;
    FBufferStart = 0;
    FLimit = std::numeric_limits<uint64_t>::max();
}

uint64_t TTextFile::Size() const {
    if (!IsOpen()) throw EInOutError(EBADF);
    struct stat info {};
    if (::fstat(FHandle, &info) != 0) ThrowErrno();
    return S_ISREG(info.st_mode) ? static_cast<uint64_t>(info.st_size) : 0;
}

// Only a regular file has a last 128 bytes to look at; other files are written as they are.
void TTextFile::CutAtEndMark() {
    struct stat info{};
    if (::fstat(FHandle, &info) != 0) ThrowErrno();
    if (!S_ISREG(info.st_mode)) return;
    const off_t tailStart = std::max<off_t>(0, info.st_size - kEndMarkWindow);
    char tail[kEndMarkWindow];
    const ssize_t got = ::pread(FHandle, tail, static_cast<size_t>(info.st_size - tailStart), tailStart);
    if (got < 0) ThrowErrno();
    const void* mark = std::memchr(tail, kEndOfFileMark, static_cast<size_t>(got));
    off_t end = info.st_size;
    if (mark != nullptr) {
        end = tailStart + (static_cast<const char*>(mark) - tail);
        if (::ftruncate(FHandle, end) != 0) ThrowErrno();
    }
    if (::lseek(FHandle, end, SEEK_SET) < 0) ThrowErrno();
}

void TTextFile::RequireMode(TMode aMode) const {
    if (FMode != aMode) throw EInOutError(EBADF);
}

// Loads the next chunk; false at the end of the file. A byte 26 ends the file: nothing after it
// is ever read.
bool TTextFile::FillBuffer() {
    if (FAtEnd) return false;
    const uint64_t left = FLimit - (FBufferStart + FEnd);
    const size_t wanted = left < kBufferSize ? static_cast<size_t>(left) : kBufferSize;
    ssize_t got = 0;
    if (wanted > 0) {
        do {
            got = ::read(FHandle, FBuffer.get(), wanted);
        } while (got < 0 && errno == EINTR);
    }
    if (got < 0) ThrowErrno();
    FBufferStart += FEnd;
    FPosition = 0;
    FEnd = static_cast<size_t>(got);
    if (const void* mark = std::memchr(FBuffer.get(), kEndOfFileMark, FEnd)) {
        FEnd = static_cast<size_t>(static_cast<const char*>(mark) - FBuffer.get());
        FAtEnd = true;
        FAtMark = true;
    }
    if (got == 0) FAtEnd = true;
    return FEnd > 0;
}

bool TTextFile::Eof() {
    RequireMode(TMode::Reading);
    return FPosition == FEnd && !FillBuffer();
}

void TTextFile::ReadLine(std::string& aLine) {
    RequireMode(TMode::Reading);
    aLine.clear();
    for (;;) {
        if (FPosition == FEnd && !FillBuffer()) return;
        const char* start = FBuffer.get() + FPosition;
        const size_t available = FEnd - FPosition;
        const auto* lineFeed = static_cast<const char*>(std::memchr(start, '\n', available));
        if (lineFeed == nullptr) {
            aLine.append(start, available);
            FPosition = FEnd;
            continue;
        }
        aLine.append(start, static_cast<size_t>(lineFeed - start));
        FPosition += static_cast<size_t>(lineFeed - start) + 1;
        if (!aLine.empty() && aLine.back() == '\r') aLine.pop_back();
        return;
    }
}

void TTextFile::Write(std::string_view aText) {
    RequireMode(TMode::Writing);
    // An empty view may have a null data(), and memcpy from a null pointer is undefined even
    // for zero bytes.
    if (aText.empty()) return;
    if (aText.size() <= kBufferSize - FPosition) {
        std::memcpy(FBuffer.get() + FPosition, aText.data(), aText.size());
        FPosition += aText.size();
        return;
    }
    Flush();
    if (aText.size() >= kBufferSize) {
        WriteRaw(aText.data(), aText.size());
    } else {
        std::memcpy(FBuffer.get(), aText.data(), aText.size());
        FPosition = aText.size();
    }
}

void TTextFile::WriteLine(std::string_view aText) {
    Write(aText);
    Write("\r\n");
}

void TTextFile::Flush() {
    RequireMode(TMode::Writing);
    const size_t pending = FPosition;
    FPosition = 0;   // what fails to be written is not tried again
    WriteRaw(FBuffer.get(), pending);
}

void TTextFile::WriteRaw(const char* aData, size_t aLength) {
    while (aLength > 0) {
        const ssize_t written = ::write(FHandle, aData, aLength);
        if (written < 0) {
            if (errno == EINTR) continue;
            ThrowErrno();
        }
        aData += written;
        aLength -= static_cast<size_t>(written);
    }
}

void TTextFile::Sync() {
    Flush();
    if (::fsync(FHandle) != 0) ThrowErrno();
}

void TTextFile::Close() {
    if (!IsOpen()) throw EInOutError(EBADF);
    if (FMode == TMode::Writing) {
        try {
            Flush();
        } catch (...) {
            CloseQuietly();
            throw;
        }
    }
    const int handle = FHandle;
    FHandle = -1;
    FMode = TMode::Closed;
    // The descriptor is released even when close reports an error, so it is never retried.
    if (::close(handle) != 0 && errno != EINTR) ThrowErrno();
}

void TTextFile::CloseQuietly() noexcept {
    if (!IsOpen()) return;
    if (FMode == TMode::Writing) {
        try {
            Flush();
        } catch (...) {
            // The failure that brought us here is the one to report.
        }
    }
    ::close(FHandle);
    FHandle = -1;
    FMode = TMode::Closed;
}
