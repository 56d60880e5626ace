/*
 * Reads and writes text files through one buffer over a system descriptor. Opening goes through
 * Start, which resets the position, limit and end state that reading and writing share; the mode
 * then decides which calls are allowed. When reading, the buffer is refilled as lines are taken
 * from it; when writing, it collects text until it is full, flushed or closed. Close reports a
 * failed last write, while the destructor drops it, so a writer that must know calls Close itself.
 */
#include "Rtl/TextFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <string>

#include "Rtl/Exceptions.h"
#include "Rtl/FileDescriptor.h"

namespace {

constexpr size_t kBufferSize = size_t{1} << 17;
constexpr char kEndOfFileMark = 26;
constexpr uint64_t kEndMarkWindow = 128;

using FileDescriptor::TKind;
using FileDescriptor::TOpen;

// What a file that is not a regular one is, for a message.
std::string KindOf(TKind aKind) {
    switch (aKind) {
        case TKind::Fifo: return "a FIFO (named pipe)";
        case TKind::CharacterDevice: return "a character device";
        case TKind::BlockDevice: return "a block device";
        case TKind::Socket: return "a socket";
        default: return "no regular file";
    }
}

[[noreturn]] void ThrowFolder(const std::string& aFileName) {
    throw EInOutError(EISDIR, aFileName + " is a folder, not a file");
}

}  // namespace

TTextFile::TTextFile() = default;

TTextFile::~TTextFile() { CloseQuietly(); }

void TTextFile::OpenRead(const std::string& aFileName) {
    Open(aFileName, TOpen::Read, TMode::Reading);
}

uint64_t TTextFile::OpenReadRegular(const std::string& aFileName) {
    try {
        // Opening without waiting lets a FIFO with no writer get as far as the kind check below,
        // which then refuses it, instead of blocking here.
        Open(aFileName, TOpen::ReadWithoutWaiting, TMode::Reading);
    } catch (const EInOutError& e) {
        // Where the system opens no folder as a file.
        if (e.ErrorCode() == EISDIR) ThrowFolder(aFileName);
        throw;
    }
    FileDescriptor::TInfo info;
    try {
        info = FileDescriptor::Inspect(FHandle);
    } catch (...) {
        // The file is open already, so it is closed before the error goes on and the object is
        // left closed.
        CloseQuietly();
        throw;
    }
    if (info.Kind != TKind::Regular) {
        CloseQuietly();
        if (info.Kind == TKind::Folder) ThrowFolder(aFileName);
        throw EInOutError(EINVAL, aFileName + " is " + KindOf(info.Kind) + ", not a regular file: only a regular file is read");
    }
    // Reading stops at the size found now, even if the file grows meanwhile. This has to follow
    // Open, since Start sets the limit to the maximum.
    FLimit = info.Size;
    return FLimit;
}

void TTextFile::Rewrite(const std::string& aFileName) {
    Open(aFileName, TOpen::Rewrite, TMode::Writing);
}

void TTextFile::CreateNew(const std::string& aFileName) {
    Open(aFileName, TOpen::CreateNew, TMode::Writing);
}

void TTextFile::Append(const std::string& aFileName) {
    // Opened for reading too, because the file's tail is searched before anything is written.
    Open(aFileName, TOpen::ReadWrite, TMode::Writing);
    try {
        CutAtEndMark();
    } catch (...) {
        CloseQuietly();
        throw;
    }
}

void TTextFile::Open(const std::string& aFileName, FileDescriptor::TOpen aHow, TMode aMode) {
    // If the old file's last flush fails, this throws before the new file is opened, and the old
    // one is closed nevertheless.
    if (IsOpen()) Close();
    if (aFileName.empty()) throw EInOutError(ENOENT);
    Start(FileDescriptor::Open(aFileName, aHow), aMode);
}

void TTextFile::AttachForWriting(int aHandle) {
    if (IsOpen()) Close();
    // Closing this object closes only the duplicate; the caller's own descriptor stays open and
    // stays the caller's to close.
    Start(FileDescriptor::Duplicate(aHandle), TMode::Writing);
}

void TTextFile::Start(int aHandle, TMode aMode) {
    FHandle = aHandle;
    FMode = aMode;
    // The buffer is kept for later files. It starts uninitialized, which is fine as only bytes put
    // there by a read or a write are used.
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
    // While writing, text still in the buffer is not counted until it is flushed.
    const FileDescriptor::TInfo info = FileDescriptor::Inspect(FHandle);
    return info.Kind == TKind::Regular ? info.Size : 0;
}

// Only a regular file has a last 128 bytes to look at; other files are written as they are.
void TTextFile::CutAtEndMark() {
    const FileDescriptor::TInfo info = FileDescriptor::Inspect(FHandle);
    if (info.Kind != TKind::Regular) return;
    // A file of 1000 bytes is searched from offset 872; a mark at index 100 of the tail cuts it to
    // 972 bytes. A file of 128 bytes or fewer is searched whole.
    const uint64_t tailStart = info.Size > kEndMarkWindow ? info.Size - kEndMarkWindow : 0;
    char tail[kEndMarkWindow];
    const size_t got = FileDescriptor::ReadAt(FHandle, tail, static_cast<size_t>(info.Size - tailStart), tailStart);
    const void* mark = std::memchr(tail, kEndOfFileMark, got);
    uint64_t end = info.Size;
    if (mark != nullptr) {
        end = tailStart + static_cast<uint64_t>(static_cast<const char*>(mark) - tail);
        FileDescriptor::Truncate(FHandle, end);
    }
    // ReadAt leaves the position alone, so it is moved to the end explicitly; otherwise new text
    // would overwrite the start of the file.
    FileDescriptor::Seek(FHandle, end);
}

void TTextFile::RequireMode(TMode aMode) const {
    if (FMode != aMode) throw EInOutError(EBADF);
}

// Loads the next chunk; false at the end of the file. A byte 26 ends the file: nothing after it
// is ever read.
bool TTextFile::FillBuffer() {
    if (FAtEnd) return false;
    // FBufferStart is the file offset of the buffer's first byte, so the sum is where the next
    // read begins. It cannot pass FLimit, as no read asks for more than is left.
    const uint64_t left = FLimit - (FBufferStart + FEnd);
    const size_t wanted = left < kBufferSize ? static_cast<size_t>(left) : kBufferSize;
    const size_t got = wanted > 0 ? FileDescriptor::Read(FHandle, FBuffer.get(), wanted) : 0;
    FBufferStart += FEnd;
    FPosition = 0;
    FEnd = static_cast<size_t>(got);
    // Cutting FEnd at the mark hides the bytes behind it, and FAtEnd stops further reads. A mark
    // as the chunk's first byte leaves nothing, so the result is false at once.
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
    // May read the next chunk, as the end is known only once a read brings nothing.
    return FPosition == FEnd && !FillBuffer();
}

void TTextFile::ReadLine(std::string& aLine) {
    RequireMode(TMode::Reading);
    aLine.clear();
    for (;;) {
        // At the end, what was gathered so far is the last line. An empty result may also be a
        // blank line, so callers ask Eof first.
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
        // Tested on the gathered line, not the buffer, so a CR ending one chunk is removed even
        // when its LF opens the next. A last line without LF keeps its CR.
        if (!aLine.empty() && aLine.back() == '\r') aLine.pop_back();
        return;
    }
}

void TTextFile::Write(std::string_view aText) {
    RequireMode(TMode::Writing);
    // An empty view may have a null data(), and memcpy from a null pointer is undefined even
    // for zero bytes.
    if (aText.empty()) return;
    // In writing mode FPosition counts the pending bytes. Text that fits exactly is still
    // buffered, and the full buffer goes out with the next write.
    if (aText.size() <= kBufferSize - FPosition) {
        std::memcpy(FBuffer.get() + FPosition, aText.data(), aText.size());
        FPosition += aText.size();
        return;
    }
    Flush();
    // Text as large as the buffer is written directly; the flush above has already sent the
    // earlier text, so the order holds.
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
    // One call may take only part of the data, so the rest is offered again until none is left.
    while (aLength > 0) {
        const size_t written = FileDescriptor::Write(FHandle, aData, aLength);
        aData += written;
        aLength -= written;
    }
}

void TTextFile::Sync() {
    // Buffered text must reach the system first, or the sync would not cover it.
    Flush();
    FileDescriptor::Sync(FHandle);
}

void TTextFile::Close() {
    if (!IsOpen()) throw EInOutError(EBADF);
    if (FMode == TMode::Writing) {
        try {
            Flush();
        } catch (...) {
            // Flush has already emptied the buffer count, so the second flush in CloseQuietly
            // writes nothing and only the descriptor is released.
            CloseQuietly();
            throw;
        }
    }
    // The object is marked closed first, so if closing throws, the destructor does not close the
    // same descriptor again.
    const int handle = FHandle;
    FHandle = -1;
    FMode = TMode::Closed;
    // The descriptor is released even when close reports an error, so it is never retried.
    FileDescriptor::Close(handle);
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
    FileDescriptor::CloseQuietly(FHandle);
    FHandle = -1;
    FMode = TMode::Closed;
}
