#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

// The rules of the code page conversion that every platform's implementation shares (the code
// page is Windows-1252; see Rtl/CodePage.h).
namespace CodePageBytes {

// The five bytes the code page leaves unassigned stand for the control characters of the same
// number (U+0081 and so on), in both directions, so that every byte of a file reads back as the
// same byte when written.
inline bool IsUnassigned(unsigned char aByte) {
    return aByte == 0x81 || aByte == 0x8D || aByte == 0x8F || aByte == 0x90 || aByte == 0x9D;
}

inline bool IsAscii(std::string_view aText) {
    return std::all_of(aText.begin(), aText.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// How many bytes at the start of aText one '?' replaces: a well-formed character that the code
// page lacks is replaced whole; a malformed sequence as far as its lead byte and the
// continuation bytes that follow it reach, so that each stray byte or cut-off character
// becomes one '?'.
inline size_t Utf8SequenceLength(std::string_view aText) {
    const auto lead = static_cast<unsigned char>(aText[0]);
    size_t length = 1;
    if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    }
    size_t taken = 1;
    while (taken < length && taken < aText.size() && (static_cast<unsigned char>(aText[taken]) & 0xC0) == 0x80) {
        ++taken;
    }
    return taken;
}

constexpr std::string_view kUnrepresentable = "?";

}  // namespace CodePageBytes
