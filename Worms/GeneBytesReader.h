#pragma once

#include <cstddef>
#include <string_view>

#include "Worms/Gene.h"

// Reads the byte tokens of a gene line into aGene (Size() > 0), starting at aPosition (counted
// from 1, where the size token ended): each token as ReadIntToken converts it, 0 for each byte
// the line lacks, tokens beyond the gene's size ignored. ERangeError for a value outside 0..255.
void ReadGeneBytes(std::string_view aLine, size_t aPosition, TGene& aGene);
