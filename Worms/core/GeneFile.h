#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Worms/core/GeneItemList.h"

// The gene collection file: a text file in the 8-bit code page, lines ended by CR LF, holding
// blocks of a count line followed by that many gene lines "name = size, byte, byte, ...;".
// The reader splits each line into tokens at GeneDelimiters, so it takes hand-made layouts too.

// A set of 8-bit characters: Set[c] tells whether character c belongs to it.
using TCharSet = std::array<bool, 256>;

constexpr TCharSet MakeCharSet(std::string_view aMembers) {
    TCharSet set{};
    for (char c : aMembers) set[static_cast<unsigned char>(c)] = true;
    return set;
}

// The separators of a gene file line: TAB, space, ',', '.', ':', ';' and '='.
inline constexpr std::string_view GeneDelimiterChars = "\t ,.:;=";
inline constexpr TCharSet GeneDelimiters = MakeCharSet(GeneDelimiterChars);

// A gene line may state at most this many bytes more than there are characters after its size
// token; a larger size is refused as invalid instead of being allocated. Missing bytes read as 0.
inline constexpr int32_t MaxMissingGeneBytes = 65536;

// The next token of aLine: skips separators from aPosition (counted from 1), then takes the run
// of non-separators. aPosition ends on the separator after the token, or just past the line's
// end. Empty when no token is left. The result refers to aLine's characters.
std::string_view ReadToken(std::string_view aLine, size_t& aPosition, const TCharSet& aDelimiters);

// ReadToken, then the token as a number (StrToIntDef with default 0).
int32_t ReadIntToken(std::string_view aLine, size_t& aPosition, const TCharSet& aDelimiters);

// Reads the first block of the file and adds its genes at the end of aList (nothing is removed).
// EInOutError when the file cannot be read; EInvalidFile for a gene line without a name or with a
// size far beyond what the line holds; ERangeError for a byte outside 0..255. Genes added before
// a failure stay in the list.
void LoadGenes(TGeneItemList& aList, const std::string& aFileName);

// Writes all items as one block at the end of the file, creating it when there is none. After a
// failure the file keeps what was written before it.
void AppendGenes(const TGeneItemList& aList, const std::string& aFileName);

// Writes all items as the file's only block. The new contents go to a temporary file in the
// same folder that replaces the old file only once it is complete, so a failure leaves the old
// file as it was.
void SaveGenes(const TGeneItemList& aList, const std::string& aFileName);
