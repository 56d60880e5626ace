#pragma once

#include <cstdint>

#include "Ui/ControlTypes.h"

// Kinds of keys that a focused control keeps from the form's shortcuts (TWinControl::KeepsKey).

// Typing in a text box: letters, digits, the keypad, punctuation, Space, and the editing keys
// (Backspace, Delete, Left, Right, Home, End), with or without Shift but without Ctrl or Alt.
bool IsTypingKey(uint16_t aKey, TShiftState aShift);
// A text box's own clipboard and selection keys: Ctrl+C, Ctrl+X, Ctrl+V, Ctrl+A, Ctrl+Insert and
// Shift+Insert (Shift+Delete is a typing key), so that a program's Copy and Paste do not take them
// from a text being edited.
bool IsTextClipboardKey(uint16_t aKey, TShiftState aShift);
// Changing a value control's value or state: the arrows, Home, End, Page Up, Page Down and
// Space, without Ctrl or Alt (Enter is left to the form: it commits, as in a dialog).
bool IsValueKey(uint16_t aKey, TShiftState aShift);
