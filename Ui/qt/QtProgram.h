#pragma once

#include <functional>

class TQtHost;

// The entry of a program on the screen. First checks that a display can be opened; when not,
// prints one line, "cannot open a display: <reason>", to stderr and returns 1 (instead of
// Qt's abort). Otherwise makes the QApplication (or uses the one there is), installs a
// TQtHost as the toolkit's host for the time of aBody and runs aBody with it. An exception
// that leaves aBody is shown in a message box (and on stderr) and gives 1; otherwise 0.
int RunQtProgram(int& argc, char** argv, const std::function<void(TQtHost& aHost)>& aBody);
