/*
 * Compares each newly formatted session with the text last read or written, and touches the file
 * only when they differ.
 */
#include "Breeder/SessionKeeper.h"

#include <exception>

SessionFile::TReadResult TSessionKeeper::Open(bool aFresh) {
    if (aFresh) return {};
    SessionFile::TReadResult read = SessionFile::Read(FPath);
    FWritable = read.Writable;
    // Until the session changes, the file keeps what it holds.
    if (read.Session) FWritten = read.Text;
    return read;
}

std::string TSessionKeeper::Keep(const TBreederSession& aSession) {
    if (!FWritable) return {};
    std::string text = SessionFile::Format(aSession);
    if (text == FWritten) return {};
    try {
        SessionFile::WriteText(FPath, text);
    } catch (const std::exception& e) {
        return "The session could not be kept in " + FPath.string() + ": " + e.what();
    }
    // Reached only when the write did not throw: after a failure the old text stays, so the next
    // Keep tries again.
    FWritten = std::move(text);
    return {};
}
