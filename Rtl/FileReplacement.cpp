#include "Rtl/FileReplacement.h"

#include <atomic>
#include <cerrno>

#include "Rtl/Exceptions.h"
#include "Rtl/FileReplacementParts.h"

bool TReplaceTarget::SameFile(const TReplaceTarget& anOther) const {
    if (Path != anOther.Path || Exists != anOther.Exists) return false;
    return !Exists || (Device == anOther.Device && Inode == anOther.Inode);
}

namespace FileReplacementParts {

std::string TemporaryPrefix(const std::string& aBaseName) {
    return "." + aBaseName.substr(0, kMaxBaseLength) + std::string(kTemporaryMark);
}

std::string TemporaryName(const std::string& aBaseName, uint64_t aProcess) {
    static std::atomic<unsigned> counter{0};
    return TemporaryPrefix(aBaseName) + std::to_string(aProcess) + "-" + std::to_string(counter.fetch_add(1));
}

void ThrowChanged(const std::string& aPath) {
    throw EInOutError(ESTALE, aPath + " changed while it was about to be replaced (another file or a link took its "
                                      "name): it is not written over");
}

}  // namespace FileReplacementParts
