/*
 * Parses in one pass from left to right: a sign, a hexadecimal prefix, then digits up to the end
 * of the text. The first character that does not fit ends it with nullopt.
 */
#include "Rtl/StrToInt.h"

namespace {

int HexDigitValue(char aChar) {
    if (aChar >= '0' && aChar <= '9') return aChar - '0';
    if (aChar >= 'a' && aChar <= 'f') return aChar - 'a' + 10;
    if (aChar >= 'A' && aChar <= 'F') return aChar - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<int32_t> TryStrToInt(std::string_view aText) {
    size_t i = 0;
    const size_t length = aText.size();
    bool negative = false;
    if (i < length && (aText[i] == '+' || aText[i] == '-')) {
        negative = aText[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < length && (aText[i] == '$' || aText[i] == 'x' || aText[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < length && aText[i] == '0' && (aText[i + 1] == 'x' || aText[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // Catches the empty text and also a lone sign or prefix, such as "-" or "0x".
    if (i == length) return std::nullopt;

    if (hex) {
        uint32_t pattern = 0;
        for (; i < length; ++i) {
            const int digit = HexDigitValue(aText[i]);
            // Above 0x0FFFFFFF the top four bits are in use and the next shift would lose them;
            // leading zeros leave the pattern at 0, so they may be any number.
            if (digit < 0 || pattern > 0x0FFFFFFFu) return std::nullopt;
            pattern = (pattern << 4) | static_cast<uint32_t>(digit);
        }
        if (negative) pattern = 0u - pattern;
        return static_cast<int32_t>(pattern);
    }

    // Accumulated in 64 bits and stopped as soon as it leaves the 32-bit range.
    const int64_t limit = negative ? int64_t{2147483648} : int64_t{2147483647};
    int64_t value = 0;
    for (; i < length; ++i) {
        const char c = aText[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Checked after every digit, so value stays far inside 64 bits however long the text is.
        // "-2147483648" passes and "2147483648" does not.
        if (value > limit) return std::nullopt;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

int32_t StrToIntDef(std::string_view aText, int32_t aDefault) { return TryStrToInt(aText).value_or(aDefault); }
