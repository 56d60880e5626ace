#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Rtl/FileReplacement.h"
#include "Rtl/Progress.h"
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
// All the gene lines of one reading together may state at most this many bytes more than their
// characters after the size tokens, so that what a reading allocates for genes stays within the
// file's size and this allowance.
inline constexpr int64_t MaxMissingGeneBytesInFile = int64_t{16} << 20;

// The next token of aLine: skips separators from aPosition (counted from 1), then takes the run
// of non-separators. aPosition ends on the separator after the token, or just past the line's
// end. Empty when no token is left. The result refers to aLine's characters.
std::string_view ReadToken(std::string_view aLine, size_t& aPosition, const TCharSet& aDelimiters);

// ReadToken, then the token as a number (StrToIntDef with default 0).
int32_t ReadIntToken(std::string_view aLine, size_t& aPosition, const TCharSet& aDelimiters);

// Reads the first block of the file and adds its genes at the end of aList (nothing is removed).
// EInOutError when the file cannot be read; EInvalidFile for a gene line without a name;
// EGeneLineError (an EInvalidFile) for a gene size far beyond what the line holds or beyond
// MaxMissingGeneBytesInFile; ERangeError for a byte outside 0..255. Genes added before a failure
// stay in the list.
void LoadGenes(TGeneItemList& aList, const std::string& aFileName);

// How ReadGeneFile found a file.
struct TGeneFileReading {
    enum class TOutcome {
        Complete,      // read to its end as a gene file (an empty file is one, of no genes)
        NotGeneFile,   // its first line is no count, or what follows its blocks is no gene
        Damaged,       // a block could not be read: the error of LoadGenes at Line
    };
    TOutcome Outcome = TOutcome::Complete;
    // Where reading stopped (NotGeneFile, Damaged), counted from 1; 0 where no line is meant.
    int64_t Line = 0;
    // NotGeneFile: why, said of line Line ("is no count of genes"), or of the file when Line is 0;
    // Damaged: the error's message ("Not a Quobbat ?", "Range check error", ...), without the line.
    std::string Problem;
    int32_t Genes = 0;              // genes added to the list
    int32_t FirstBlockGenes = 0;    // of them, the first block's: what LoadGenes adds
    int32_t Blocks = 0;             // count lines read: 0 for a file without any token
    int32_t GenesBeyondCounts = 0;  // of them, gene lines after their block's count was read
    // The file began with the byte-order mark of UTF-8 (EF BB BF): it was read past the mark,
    // with its names as UTF-8 (a name that is no UTF-8 as the code page), as a text editor
    // saved it. Writing it again writes the gene file's own code page, without the mark.
    bool Utf8Mark = false;

    bool Empty() const { return Outcome == TOutcome::Complete && Blocks == 0; }
    // Genes that LoadGenes would leave unread.
    int32_t GenesBeyondFirstBlock() const { return Genes - FirstBlockGenes; }
};

// Reads the whole file, as a program that keeps it needs to: the first block as LoadGenes does,
// then every later block (a count line alone, then that many gene lines) and every gene line
// that follows its block's count, adding all their genes at the end of aList. Blank lines
// between blocks are skipped. A line after the blocks that is neither a lone count nor a gene
// line of a name and numbers (the size and bytes), and anything after a byte 26 that ends the
// reading, make the file NotGeneFile; so does a first line without a count, unless the file
// holds no token at all, and so does a file that begins with the byte-order mark of UTF-16 or
// UTF-32 (Line 0, the problem naming the encoding). A file that begins with the mark of UTF-8 is
// read past it (Utf8Mark). Failures of reading the blocks end it Damaged. Genes read before the
// end stay in the list in every case. aProgress hears the bytes read of the file's size.
// Throws EInOutError when the file cannot be read, ECancelled when aProgress cancels.
TGeneFileReading ReadGeneFile(TGeneItemList& aList, const std::string& aFileName, const TProgress& aProgress = {});

// Writes all items as one block at the end of the file, creating it when there is none. After a
// failure the file keeps what was written before it.
void AppendGenes(const TGeneItemList& aList, const std::string& aFileName);

struct TGeneFileSaveOptions {
    // A file with other names (hard links) is refused unless Break is given.
    TFileReplacement::THardLinks HardLinks = TFileReplacement::THardLinks::Refuse;
    // Hears the items written of the list's count; may cancel (ECancelled).
    TProgress Progress;
    // When given: the file as it was looked at before; the save is made only while the name
    // still leads to that file (ESTALE otherwise).
    const TReplaceTarget* Expected = nullptr;
};

// Writes all items as the file's only block, through TFileReplacement: the old file is replaced
// only once the new contents are complete and stored, keeping its permissions, owner and links;
// a failure or a cancel leaves it as it was. Throws what TFileReplacement throws (EACCES for a
// read-only file, EMLINK for a file with other names, ...), EInOutError for a failed write.
void SaveGenes(const TGeneItemList& aList, const std::string& aFileName, const TGeneFileSaveOptions& anOptions = {});
