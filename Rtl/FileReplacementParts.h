#pragma once

#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Rtl/FileReplacement.h"

// What every platform's file replacement shares (see Rtl/FileReplacement.h): its limits, the
// form of its temporary names and its refusals of a target. Used inside Rtl/ only.
namespace FileReplacementParts {

// As many links as the system follows in one path.
constexpr int kMaxLinkDepth = 40;
// The base name in a temporary name is shortened so that the temporary name stays within the
// file system's name limit wherever the target's own name does.
constexpr size_t kMaxBaseLength = 200;
// How many temporary names are tried before a failure to make one is reported.
constexpr int kAttempts = 100;
constexpr std::string_view kTemporaryMark = ".tmp-";

// The start of every temporary name beside the file named aBaseName: "." + aBaseName (shortened)
// + ".tmp-".
std::string TemporaryPrefix(const std::string& aBaseName);
// A new temporary name beside the file named aBaseName, for the process aProcess: the prefix +
// "<process>-<counter>", the counter another one at each call.
std::string TemporaryName(const std::string& aBaseName, uint64_t aProcess);

// The process id in a temporary name's tail "<pid>-<counter>"; 0 when the tail is not of that
// form or the id is out of TProcess's range.
template <std::integral TProcess>
TProcess ProcessOfTemporary(std::string_view aTail) {
    const size_t dash = aTail.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == aTail.size()) return 0;
    for (const char c : aTail.substr(dash + 1))
        if (c < '0' || c > '9') return 0;
    TProcess pid = 0;
    const auto [end, error] = std::from_chars(aTail.data(), aTail.data() + dash, pid);
    return error == std::errc() && end == aTail.data() + dash ? pid : 0;
}

// Throws EInOutError (ESTALE): another file or a link took aPath's name while it was about to be
// replaced.
[[noreturn]] void ThrowChanged(const std::string& aPath);

// Refuses aTarget, described already (aPath with its links followed), where the replacement's
// contract does: EACCES for an existing file that is not Writable, EMLINK for one with other
// names unless aHardLinks is Break, ESTALE where anExpected is given and aTarget is not the same
// file.
void RefuseUnreplaceable(const std::string& aPath, const TReplaceTarget& aTarget, TFileReplacement::THardLinks aHardLinks,
                         const TReplaceTarget* anExpected);

}  // namespace FileReplacementParts
