#pragma once

#include <cstdint>

// Virtual key codes delivered with key events. Letters and digits are their upper-case ASCII
// codes ('A'..'Z', '0'..'9').
constexpr uint16_t vkBack = 0x08;
constexpr uint16_t vkTab = 0x09;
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
constexpr uint16_t vkInsert = 0x2D;
constexpr uint16_t vkDelete = 0x2E;
constexpr uint16_t vkF1 = 0x70;
constexpr uint16_t vkF12 = 0x7B;
