/*
 * Classifies a key press without keeping state: each test looks at the modifiers first, then
 * compares the key code with ranges or single codes.
 */
#include "Ui/KeyKinds.h"

#include "Ui/Keys.h"

namespace {

bool CtrlOrAlt(TShiftState aShift) { return aShift.Contains(TShift::ssCtrl) || aShift.Contains(TShift::ssAlt); }

}  // namespace

bool IsTypingKey(uint16_t aKey, TShiftState aShift) {
    if (CtrlOrAlt(aShift)) return false;
    if ((aKey >= 'A' && aKey <= 'Z') || (aKey >= '0' && aKey <= '9')) return true;
    if (aKey >= vkNumpad0 && aKey <= vkDivide) return true;  // digits and operators of the keypad
    // The two range tests rely on the codes in Ui/Keys.h being consecutive: 0xBA to 0xC0 here,
    // 0xDB to 0xDE below.
    if (aKey >= vkOemSemicolon && aKey <= vkOemTilde) return true;
    if (aKey >= vkOemOpenBracket && aKey <= vkOemQuote) return true;
    switch (aKey) {
        case vkSpace:
        case vkBack:
        case vkDelete:
        case vkLeft:
        case vkRight:
        case vkHome:
        case vkEnd: return true;
        default: return false;
    }
}

bool IsTextClipboardKey(uint16_t aKey, TShiftState aShift) {
    if (aShift.Contains(TShift::ssAlt)) return false;
    const bool ctrl = aShift.Contains(TShift::ssCtrl);
    const bool shift = aShift.Contains(TShift::ssShift);
    // Exactly one of the two must be held: Insert alone and Ctrl+Shift+Insert both give false.
    if (aKey == vkInsert) return ctrl != shift;
    return ctrl && !shift && (aKey == 'C' || aKey == 'X' || aKey == 'V' || aKey == 'A');
}

bool IsValueKey(uint16_t aKey, TShiftState aShift) {
    // Shift is let through, so Shift+Left still counts as a value key.
    if (CtrlOrAlt(aShift)) return false;
    switch (aKey) {
        case vkLeft:
        case vkRight:
        case vkUp:
        case vkDown:
        case vkHome:
        case vkEnd:
        case vkPrior:
        case vkNext:
        case vkSpace: return true;
        default: return false;
    }
}
