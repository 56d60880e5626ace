#pragma once

#include <cstdint>
#include <string>

#include "Ui/ControlTypes.h"

// A key with the modifiers held with it (Shift, Ctrl, Alt; the mouse buttons and ssDouble do
// not count). An empty shortcut (Key 0) matches no key.
struct TShortCut {
    uint16_t Key = 0;
    TShiftState Shift;

    TShortCut() = default;
    // Only Shift, Ctrl and Alt of aShift are kept.
    TShortCut(uint16_t aKey, TShiftState aShift = {});

    bool Empty() const { return Key == 0; }
    // Whether a key pressed with aShift is this shortcut.
    bool Matches(uint16_t aKey, TShiftState aShift) const;
    friend bool operator==(const TShortCut&, const TShortCut&) = default;
};

// The key's name as menus and help show it: "A", "5", "F2", "Enter", "Escape", "Space",
// "Delete", "Page Up", "Left", "+", "-", ... ("Key 0xNN" for a key without a name).
std::string KeyName(uint16_t aKey);
// "Ctrl+Shift+S", "Alt+F", "Enter"; empty for an empty shortcut.
std::string ShortCutToText(const TShortCut& aShortCut);
