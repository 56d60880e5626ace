#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The system's side of a file open by descriptor (the C runtime's on Windows), for the text file
// layer and the file replacement. Files are always opened in binary mode: no byte is converted
// or eaten on the way (no CR LF for LF, no end at a byte 26). File names are UTF-8. Every call
// that fails throws EInOutError with an errno code, interrupted calls are continued.
namespace FileDescriptor {

enum class TOpen {
    Read,                 // an existing file
    ReadWithoutWaiting,   // an existing file, without waiting for a writer (a FIFO) or a terminal
    Rewrite,              // for writing, made or emptied
    CreateNew,            // for writing, a file that must not exist yet (EEXIST)
    ReadWrite,            // for reading and writing, made when missing
};
// EISDIR for a folder (where the system opens none).
int Open(const std::string& aFileName, TOpen aHow);

enum class TKind { Regular, Folder, Fifo, CharacterDevice, BlockDevice, Socket, Other };
struct TInfo {
    TKind Kind = TKind::Other;
    uint64_t Size = 0;
};
TInfo Inspect(int aHandle);

// Up to aLength bytes at the current position; 0 at the end.
size_t Read(int aHandle, char* aData, size_t aLength);
// Up to aLength bytes at anOffset, the current position left as it was.
size_t ReadAt(int aHandle, char* aData, size_t aLength, uint64_t anOffset);
// Some of aLength bytes (at least one).
size_t Write(int aHandle, const char* aData, size_t aLength);
void Truncate(int aHandle, uint64_t aSize);
void Seek(int aHandle, uint64_t anOffset);
// Waits until the system has stored the file's data.
void Sync(int aHandle);
// A second descriptor of the same open file, not passed on to programs started.
int Duplicate(int aHandle);
// The descriptor is released even when this throws (never retried).
void Close(int aHandle);
void CloseQuietly(int aHandle) noexcept;

}  // namespace FileDescriptor
