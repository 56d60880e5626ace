/*
 * Shared checks and names for replacing a file: whether a target is still the file seen earlier,
 * what a temporary file beside it is called, and which targets are refused. Refusal builds on the
 * identity check, and each refusal is thrown as an EInOutError with its own errno code. Nothing
 * here touches the file system; the target must have been described beforehand.
 */
#include "Rtl/FileReplacement.h"

#include <atomic>
#include <cerrno>

#include "Rtl/Exceptions.h"
#include "Rtl/FileReplacementParts.h"

// Two missing targets with one path are the same; a file that appeared or vanished in between is
// not.
bool TReplaceTarget::SameFile(const TReplaceTarget& anOther) const {
    if (Path != anOther.Path || Exists != anOther.Exists) return false;
    return !Exists || (Device == anOther.Device && Inode == anOther.Inode);
}

namespace FileReplacementParts {

std::string TemporaryPrefix(const std::string& aBaseName) {
    return "." + aBaseName.substr(0, kMaxBaseLength) + std::string(kTemporaryMark);
}

std::string TemporaryName(const std::string& aBaseName, uint64_t aProcess) {
    // Atomic, so threads of one process never draw the same number: "a.txt" in process 42 gives
    // ".a.txt.tmp-42-0", then ".a.txt.tmp-42-1".
    static std::atomic<unsigned> counter{0};
    return TemporaryPrefix(aBaseName) + std::to_string(aProcess) + "-" + std::to_string(counter.fetch_add(1));
}

void ThrowChanged(const std::string& aPath) {
    throw EInOutError(ESTALE, aPath + " changed while it was about to be replaced (another file or a link took its "
                                      "name): it is not written over");
}

void RefuseUnreplaceable(const std::string& aPath, const TReplaceTarget& aTarget, TFileReplacement::THardLinks aHardLinks,
                         const TReplaceTarget* anExpected) {
    if (aTarget.Exists) {
        if (!aTarget.Writable) throw EInOutError(EACCES, "Permission denied: the file is read-only");
        if (aTarget.Links > 1 && aHardLinks == TFileReplacement::THardLinks::Refuse) {
            throw EInOutError(EMLINK, "The file has " + std::to_string(aTarget.Links) +
                                          " names (hard links): a new file in its place would leave the "
                                          "other names with the old contents");
        }
    }
    if (anExpected != nullptr && !aTarget.SameFile(*anExpected)) {
        throw EInOutError(ESTALE, aPath + " no longer leads to the file that was looked at before saving (" +
                                      anExpected->Path + "): it is not written over");
    }
}

}  // namespace FileReplacementParts
