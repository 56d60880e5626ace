#pragma once

#include <string>

#include "Ui/Rect.h"

class TWinControl;

// The hint to show as a tooltip when the mouse rests at aClientPoint (client coordinates) of
// aWindow: the Hint of the graphic child there (a disabled one too), else aWindow's own, else
// the nearest parent's that has one; empty when none has.
std::string HintAt(const TWinControl& aWindow, TPoint aClientPoint);
