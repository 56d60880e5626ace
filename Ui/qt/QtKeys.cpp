/*
 * Translates Qt key events into the toolkit's key codes and shift states. ToVirtualKey tries the
 * keypad first, then the ranges where both sides number their keys in sequence, then the table,
 * and ends at vkUnknownKey. KeyShiftState starts from ToShiftState and corrects the result for the
 * modifier key the event itself is about. Nothing is kept between calls.
 */
#include "Ui/qt/QtKeys.h"

#include <QGuiApplication>
#include <array>
#include <utility>

#include "Ui/Keys.h"

namespace {

// Searched from the top. Several Qt keys may share one code, because Qt names a key by the
// character it gives: Key_Semicolon and its shifted Key_Colon are one key on a US keyboard, so
// both give vkOemSemicolon.
constexpr auto KeyTable = std::to_array<std::pair<int, uint16_t>>({
    {Qt::Key_Backspace, vkBack},          {Qt::Key_Tab, vkTab},
    {Qt::Key_Backtab, vkTab},             {Qt::Key_Return, vkReturn},
    {Qt::Key_Enter, vkReturn},            {Qt::Key_Shift, vkShift},
    {Qt::Key_Control, vkControl},         {Qt::Key_Alt, vkMenu},
    {Qt::Key_AltGr, vkMenu},              {Qt::Key_Pause, vkPause},
    {Qt::Key_CapsLock, vkCapital},        {Qt::Key_Escape, vkEscape},
    {Qt::Key_Space, vkSpace},             {Qt::Key_PageUp, vkPrior},
    {Qt::Key_PageDown, vkNext},           {Qt::Key_End, vkEnd},
    {Qt::Key_Home, vkHome},               {Qt::Key_Left, vkLeft},
    {Qt::Key_Up, vkUp},                   {Qt::Key_Right, vkRight},
    {Qt::Key_Down, vkDown},               {Qt::Key_Insert, vkInsert},
    {Qt::Key_Delete, vkDelete},           {Qt::Key_Clear, vkClear},
    {Qt::Key_Select, vkSelect},           {Qt::Key_Printer, vkPrint},
    {Qt::Key_Execute, vkExecute},         {Qt::Key_Print, vkSnapshot},
    {Qt::Key_SysReq, vkSnapshot},         {Qt::Key_Help, vkHelp},
    {Qt::Key_Meta, vkLWin},               {Qt::Key_Super_L, vkLWin},
    {Qt::Key_Super_R, vkRWin},        {Qt::Key_Menu, vkApps},
    {Qt::Key_NumLock, vkNumLock},         {Qt::Key_ScrollLock, vkScroll},
    {Qt::Key_Semicolon, vkOemSemicolon},  {Qt::Key_Colon, vkOemSemicolon},
    {Qt::Key_Equal, vkOemPlus},           {Qt::Key_Plus, vkOemPlus},
    {Qt::Key_Comma, vkOemComma},          {Qt::Key_Less, vkOemComma},
    {Qt::Key_Minus, vkOemMinus},          {Qt::Key_Underscore, vkOemMinus},
    {Qt::Key_Period, vkOemPeriod},        {Qt::Key_Greater, vkOemPeriod},
    {Qt::Key_Slash, vkOemSlash},          {Qt::Key_Question, vkOemSlash},
    {Qt::Key_QuoteLeft, vkOemTilde},      {Qt::Key_AsciiTilde, vkOemTilde},
    {Qt::Key_BracketLeft, vkOemOpenBracket}, {Qt::Key_BraceLeft, vkOemOpenBracket},
    {Qt::Key_Backslash, vkOemBackslash},  {Qt::Key_Bar, vkOemBackslash},
    {Qt::Key_BracketRight, vkOemCloseBracket}, {Qt::Key_BraceRight, vkOemCloseBracket},
    {Qt::Key_Apostrophe, vkOemQuote},     {Qt::Key_QuoteDbl, vkOemQuote},
    // Shifted digits on a US keyboard: the digit key's code.
    {Qt::Key_Exclam, '1'},                {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},            {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},               {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},
});

// The keypad's own codes for digits and operators.
uint16_t KeypadKey(int aKey) {
    // Counts on consecutive keypad codes: Key_7 gives vkNumpad0 + 7.
    if (aKey >= Qt::Key_0 && aKey <= Qt::Key_9) return static_cast<uint16_t>(vkNumpad0 + (aKey - Qt::Key_0));
    switch (aKey) {
        case Qt::Key_Asterisk: return vkMultiply;
        case Qt::Key_Plus: return vkAdd;
        case Qt::Key_Minus: return vkSubtract;
        case Qt::Key_Period:
        case Qt::Key_Comma: return vkDecimal;
        case Qt::Key_Slash: return vkDivide;
        // Zero means no keypad code and lets the caller go on: the keypad's Enter then gets
        // vkReturn from the table, and its arrows with Num Lock off get the codes of the ordinary
        // arrows.
        default: return 0;
    }
}

}  // namespace

uint16_t ToVirtualKey(const QKeyEvent& anEvent) {
    const int key = anEvent.key();
    // Has to come before the plain digit range, which would take the keypad's 5 for '5'.
    if (anEvent.modifiers().testFlag(Qt::KeypadModifier)) {
        if (const uint16_t code = KeypadKey(key)) return code;
    }
    // Qt's letter codes do not depend on Shift: a and A both arrive as Key_A and give 'A'.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<uint16_t>('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<uint16_t>('0' + (key - Qt::Key_0));
    // Key_F5 gives vkF1 + 4; keys past F24 end as vkUnknownKey.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<uint16_t>(vkF1 + (key - Qt::Key_F1));
    // Asterisk and parentheses: the keys of 8, 9 and 0 on a US keyboard.
    if (key == Qt::Key_Asterisk) return '8';
    if (key == Qt::Key_ParenLeft) return '9';
    if (key == Qt::Key_ParenRight) return '0';
    for (const auto& [qtKey, code] : KeyTable)
        if (qtKey == key) return code;
    return vkUnknownKey;
}

TShiftState ToShiftState(Qt::KeyboardModifiers aModifiers, Qt::MouseButtons aButtons) {
    TShiftState shift;
    if (aModifiers.testFlag(Qt::ShiftModifier)) shift.Include(TShift::ssShift);
    if (aModifiers.testFlag(Qt::ControlModifier)) shift.Include(TShift::ssCtrl);
    if (aModifiers.testFlag(Qt::AltModifier)) shift.Include(TShift::ssAlt);
    if (aButtons.testFlag(Qt::LeftButton)) shift.Include(TShift::ssLeft);
    if (aButtons.testFlag(Qt::RightButton)) shift.Include(TShift::ssRight);
    if (aButtons.testFlag(Qt::MiddleButton)) shift.Include(TShift::ssMiddle);
    return shift;
}

TShiftState KeyShiftState(const QKeyEvent& anEvent) {
    // A key event carries no mouse buttons, so they are taken from the application's current
    // state.
    TShiftState shift = ToShiftState(anEvent.modifiers(), QGuiApplication::mouseButtons());
    const bool pressed = anEvent.type() == QEvent::KeyPress;
    // Sets the event's own modifier by the event's type, whatever the reported modifiers said:
    // pressing Shift adds ssShift though it was not reported yet, and releasing it removes ssShift
    // though it still was.
    const auto follow = [&](TShift aFlag) {
        if (pressed)
            shift.Include(aFlag);
        else
            shift.Exclude(aFlag);
    };
    switch (anEvent.key()) {
        case Qt::Key_Shift: follow(TShift::ssShift); break;
        case Qt::Key_Control: follow(TShift::ssCtrl); break;
        case Qt::Key_Alt: follow(TShift::ssAlt); break;
        default: break;
    }
    return shift;
}
