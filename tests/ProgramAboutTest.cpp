/*
 * Runs the handling of the version and help options against a temporary file and compares exit
 * code and text. An empty code means that the arguments asked for neither, so the program goes on;
 * 0 means answered, and 1 that the answer could not be written.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "Rtl/ProgramAbout.h"

namespace {

const TProgramAbout About{"worms-test", "1.2.3", "usage: worms-test [file]\nDoes a test."};

struct Answer {
    std::optional<int> Code;
    std::string Output;
};

Answer AnswerTo(const std::vector<const char*>& aArguments) {
    std::FILE* out = std::tmpfile();
    EXPECT_NE(nullptr, out);
    Answer answer{AnswerAboutOptions(aArguments, About, out), ""};
    // The same stream is written and then read, which C allows only with a repositioning call in
    // between.
    std::rewind(out);
    for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) answer.Output += static_cast<char>(c);
    std::fclose(out);
    return answer;
}

TEST(ProgramAbout, AnswersVersionAndHelpAndLetsEverythingElseThrough) {
    const std::string help = "usage: worms-test [file]\nDoes a test.\n";
    struct Case {
        std::vector<const char*> arguments;
        std::optional<int> code;
        std::string output;
    };
    // Options match as whole words, anywhere among the arguments, and the first one found decides:
    // version before help prints just the version. The help text gains the final line break it
    // lacks in About.
    const Case cases[] = {
        {{}, std::nullopt, ""},
        {{"genes.txt"}, std::nullopt, ""},
        {{"-version"}, std::nullopt, ""},
        {{"--versions"}, std::nullopt, ""},
        {{"-platform", "offscreen"}, std::nullopt, ""},
        {{"--version"}, 0, "worms-test 1.2.3\n"},
        {{"--help"}, 0, help},
        {{"-h"}, 0, help},
        {{"genes.txt", "--help"}, 0, help},
        {{"--version", "--help"}, 0, "worms-test 1.2.3\n"},
        {{"-h", "--version"}, 0, help},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const char* argument : c.arguments) shown += std::string(" ") + argument;
        const Answer answer = AnswerTo(c.arguments);
        EXPECT_EQ(c.code, answer.Code) << "arguments:" << shown;
        EXPECT_EQ(c.output, answer.Output) << "arguments:" << shown;
    }
}

// A full disk (or a closed pipe) is a failure, not an answer given.
TEST(ProgramAbout, AnOutputThatCannotBeWrittenGivesExitCodeOne) {
    std::FILE* full = std::fopen("/dev/full", "w");
    // Opening this device works and writing to it fails. Standard output streams are buffered, so
    // the failure normally shows only at a flush.
    if (full == nullptr) GTEST_SKIP() << "/dev/full cannot be opened here";
    const std::vector<const char*> arguments{"--version"};
    EXPECT_EQ(std::optional<int>(1), AnswerAboutOptions(arguments, About, full));
    std::fclose(full);
}

}  // namespace
