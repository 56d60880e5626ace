#pragma once

#include <string>

// The rule for a gene's name that a program asks for: a name must come back from the gene
// file as it went in. So it is one token of a gene line (no separator of GeneDelimiters), holds
// no control character, and only characters that the file's 8-bit code page holds.

// Why aName (UTF-8) cannot name a gene, as a phrase to show the user; empty when it can.
std::string GeneNameProblem(const std::string& aName);

inline bool IsGeneName(const std::string& aName) { return GeneNameProblem(aName).empty(); }
