#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Worms/core/Gene.h"

// Genes as text a person passes on (a clipboard, a drop from another program): gene lines as the
// gene file writes them, "name = size, byte, byte, ...;", one a line.

// Text longer than this is refused unread: a pasted text can be of any size.
inline constexpr size_t MaxGeneTextBytes = size_t{64} << 20;

// aGene's gene line under aName, ended by a line feed. Line feeds, carriage returns and byte 26
// in aName become spaces, as the gene file writes them.
std::string GeneLineText(const std::string& aName, const TGene& aGene);

// A gene read from text, under the name its line gave it (UTF-8, as the text was).
struct TNamedGene {
    std::string Name;
    std::shared_ptr<const TGene> Gene;
};

// What ReadGeneText found: the genes in order, or why the text is no gene text.
struct TGeneTextReading {
    std::vector<TNamedGene> Genes;
    // Empty when the text was read whole; else what is wrong, said of the text or of a line
    // ("line 3 is no gene line"); no gene is kept then.
    std::string Problem;
    bool Read() const { return Problem.empty(); }
};

// The genes of aText (UTF-8, lines ended by LF or CR LF, a leading UTF-8 byte-order mark
// skipped): every non-blank line a gene line (a name, then numbers: the size and the bytes), or
// a lone count as a gene file has before its lines, which is skipped. The gene file's reader's
// bounds hold: a size may exceed what its line holds by at most MaxMissingGeneBytes (missing
// bytes read as 0), by MaxMissingGeneBytesInFile for all lines together; a byte lies in 0..255;
// a size is not negative. Text over MaxGeneTextBytes, text of no gene line, and the first line
// that breaks a rule make it refused (Problem).
TGeneTextReading ReadGeneText(std::string_view aText);

// What gene text is, for a message that refuses other text.
inline constexpr const char* GeneTextExpected =
    "gene lines as a gene file holds them, one a line: a name, then the size and the bytes (0 to 255), "
    "as in \"worm = 3, 1, 5, 7;\"";
