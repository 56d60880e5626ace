#include <algorithm>
#include <bit>
#include <cstdint>

#include "Worms/core/GeneBytesBlock.h"
#include "Worms/core/GeneFile.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>

// The wide path: a 64-character block whose tokens are all decimal numbers of one to three
// digits (as every file this program writes holds) is read at once. Each token is found by its
// last digit; its tens and hundreds digit are brought into that digit's lane, the lanes of the
// token ends are compressed to the front, and the numbers are formed in 16-bit lanes. Any other
// block goes through the token-by-token reading, which knows every shape and raises the errors.

#define WORMS_WIDE __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi,avx512vbmi2,bmi,bmi2,popcnt")))

namespace {

struct TLaneIndexes {
    alignas(64) uint8_t Index[kGeneBytesBlock];
};

// Lane i takes lane i - aDistance (lanes below aDistance are masked off where used).
constexpr TLaneIndexes LanesBack(unsigned aDistance) {
    TLaneIndexes lanes{};
    for (unsigned i = 0; i < kGeneBytesBlock; ++i) lanes.Index[i] = static_cast<uint8_t>((i - aDistance) % kGeneBytesBlock);
    return lanes;
}
constexpr TLaneIndexes kOneBack = LanesBack(1);
constexpr TLaneIndexes kTwoBack = LanesBack(2);

// The lanes of anEnds, moved to the front in order and widened to 16 bits. At most 32 tokens end
// in 64 characters, so the first 32 compressed lanes hold them all.
WORMS_WIDE inline __m512i AtTokenEnds(uint64_t anEnds, __m512i aLanes) {
    return _mm512_cvtepu8_epi16(_mm512_maskz_extracti64x4_epi64(0xF, _mm512_maskz_compress_epi8(anEnds, aLanes), 0));
}

// Reads the block at aCursor when all of its tokens are short decimal numbers within 0..255 and
// moves aCursor past the last separator of the block; false, with nothing read, otherwise.
WORMS_WIDE bool ReadShortDecimalBlock(TGeneBytesCursor& aCursor, const char* aLineEnd, const TWormData* anOutEnd) {
    const auto left = static_cast<size_t>(aLineEnd - aCursor.Block);
    const uint64_t inLine = left >= kGeneBytesBlock ? ~uint64_t{0} : (uint64_t{1} << left) - 1;
    // Lanes past the line's end are neither loaded nor touched, and count as separators.
    const __m512i text = _mm512_maskz_loadu_epi8(inLine, aCursor.Block);
    uint64_t separators = ~inLine;
    for (const char c : GeneDelimiterChars) separators |= _mm512_cmpeq_epi8_mask(text, _mm512_set1_epi8(c));
    const uint64_t tokens = ~separators;
    const __m512i digits = _mm512_sub_epi8(text, _mm512_set1_epi8('0'));
    const uint64_t decimal = _mm512_cmple_epu8_mask(digits, _mm512_set1_epi8(9));
    if (separators == 0 || (tokens & ~decimal) != 0) return false;        // one long token, or a non-digit
    if ((tokens & (tokens >> 1) & (tokens >> 2) & (tokens >> 3)) != 0) return false;   // four digits or more

    // A token ends where a separator follows within the block; one that reaches the block's end
    // is read with the next block.
    const uint64_t ends = tokens & (separators >> 1);
    const uint64_t hasTens = tokens & (tokens << 1);
    const uint64_t hasHundreds = hasTens & (tokens << 2);
    const __m512i tens = _mm512_maskz_permutexvar_epi8(hasTens, _mm512_load_si512(kOneBack.Index), digits);
    const __m512i hundreds = _mm512_maskz_permutexvar_epi8(hasHundreds, _mm512_load_si512(kTwoBack.Index), digits);
    const __m512i numbers = _mm512_add_epi16(
        AtTokenEnds(ends, digits), _mm512_add_epi16(_mm512_mullo_epi16(AtTokenEnds(ends, tens), _mm512_set1_epi16(10)),
                                                    _mm512_mullo_epi16(AtTokenEnds(ends, hundreds), _mm512_set1_epi16(100))));
    const auto room = static_cast<size_t>(anOutEnd - aCursor.Out);
    const auto taken = static_cast<unsigned>(std::min<size_t>(static_cast<size_t>(std::popcount(ends)), room));
    const auto wanted = static_cast<__mmask32>((uint64_t{1} << taken) - 1);
    if (_mm512_mask_cmpgt_epu16_mask(wanted, numbers, _mm512_set1_epi16(255)) != 0) return false;
    _mm512_mask_cvtepi16_storeu_epi8(aCursor.Out, wanted, numbers);
    aCursor.Out += taken;
    const auto pastLastSeparator = static_cast<size_t>(kGeneBytesBlock - static_cast<unsigned>(std::countl_zero(separators)));
    aCursor.Block += std::min(pastLastSeparator, left);
    return true;
}

}  // namespace

WORMS_WIDE void ReadGeneBytesAvx512(TGeneBytesCursor aCursor, const char* aLineEnd, TWormData* anOutEnd) {
    while (aCursor.Block < aLineEnd && aCursor.Out < anOutEnd) {
        if (!ReadShortDecimalBlock(aCursor, aLineEnd, anOutEnd)) ReadGeneBytesBlock(aCursor, aLineEnd, anOutEnd);
    }
    std::fill(aCursor.Out, anOutEnd, TWormData{0});
}

bool Avx512GeneBytesSupported() {
    static const bool supported = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                                  __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi") &&
                                  __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("bmi2") &&
                                  __builtin_cpu_supports("popcnt");
    return supported;
}

#else

// No wide path on this processor family: the token-by-token reading does it all.
void ReadGeneBytesAvx512(TGeneBytesCursor aCursor, const char* aLineEnd, TWormData* anOutEnd) {
    while (aCursor.Block < aLineEnd && aCursor.Out < anOutEnd) ReadGeneBytesBlock(aCursor, aLineEnd, anOutEnd);
    std::fill(aCursor.Out, anOutEnd, TWormData{0});
}
bool Avx512GeneBytesSupported() { return false; }

#endif
