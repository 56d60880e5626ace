#pragma once

#include <string>

// The name the program was started under, as a window manager or task list shows it: without
// its folder (and, on Windows, without ".exe"); "" when the system does not tell.
std::string ProgramName();
