#pragma once

#include <QKeyEvent>
#include <cstdint>

#include "Ui/ControlTypes.h"
#include "Ui/Keys.h"

// The toolkit's key code of a Qt key event (Ui/Keys.h; letters and digits as their upper-case
// ASCII codes). A key without a code of its own arrives as vkUnknownKey, so that every key
// still reaches the handlers.
uint16_t ToVirtualKey(const QKeyEvent& anEvent);

// The shift state of keyboard modifiers and held mouse buttons.
TShiftState ToShiftState(Qt::KeyboardModifiers aModifiers, Qt::MouseButtons aButtons);

// The shift state of a key event: a modifier key counts as held while it is pressed, also when
// the platform reports the modifiers from before the press.
TShiftState KeyShiftState(const QKeyEvent& anEvent);
