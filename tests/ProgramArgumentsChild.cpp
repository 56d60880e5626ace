// Started by ProgramArgumentsTest with the arguments below: takes "-style <name>" out of its
// arguments, as a toolkit takes its own options out, and exits with 0 when ProgramArguments
// gives the rest whole in UTF-8, 1 otherwise (printing what it got).
#include <cstdio>
#include <string>
#include <vector>

#include "Rtl/ProgramArguments.h"

int main(int argc, char** argv) {
    std::vector<char*> left{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "-style" && i + 1 < argc)
            ++i;
        else
            left.push_back(argv[i]);
    }
    left.push_back(nullptr);
    const std::vector<std::string> expected{"--fresh", reinterpret_cast<const char*>(u8"Gène ☃ Червь 虫.txt"), "plain",
                                            "two words"};
    const std::vector<std::string> got = ProgramArguments(static_cast<int>(left.size()) - 1, left.data());
    if (got == expected) return 0;
    for (const std::string& argument : got) {
        for (const char c : argument) std::printf("%02x", static_cast<unsigned char>(c));
        std::printf(" ");
    }
    std::printf("\n");
    return 1;
}
