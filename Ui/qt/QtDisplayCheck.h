#pragma once

#include <optional>
#include <string>

// Why the Qt platform that the environment selects cannot open its display, or nothing when it
// can. QT_QPA_PLATFORM names the platform (a list separated by ';' is tried in order); unset,
// Qt takes X11 (DISPLAY) and Wayland counts as well when WAYLAND_DISPLAY is set and Qt has a
// Wayland platform. For X11 a connection is actually tried. Platforms that need no display
// (offscreen, minimal, vnc) and those this check does not know pass. On Windows, whose desktop
// every program started by a user has, there is nothing to check: nothing is returned.
std::optional<std::string> DisplayProblem();
