#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace FileDescriptor {
enum class TOpen;   // Rtl/FileDescriptor.h
}

// A buffered text file on a file descriptor: open for reading, for writing from scratch or for
// appending; read lines, write text, close. Every operation checks the file's state first and
// every failure throws EInOutError with the operating system's error code (errno); an operation
// that the file's state does not allow (reading a file open for writing, anything on a closed
// file) fails with EBADF. An empty file name fails with ENOENT before anything is touched.
// File names are UTF-8; files are read and written as bytes on every system (no conversion of
// line ends, and no end at a byte 26 but the one this layer makes).
//
// Reading: a line ends at LF, at CR LF or at the end of the file; a byte 26 (Ctrl-Z) is the end
// of the file. Reading past the end yields empty lines and is no error.
class TTextFile {
public:
    TTextFile();
    // Closes a file that is still open, writing out what is buffered as far as it goes and
    // dropping errors: this only happens when an exception is already leaving the operation that
    // used the file, so the file keeps what was written before that failure.
    ~TTextFile();
    TTextFile(const TTextFile&) = delete;
    TTextFile& operator=(const TTextFile&) = delete;

    // Opens an existing file for reading.
    void OpenRead(const std::string& aFileName);
    // Opens an existing regular file for reading, as a file from outside the program is read:
    // without waiting (a FIFO without a writer would hold the open for ever), refusing anything
    // else with its kind named (EISDIR for a folder, EINVAL for a FIFO, a device, a socket), and
    // reading no more than the size the file has when opened, so that no line grows beyond it
    // however the file grows meanwhile. Returns that size.
    uint64_t OpenReadRegular(const std::string& aFileName);
    // Creates the file, or empties an existing one, for writing.
    void Rewrite(const std::string& aFileName);
    // Creates a file that must not exist yet (EEXIST otherwise), for writing.
    void CreateNew(const std::string& aFileName);
    // Opens the file for writing at its end, creating it when it does not exist. A byte 26 within
    // the last 128 bytes of an existing file is an end-of-file mark: the file is cut at the first
    // such byte before anything is written.
    void Append(const std::string& aFileName);
    // Writes to a file that is already open for writing through aHandle: to a copy of the
    // descriptor, so that closing this file leaves aHandle open and the caller's.
    void AttachForWriting(int aHandle);

    bool IsOpen() const { return FMode != TMode::Closed; }

    // True when no character is left to read (a file open for reading only).
    bool Eof();
    // Replaces aLine with the next line, without its line end.
    void ReadLine(std::string& aLine);
    // The bytes of the file that the lines read so far took, line ends included (reading only).
    uint64_t BytesRead() const { return FBufferStart + FPosition; }
    // Reading stopped at a byte 26; the file may go on after it.
    bool StoppedAtEndMark() const { return FAtMark; }
    // The file's size as the system reports it (0 for a pipe or a device).
    uint64_t Size() const;

    void Write(std::string_view aText);
    // aText, then the line end CR LF.
    void WriteLine(std::string_view aText = {});
    // Hands buffered output to the operating system.
    void Flush();
    // Flush, then waits until the operating system has stored the file's data.
    void Sync();
    // Writes what is buffered and closes; the file is closed afterwards even when this throws.
    void Close();

private:
    enum class TMode { Closed, Reading, Writing };

    void Open(const std::string& aFileName, FileDescriptor::TOpen aHow, TMode aMode);
    void Start(int aHandle, TMode aMode);
    void CutAtEndMark();
    void RequireMode(TMode aMode) const;
    bool FillBuffer();
    void WriteRaw(const char* aData, size_t aLength);
    void CloseQuietly() noexcept;

    int FHandle = -1;
    TMode FMode = TMode::Closed;
    std::unique_ptr<char[]> FBuffer;   // allocated on the first open, left uninitialised
    size_t FPosition = 0;   // reading: next unread byte; writing: bytes buffered
    size_t FEnd = 0;        // reading: end of the valid bytes in the buffer
    bool FAtEnd = false;    // reading: the end of the file (or a byte 26) has been reached
    bool FAtMark = false;   // reading: a byte 26 ended it
    uint64_t FBufferStart = 0;   // reading: the file offset of the buffer's first byte
    uint64_t FLimit = 0;         // reading: the bytes of the file that are read at most
};
