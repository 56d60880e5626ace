#include "Worms/GeneBytesReader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Rtl/Exceptions.h"
#include "Rtl/StrToInt.h"
#include "Worms/GeneFile.h"

// A line of a 5000-byte gene holds some 23,000 characters in 5000 tokens of one to three digits
// at random. Finding each token's end one character at a time makes every token wait for the
// one before it and mispredicts on the varying length; instead the separators of 64 characters
// at a time are found at once as a bit mask, and each token is converted on its own from there.

namespace {

constexpr size_t kBlock = 64;

// Bit j is set when aBlock[j] is a separator, for the 64 characters at aBlock.
uint64_t SeparatorMask(const char* aBlock) {
#if defined(__SSE2__)
    static_assert(GeneDelimiterChars.size() == 7);
    const __m128i separators[7] = {
        _mm_set1_epi8(GeneDelimiterChars[0]), _mm_set1_epi8(GeneDelimiterChars[1]),
        _mm_set1_epi8(GeneDelimiterChars[2]), _mm_set1_epi8(GeneDelimiterChars[3]),
        _mm_set1_epi8(GeneDelimiterChars[4]), _mm_set1_epi8(GeneDelimiterChars[5]),
        _mm_set1_epi8(GeneDelimiterChars[6])};
    uint64_t mask = 0;
    for (size_t part = 0; part < kBlock / 16; ++part) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(aBlock + 16 * part));
        __m128i hits = _mm_cmpeq_epi8(chars, separators[0]);
        for (size_t k = 1; k < 7; ++k) hits = _mm_or_si128(hits, _mm_cmpeq_epi8(chars, separators[k]));
        mask |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(hits))) << (16 * part);
    }
    return mask;
#else
    uint64_t mask = 0;
    for (size_t j = 0; j < kBlock; ++j) {
        mask |= static_cast<uint64_t>(GeneDelimiters[static_cast<unsigned char>(aBlock[j])]) << j;
    }
    return mask;
#endif
}

// The mask of the last, shorter block: the characters past the line's end count as separators.
uint64_t TailSeparatorMask(const char* aBlock, size_t aLength) {
    char padded[kBlock];
    std::memset(padded, ' ', kBlock);
    std::memcpy(padded, aBlock, aLength);
    return SeparatorMask(padded);
}

// The length (1 to 3) of a decimal token at aText that a separator ends, with its value in
// aValue; 0 for any other token. Reads the eight characters aText[0..7], which the caller
// guarantees to lie within the line. The digits are found and converted eight characters at a
// time, without a branch on their number.
int ShortDecimalToken(const char* aText, int32_t& aValue) {
    static_assert(std::endian::native == std::endian::little);
    uint64_t word;
    std::memcpy(&word, aText, sizeof word);
    const uint64_t digits = word ^ 0x3030303030303030u;   // '0'..'9' become 0..9
    // The top bit of each byte that holds no digit: 0..9 stays below 0x80 after adding 0x76. A
    // carry can only reach the bytes after the first non-digit, which do not count.
    const uint64_t nonDigits = ((digits + 0x7676767676767676u) | digits) & 0x8080808080808080u;
    const int length = std::countr_zero(nonDigits) / 8;   // 8 when all eight are digits
    if (length == 0 || length > 3 || !GeneDelimiters[static_cast<unsigned char>(aText[length])]) return 0;
    // The digits right-aligned in the low three bytes, with leading zeros in front.
    const uint64_t aligned = (digits << (8 * (3 - length))) & 0xFFFFFF;
    aValue = static_cast<int32_t>((aligned & 0xFF) * 100 + ((aligned >> 8) & 0xFF) * 10 + (aligned >> 16));
    return length;
}

// Any other token: its characters up to the next separator, through StrToIntDef.
int32_t GeneralToken(const char* aText, const char* anEnd) {
    const char* last = std::find_if(aText, anEnd, [](char c) { return GeneDelimiters[static_cast<unsigned char>(c)]; });
    return StrToIntDef(std::string_view(aText, static_cast<size_t>(last - aText)), 0);
}

}  // namespace

void ReadGeneBytes(std::string_view aLine, size_t aPosition, TGene& aGene) {
    TWormData* const bytes = aGene.Bytes();
    const int32_t size = aGene.Size();
    const char* const end = aLine.data() + aLine.size();
    int32_t count = 0;
    // The character before aPosition ends the size token: a token may start right at aPosition.
    uint64_t separatorBefore = 1;
    for (const char* block = aLine.data() + std::min(aPosition - 1, aLine.size()); block < end && count < size;
         block += kBlock) {
        const size_t length = std::min(kBlock, static_cast<size_t>(end - block));
        const uint64_t separators = length == kBlock ? SeparatorMask(block) : TailSeparatorMask(block, length);
        uint64_t starts = ~separators & ((separators << 1) | separatorBefore);
        separatorBefore = separators >> 63;
        for (; starts != 0 && count < size; starts &= starts - 1) {
            const char* token = block + std::countr_zero(starts);
            int32_t value = 0;
            if (end - token < 8 || ShortDecimalToken(token, value) == 0) value = GeneralToken(token, end);
            if (value < 0 || value > 255) throw ERangeError();
            bytes[count++] = static_cast<TWormData>(value);
        }
    }
    std::memset(bytes + count, 0, static_cast<size_t>(size - count));
}
