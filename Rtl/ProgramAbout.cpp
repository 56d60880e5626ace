/*
 * Builds the whole answer before writing anything, so a single check of the write and the flush
 * covers every output error.
 */
#include "Rtl/ProgramAbout.h"

#include <cerrno>
#include <cstring>
#include <string>

std::optional<int> AnswerAboutOptions(std::span<const char* const> aArguments, const TProgramAbout& anAbout,
                                      std::FILE* aOut) {
    std::string answer;
    for (const char* argument : aArguments) {
        const std::string_view option(argument);
        if (option == "--version") {
            answer = std::string(anAbout.Name) + " " + std::string(anAbout.Version) + "\n";
            break;
        }
        if (option == "--help" || option == "-h") {
            answer = std::string(anAbout.Help);
            if (!answer.ends_with('\n')) answer += '\n';
            break;
        }
    }
    if (answer.empty()) return std::nullopt;
    // Cleared so that a code left by an earlier call is not reported as the cause; if it is still
    // 0 after a failure, the message says "write error".
    errno = 0;
    const bool written = std::fwrite(answer.data(), 1, answer.size(), aOut) == answer.size();
    // A short answer may only reach the stream's buffer in fwrite, so a full disk can first show
    // at this flush.
    if (std::fflush(aOut) == 0 && written) return 0;
    const int error = errno;
    std::fprintf(stderr, "%.*s: cannot write the answer: %s\n", static_cast<int>(anAbout.Name.size()),
                 anAbout.Name.data(), error != 0 ? std::strerror(error) : "write error");
    return 1;
}
