#pragma once

#include <string>
#include <vector>

// The arguments a program was started with, after its own name, in UTF-8. aArgc and anArgv
// are main's, possibly after a toolkit took its own options out of them. On Linux they are
// the arguments as they are; on Windows main's narrow arguments are in the system's code page,
// which loses names outside it, so the system's wide command line gives the text of each
// argument still in anArgv.
std::vector<std::string> ProgramArguments(int aArgc, const char* const* anArgv);
