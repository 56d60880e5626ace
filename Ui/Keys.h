#pragma once

#include <cstdint>

// Virtual key codes delivered with key events. Letters and digits are their upper-case ASCII
// codes ('A'..'Z', '0'..'9'); a key without a code of its own arrives as vkUnknownKey.
constexpr uint16_t vkBack = 0x08;
constexpr uint16_t vkTab = 0x09;
constexpr uint16_t vkClear = 0x0C;
constexpr uint16_t vkReturn = 0x0D;
constexpr uint16_t vkShift = 0x10;
constexpr uint16_t vkControl = 0x11;
constexpr uint16_t vkMenu = 0x12;  // Alt
constexpr uint16_t vkPause = 0x13;
constexpr uint16_t vkCapital = 0x14;
constexpr uint16_t vkEscape = 0x1B;
constexpr uint16_t vkSpace = 0x20;
constexpr uint16_t vkPrior = 0x21;
constexpr uint16_t vkNext = 0x22;
constexpr uint16_t vkEnd = 0x23;
constexpr uint16_t vkHome = 0x24;
constexpr uint16_t vkLeft = 0x25;
constexpr uint16_t vkUp = 0x26;
constexpr uint16_t vkRight = 0x27;
constexpr uint16_t vkDown = 0x28;
constexpr uint16_t vkSelect = 0x29;
constexpr uint16_t vkPrint = 0x2A;
constexpr uint16_t vkExecute = 0x2B;
constexpr uint16_t vkSnapshot = 0x2C;
constexpr uint16_t vkInsert = 0x2D;
constexpr uint16_t vkDelete = 0x2E;
constexpr uint16_t vkHelp = 0x2F;
constexpr uint16_t vkLWin = 0x5B;
constexpr uint16_t vkRWin = 0x5C;
constexpr uint16_t vkApps = 0x5D;
// The keypad: digits vkNumpad0 + 0..9, and its operators.
constexpr uint16_t vkNumpad0 = 0x60;
constexpr uint16_t vkMultiply = 0x6A;
constexpr uint16_t vkAdd = 0x6B;
constexpr uint16_t vkSubtract = 0x6D;
constexpr uint16_t vkDecimal = 0x6E;
constexpr uint16_t vkDivide = 0x6F;
// F1..F24 follow each other.
constexpr uint16_t vkF1 = 0x70;
constexpr uint16_t vkF12 = 0x7B;
constexpr uint16_t vkNumLock = 0x90;
constexpr uint16_t vkScroll = 0x91;
// The punctuation keys of a US keyboard, whichever character the shift state gives them:
// vkOemPlus is the key of '=' and '+', vkOemMinus the key of '-' and '_'.
constexpr uint16_t vkOemSemicolon = 0xBA;
constexpr uint16_t vkOemPlus = 0xBB;
constexpr uint16_t vkOemComma = 0xBC;
constexpr uint16_t vkOemMinus = 0xBD;
constexpr uint16_t vkOemPeriod = 0xBE;
constexpr uint16_t vkOemSlash = 0xBF;
constexpr uint16_t vkOemTilde = 0xC0;
constexpr uint16_t vkOemOpenBracket = 0xDB;
constexpr uint16_t vkOemBackslash = 0xDC;
constexpr uint16_t vkOemCloseBracket = 0xDD;
constexpr uint16_t vkOemQuote = 0xDE;
constexpr uint16_t vkUnknownKey = 0xFF;
