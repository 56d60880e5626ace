#pragma once

#include <cstddef>

#include "Worms/core/Gene.h"

// The reader's unit of work: the byte tokens of up to 64 characters of a gene line.
inline constexpr size_t kGeneBytesBlock = 64;

// Where the reading of a gene line stands: the next block starts at Block (on a separator or on
// a token's first character) and the next byte goes to Out.
struct TGeneBytesCursor {
    const char* Block;
    TWormData* Out;
};

// Reads the tokens of the block at aCursor.Block one by one (any token shape, ERangeError for a
// value outside 0..255) and moves aCursor past them: to the first token the block does not hold
// whole. aLineEnd ends the line, anOutEnd the gene.
void ReadGeneBytesBlock(TGeneBytesCursor& aCursor, const char* aLineEnd, const TWormData* anOutEnd);

// The whole line through the wide path (GeneBytesReaderAvx512.cpp); only called when the
// processor has AVX-512 with byte compression.
void ReadGeneBytesAvx512(TGeneBytesCursor aCursor, const char* aLineEnd, TWormData* anOutEnd);
bool Avx512GeneBytesSupported();
