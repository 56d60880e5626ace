/*
 * Decides at Open whether this window may write the session file, and at Keep writes the session
 * when its text differs from what the file is known to hold. The lock's outcome sets the role,
 * which in turn decides how a damaged file is read and whether writing is allowed at once.
 * FWritten spares needless writes, and FTakeOverWhen holds the condition on which a guest may
 * still become the owner. Open has to come before Keep, since the members start out as a writable
 * owner that holds no lock yet.
 */
#include "Breeder/io/SessionKeeper.h"

#include <exception>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "Rtl/Exceptions.h"
#include "Rtl/Utf8Path.h"

namespace {

std::string Joined(const std::string& aFirst, const std::string& aSecond) {
    return aFirst.empty() ? aSecond : aFirst + "; " + aSecond;
}

// aPath's text: empty for no file, nothing when it cannot be read.
std::optional<std::string> TextOf(const std::filesystem::path& aPath) {
    std::error_code error;
    if (!std::filesystem::exists(aPath, error)) {
        if (error) return std::nullopt;
        return std::string();
    }
    std::ifstream in(aPath, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return text;
}

}  // namespace

SessionFile::TReadResult TSessionKeeper::Open(bool aFresh) {
    std::string lockProblem;
    try {
        FRole = FLock.TryAcquire(LockPath()) ? TRole::Owner : TRole::Guest;
    } catch (const EInOutError& e) {
        FRole = TRole::Unguarded;
        lockProblem = e.what();
    }
    const bool guest = FRole == TRole::Guest;
    SessionFile::TReadResult read;
    if (!aFresh) read = SessionFile::Read(FPath, guest ? SessionFile::TDamagedFile::Leave : SessionFile::TDamagedFile::SetAside);
    if (guest) {
        FWritable = false;
        if (read.Session)
            FTakeOverWhen = read.Text;
        else if (!aFresh && read.Note.empty())
            FTakeOverWhen = std::string();
        read.Note = Joined(read.Note, std::string("Another Breeder window keeps the session: this one started ") +
                                          (read.Session ? "from it, but" : "afresh, and") + " its grid is not kept");
        return read;
    }
    FWritable = read.Writable;
    // Until the session changes, the file keeps what it holds.
    if (read.Session) FWritten = read.Text;
    if (aFresh) read.Note = "Started afresh: the previous session is replaced when this one is kept";
    if (FRole == TRole::Unguarded)
        read.Note = Joined(read.Note, "The session is not guarded against a second Breeder window (" + Utf8FromPath(LockPath()) + ": " +
                                          lockProblem + ")");
    return read;
}

bool TSessionKeeper::TakeOver() {
    if (!FTakeOverWhen) return false;
    try {
        // Failing here leaves FTakeOverWhen set, so the next Keep tries again.
        if (!FLock.TryAcquire(LockPath())) return false;
    } catch (const EInOutError&) {
        return false;
    }
    // Read only once the lock is held, so that no other keeper holding it can write between the
    // comparison and the takeover. A file that cannot be read gives nullopt, which never equals
    // the text waited for, so now has a value below.
    const std::optional<std::string> now = TextOf(FPath);
    if (now != FTakeOverWhen) {
        // The owner kept changes of its own: they stay, and this window stays a guest.
        FLock.Release();
        // Makes the refusal final: later calls return at the first test without trying the lock.
        FTakeOverWhen.reset();
        return false;
    }
    FRole = TRole::Owner;
    FWritable = true;
    FWritten = *now;
    FTakeOverWhen.reset();
    return true;
}

std::string TSessionKeeper::Keep(const TBreederSession& aSession) {
    if (FRole == TRole::Guest && !TakeOver()) return {};
    if (!FWritable) return {};
    std::string text = SessionFile::Format(aSession);
    if (text == FWritten) return {};
    try {
        SessionFile::WriteText(FPath, text);
    } catch (const std::exception& e) {
        return "The session could not be kept in " + Utf8FromPath(FPath) + ": " + e.what();
    }
    // Set only after the write succeeded, so a failed one is tried again at the next Keep.
    FWritten = std::move(text);
    return {};
}

bool TSessionKeeper::ChangedSinceStart(const TBreederSession& aSession) const {
    return !FStart || !(aSession.Grid == FStart->Grid && aSession.Locked == FStart->Locked && aSession.Lineage == FStart->Lineage);
}
