/*
 * Compares key presses with shortcuts and puts both into words. The constructor and Matches pass
 * modifiers through the same filter, so mouse buttons held during a key press cannot spoil a
 * match. KeyName tries letters and digits, then the function and keypad ranges, then the table in
 * NamedKey, and last a hexadecimal form; ShortCutToText puts the modifiers in front of that name.
 */
#include "Ui/ShortCut.h"

#include <cstdio>

#include "Ui/Keys.h"

namespace {

TShiftState Modifiers(TShiftState aShift) {
    return aShift & TShiftState{TShift::ssShift, TShift::ssCtrl, TShift::ssAlt};
}

// Null for a key without an entry, which sends KeyName to its hexadecimal form. Some keys share a
// name, such as vkOemPlus and vkAdd, so a name does not identify one key code.
const char* NamedKey(uint16_t aKey) {
    switch (aKey) {
        case vkBack: return "Backspace";
        case vkTab: return "Tab";
        case vkReturn: return "Enter";
        case vkEscape: return "Escape";
        case vkSpace: return "Space";
        case vkPrior: return "Page Up";
        case vkNext: return "Page Down";
        case vkEnd: return "End";
        case vkHome: return "Home";
        case vkLeft: return "Left";
        case vkUp: return "Up";
        case vkRight: return "Right";
        case vkDown: return "Down";
        case vkInsert: return "Insert";
        case vkDelete: return "Delete";
        case vkApps: return "Menu";
        case vkOemPlus:
        case vkAdd: return "+";
        case vkOemMinus:
        case vkSubtract: return "-";
        case vkMultiply: return "*";
        case vkDivide:
        case vkOemSlash: return "/";
        case vkOemComma: return ",";
        case vkOemPeriod:
        case vkDecimal: return ".";
        case vkOemSemicolon: return ";";
        case vkOemOpenBracket: return "[";
        case vkOemCloseBracket: return "]";
        case vkOemBackslash: return "\\";
        case vkOemQuote: return "'";
        case vkOemTilde: return "`";
        default: return nullptr;
    }
}

}  // namespace

TShortCut::TShortCut(uint16_t aKey, TShiftState aShift) : Key(aKey), Shift(Modifiers(aShift)) {}

bool TShortCut::Matches(uint16_t aKey, TShiftState aShift) const {
    // The modifiers must be equal, not just included: Ctrl+S does not match while Shift is held
    // too. The test of Key keeps an empty shortcut from matching a key code of 0.
    return Key != 0 && aKey == Key && Modifiers(aShift) == Shift;
}

std::string KeyName(uint16_t aKey) {
    if ((aKey >= 'A' && aKey <= 'Z') || (aKey >= '0' && aKey <= '9')) return std::string(1, static_cast<char>(aKey));
    // The upper bound is exclusive: vkF1 + 23 is the last one, "F24".
    if (aKey >= vkF1 && aKey < vkF1 + 24) return "F" + std::to_string(aKey - vkF1 + 1);
    if (aKey >= vkNumpad0 && aKey < vkNumpad0 + 10) return "Keypad " + std::to_string(aKey - vkNumpad0);
    if (const char* name = NamedKey(aKey)) return name;
    char text[16];
    // At least two digits, so 7 gives "Key 0x07"; the longest result, "Key 0xFFFF", is 10
    // characters and fits the buffer with its terminator.
    std::snprintf(text, sizeof text, "Key 0x%02X", static_cast<unsigned>(aKey));
    return text;
}

std::string ShortCutToText(const TShortCut& aShortCut) {
    if (aShortCut.Empty()) return {};
    std::string text;
    // The order is fixed as Ctrl, Alt, Shift, so equal shortcuts read the same.
    if (aShortCut.Shift.Contains(TShift::ssCtrl)) text += "Ctrl+";
    if (aShortCut.Shift.Contains(TShift::ssAlt)) text += "Alt+";
    if (aShortCut.Shift.Contains(TShift::ssShift)) text += "Shift+";
    return text + KeyName(aShortCut.Key);
}
