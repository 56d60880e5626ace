#pragma once

#include <filesystem>
#include <string>

#include "Breeder/SessionFile.h"

// Keeps the program's session in one file: reads it once at the start and writes it whenever
// it is asked to and the session differs from what the file holds. A file found damaged is set
// aside by the reading; one that could not be read nor set aside is never written over.
class TSessionKeeper {
public:
    explicit TSessionKeeper(std::filesystem::path aPath) : FPath(std::move(aPath)) {}

    // Reads the file (SessionFile::Read). With aFresh the file is not read: the session starts
    // afresh and replaces it at the next Keep.
    SessionFile::TReadResult Open(bool aFresh);
    // Writes aSession unless the file holds it already; what went wrong, empty when the session
    // is kept (or may not be written, which Open has said).
    std::string Keep(const TBreederSession& aSession);

    const std::filesystem::path& Path() const { return FPath; }
    bool Writable() const { return FWritable; }

private:
    std::filesystem::path FPath;
    bool FWritable = true;
    // The text the file holds, as this keeper last read or wrote it.
    std::string FWritten;
};
