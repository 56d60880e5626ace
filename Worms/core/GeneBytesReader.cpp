#include "Worms/core/GeneBytesReader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Rtl/Exceptions.h"
#include "Rtl/StrToInt.h"
#include "Worms/core/GeneBytesBlock.h"
#include "Worms/core/GeneFile.h"

// A line of a 5000-byte gene holds some 23,000 characters in 5000 tokens of one to three digits
// at random. Finding each token's end one character at a time makes every token wait for the
// one before it and mispredicts on the varying length. Instead the separators of 64 characters
// at a time are found at once as a bit mask, and each token's place and length are read off the
// mask, so that the tokens of a block are converted independently of each other.

namespace {

constexpr size_t kBlock = kGeneBytesBlock;

// Bit j is set when aBlock[j] is a separator, for the 64 characters at aBlock.
uint64_t SeparatorMask(const char* aBlock) {
#if defined(__SSE2__)
    static_assert(GeneDelimiterChars.size() == 7);
    const __m128i s0 = _mm_set1_epi8(GeneDelimiterChars[0]);
    const __m128i s1 = _mm_set1_epi8(GeneDelimiterChars[1]);
    const __m128i s2 = _mm_set1_epi8(GeneDelimiterChars[2]);
    const __m128i s3 = _mm_set1_epi8(GeneDelimiterChars[3]);
    const __m128i s4 = _mm_set1_epi8(GeneDelimiterChars[4]);
    const __m128i s5 = _mm_set1_epi8(GeneDelimiterChars[5]);
    const __m128i s6 = _mm_set1_epi8(GeneDelimiterChars[6]);
    uint64_t mask = 0;
    for (size_t part = 0; part < kBlock / 16; ++part) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(aBlock + 16 * part));
        const __m128i hits = _mm_or_si128(
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(c, s0), _mm_cmpeq_epi8(c, s1)),
                         _mm_or_si128(_mm_cmpeq_epi8(c, s2), _mm_cmpeq_epi8(c, s3))),
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(c, s4), _mm_cmpeq_epi8(c, s5)), _mm_cmpeq_epi8(c, s6)));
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

// The value of the token of aLength characters at aText when it is one to three decimal digits,
// else -1. Reads the four characters aText[0..3], which the caller guarantees to be readable.
// Without a branch on the number of digits.
int32_t ShortDecimalValue(const char* aText, unsigned aLength) {
    static_assert(std::endian::native == std::endian::little);
    if (aLength > 3) return -1;
    uint32_t word;
    std::memcpy(&word, aText, sizeof word);
    const uint32_t digits = word ^ 0x30303030u;   // '0'..'9' become 0..9
    // The top bit of each byte that holds no digit: 0..9 stays below 0x80 after adding 0x76. A
    // carry can only reach the bytes after a non-digit, and the first non-digit decides.
    const uint32_t nonDigits = ((digits + 0x76767676u) | digits) & 0x80808080u;
    const uint32_t tokenBytes = (uint32_t{1} << (8 * aLength)) - 1;
    // The digits right-aligned in the low three bytes, with leading zeros in front.
    const uint32_t aligned = (digits << (8 * (3 - aLength))) & 0xFFFFFFu;
    const auto value = static_cast<int32_t>((aligned & 0xFF) * 100 + ((aligned >> 8) & 0xFF) * 10 + (aligned >> 16));
    return (nonDigits & tokenBytes) == 0 ? value : -1;
}

// Any token through StrToIntDef, as ReadIntToken converts it; anEnd is the end of the line.
int32_t GeneralValue(const char* aText, const char* anEnd, const char** aTokenEnd) {
    const char* last = std::find_if(aText, anEnd, [](char c) { return GeneDelimiters[static_cast<unsigned char>(c)]; });
    *aTokenEnd = last;
    return StrToIntDef(std::string_view(aText, static_cast<size_t>(last - aText)), 0);
}

TWormData CheckedByte(int32_t aValue) {
    if (aValue < 0 || aValue > 255) throw ERangeError();
    return static_cast<TWormData>(aValue);
}

}  // namespace

void ReadGeneBytesBlock(TGeneBytesCursor& aCursor, const char* aLineEnd, const TWormData* anOutEnd) {
    const char* const block = aCursor.Block;
    TWormData* out = aCursor.Out;
    // ShortDecimalValue reads four characters from a token's start, so up to three past a block's
    // last separator: a block that ends within three characters of the line's end is read from a
    // copy padded with separators, never from the line itself.
    char padded[kBlock + 4];
    const char* text = block;
    if (aLineEnd - block < static_cast<std::ptrdiff_t>(kBlock + 3)) {
        std::memset(padded, ' ', sizeof padded);
        std::memcpy(padded, block, static_cast<size_t>(aLineEnd - block));
        text = padded;
    }
    const uint64_t separators = SeparatorMask(text);
    uint64_t starts = ~separators & ((separators << 1) | 1);
    const char* next = block + kBlock;
    for (; starts != 0 && out < anOutEnd; starts &= starts - 1) {
        const auto offset = static_cast<unsigned>(std::countr_zero(starts));
        const uint64_t rest = separators >> offset;
        if (rest == 0) {   // the token goes on past the block
            next = block + offset;
            if (offset == 0) *out++ = CheckedByte(GeneralValue(block, aLineEnd, &next));
            break;
        }
        const auto length = static_cast<unsigned>(std::countr_zero(rest));
        int32_t value = ShortDecimalValue(text + offset, length);
        if (value < 0) value = StrToIntDef(std::string_view(text + offset, length), 0);
        *out++ = CheckedByte(value);
    }
    aCursor = {next, out};
}

bool GeneBytesPathAvailable(TGeneBytesPath aPath) {
    return aPath == TGeneBytesPath::Portable || Avx512GeneBytesSupported();
}

void ReadGeneBytesWith(TGeneBytesPath aPath, std::string_view aLine, size_t aPosition, TGene& aGene) {
    TWormData* const outEnd = aGene.Bytes() + aGene.Size();
    const char* const end = aLine.data() + aLine.size();
    TGeneBytesCursor cursor{aLine.data() + std::min(aPosition - 1, aLine.size()), aGene.Bytes()};
    if (aPath == TGeneBytesPath::Avx512) {
        ReadGeneBytesAvx512(cursor, end, outEnd);
        return;
    }
    while (cursor.Block < end && cursor.Out < outEnd) ReadGeneBytesBlock(cursor, end, outEnd);
    std::fill(cursor.Out, outEnd, TWormData{0});
}

void ReadGeneBytes(std::string_view aLine, size_t aPosition, TGene& aGene) {
    static const TGeneBytesPath path =
        Avx512GeneBytesSupported() ? TGeneBytesPath::Avx512 : TGeneBytesPath::Portable;
    ReadGeneBytesWith(path, aLine, aPosition, aGene);
}
