#include "Ui/qt/QtDisplayCheck.h"

// Windows's desktop is there for every program a user starts: Qt's own platform (windows) needs
// nothing to be checked first, and nor do those without a display (offscreen, minimal).
std::optional<std::string> DisplayProblem() { return std::nullopt; }
