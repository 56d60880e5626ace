#pragma once

#include <cstddef>
#include <string_view>

#include "Worms/core/Gene.h"

// Reads the byte tokens of a gene line into aGene (Size() > 0), starting at aPosition (counted
// from 1, where the size token ended): each token as ReadIntToken converts it, 0 for each byte
// the line lacks, tokens beyond the gene's size ignored. ERangeError for a value outside 0..255.
// Takes the fastest way this processor offers.
void ReadGeneBytes(std::string_view aLine, size_t aPosition, TGene& aGene);

// The ways of reading, which give the same bytes and errors; the wide one needs AVX-512 (with
// byte compression) and is taken when the processor has it.
enum class TGeneBytesPath { Portable, Avx512 };
bool GeneBytesPathAvailable(TGeneBytesPath aPath);
// ReadGeneBytes the given way (for tests and benchmarks); the path must be available.
void ReadGeneBytesWith(TGeneBytesPath aPath, std::string_view aLine, size_t aPosition, TGene& aGene);
