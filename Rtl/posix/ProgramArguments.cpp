/*
 * Copies the arguments into strings, leaving out argv[0], the program's name.
 */
#include "Rtl/ProgramArguments.h"

std::vector<std::string> ProgramArguments(int aArgc, const char* const* anArgv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < aArgc; ++i) arguments.emplace_back(anArgv[i]);
    return arguments;
}
