#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

// The rules of the code page conversion that every platform's implementation shares (the code
// page is Windows-1252; see Rtl/CodePage.h), and UTF-8's lead bytes, which the gene file reader
// also checks names by. Not installed.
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

// How many bytes the UTF-8 character that begins with aLead has: 1 for ASCII, 2 to 4 for the
// lead byte of a longer one, 0 for a byte that begins no character (a continuation byte, the
// overlong leads C0 and C1, F5 and above).
inline size_t Utf8LengthOfLead(unsigned char aLead) {
    if (aLead < 0x80) return 1;
    if (aLead >= 0xC2 && aLead <= 0xDF) return 2;
    if (aLead >= 0xE0 && aLead <= 0xEF) return 3;
    if (aLead >= 0xF0 && aLead <= 0xF4) return 4;
    return 0;
}

// How many bytes at the start of aText one '?' replaces: a well-formed character that the code
// page lacks is replaced whole; a malformed sequence as far as its lead byte and the
// continuation bytes that follow it reach, so that each stray byte or cut-off character
// becomes one '?'.
inline size_t Utf8SequenceLength(std::string_view aText) {
    const size_t length = std::max<size_t>(Utf8LengthOfLead(static_cast<unsigned char>(aText[0])), 1);
    size_t taken = 1;
    while (taken < length && taken < aText.size() && (static_cast<unsigned char>(aText[taken]) & 0xC0) == 0x80) {
        ++taken;
    }
    return taken;
}

constexpr std::string_view kUnrepresentable = "?";

}  // namespace CodePageBytes
