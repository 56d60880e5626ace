#pragma once

#include <cstdio>
#include <optional>
#include <span>
#include <string_view>

// What a program says of itself on its command line. Answered before any window opens, so it
// works without a display.
struct TProgramAbout {
    std::string_view Name;     // the command, as typed: "worms-viewer"
    std::string_view Version;  // major.minor.patch
    std::string_view Help;     // the --help text: the usage line first, then what the program does
};

// When --version or --help (also -h) is among aArguments (the command line without the
// program's name), writes the answer to aOut, the first of them found: "<Name> <Version>" or
// the Help text, each ending with a newline. Returns the program's exit code then: 0, or 1
// after a message on stderr when aOut could not be written (a full disk, a closed pipe).
// Otherwise nullopt, and the program goes on.
std::optional<int> AnswerAboutOptions(std::span<const char* const> aArguments, const TProgramAbout& anAbout,
                                      std::FILE* aOut);
