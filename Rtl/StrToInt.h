#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Converts aText to a signed 32-bit integer, or returns aDefault when aText is no such number.
// Accepted: an optional sign '+' or '-', then either decimal digits within the signed 32-bit
// range, or a hexadecimal number introduced by '$', 'x', 'X', "0x" or "0X" whose value fits in
// 32 bits (at most eight digits after leading zeros), taken as a two's-complement pattern:
// "$FFFFFFFF" is -1, and a sign applies to that pattern ("-$10" is -16). Nothing else is
// accepted: no spaces anywhere, no text after the digits, no empty text.
int32_t StrToIntDef(std::string_view aText, int32_t aDefault);

// The same conversion, telling a text that is no such number (nullopt) from any number.
std::optional<int32_t> TryStrToInt(std::string_view aText);
