#include "Worms/core/GeneFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Rtl/CodePage.h"
#include "Rtl/CodePageBytes.h"
#include "Rtl/Exceptions.h"
#include "Rtl/StrToInt.h"
#include "Rtl/TextFile.h"
#include "Worms/core/GeneBytesReader.h"
#include "Worms/core/WormExceptions.h"

namespace {

// The byte-order mark of UTF-8, which text editors may put at the start of a file.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Whether aText is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsUtf8(std::string_view aText) {
    size_t i = 0;
    while (i < aText.size()) {
        const auto lead = static_cast<unsigned char>(aText[i]);
        const size_t length = CodePageBytes::Utf8LengthOfLead(lead);
        if (length == 0 || aText.size() - i < length) return false;
        // The bounds of the second byte, narrower after the leads of overlong forms, surrogates
        // and values past U+10FFFF.
        const unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(aText[i + k]);
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return false;
        }
        i += length;
    }
    return true;
}

// Progress is told after about this many bytes read, or items written.
constexpr uint64_t kProgressBytes = uint64_t{1} << 18;
constexpr int32_t kProgressItems = 1024;

// A name is written as it is, except for the two characters that would break the file's
// structure for every later gene: a line feed (splits the line) and a byte 26 (ends the file).
// Both become a space, a separator like the ones a name may already hold.
std::string NameForFile(const std::string& aName) {
    std::string text = ToCodePage(aName);
    for (char& c : text) {
        if (c == '\n' || c == '\x1A') c = ' ';
    }
    return text;
}

void WriteBlock(const TGeneItemList& aList, TTextFile& aFile, const TProgress& aProgress) {
    const int32_t count = aList.Count();
    aFile.WriteLine(std::to_string(count));
    for (int32_t i = 0; i < count; ++i) {
        if (i % kProgressItems == 0) ReportProgress(aProgress, static_cast<uint64_t>(i), static_cast<uint64_t>(count));
        aFile.Write(NameForFile(aList.Name(i)));
        aFile.Write(" = ");
        // An item without a gene is written as an empty one.
        if (const TGene* gene = aList.Gene(i)) {
            gene->Save(aFile);
        } else {
            aFile.WriteLine("0;");
        }
    }
    ReportProgress(aProgress, static_cast<uint64_t>(count), static_cast<uint64_t>(count));
}

// The lines of a gene file read one by one, counted, with the gene lines' sizes kept within what
// the file can call for.
class TGeneLineReader {
public:
    TGeneLineReader(const std::string& aFileName, const TProgress& aProgress) : FProgress(aProgress) {
        FSize = FFile.OpenReadRegular(aFileName);
    }

    bool AtEnd() { return FFile.Eof(); }
    void NextLine() {
        FFile.ReadLine(FLine);
        ++FLineNumber;
        if (FProgress && FFile.BytesRead() - FReported >= kProgressBytes) {
            FReported = FFile.BytesRead();
            ReportProgress(FProgress, FReported, FSize);
        }
    }
    const std::string& Line() const { return FLine; }
    int64_t LineNumber() const { return FLineNumber; }
    TTextFile& File() { return FFile; }

    // The count of the current line (its first token), or nullopt when that is no number.
    std::optional<int32_t> Count() const {
        size_t position = 1;
        return TryStrToInt(ReadToken(FLine, position, GeneDelimiters));
    }

    // Reads the current line as a gene line and adds its gene to aList.
    void AddGene(TGeneItemList& aList) {
        size_t position = 1;
        const std::string_view name = ReadToken(FLine, position, GeneDelimiters);
        if (name.empty()) throw EInvalidFile();
        const int32_t size = ReadIntToken(FLine, position, GeneDelimiters);
        CheckSize(position, size);
        auto gene = std::make_unique<TGene>();
        gene->SetSize(size);
        if (size > 0) ReadGeneBytes(FLine, position, *gene);
        aList.AddObject(FUtf8Names && IsUtf8(name) ? std::string(name) : FromCodePage(name), std::move(gene));
    }

    // The current line begins with UTF-8's byte-order mark: the mark is taken off, and names are
    // read as UTF-8 from now on.
    void TakeUtf8Mark() {
        FLine.erase(0, kUtf8Mark.size());
        FUtf8Names = true;
    }

    void Close() {
        if (FProgress) ReportProgress(FProgress, FFile.BytesRead(), FSize);
        FFile.Close();
    }

private:
    // A size beyond what the line holds is allocated and filled with 0, within bounds: per line
    // and for the whole reading.
    void CheckSize(size_t aPosition, int32_t aSize) {
        const int64_t charactersLeft = static_cast<int64_t>(FLine.size()) - static_cast<int64_t>(aPosition) + 1;
        const int64_t missing = int64_t{aSize} - charactersLeft;
        if (missing <= 0) return;
        if (missing > MaxMissingGeneBytes) {
            throw EGeneLineError(FLineNumber, "the gene size " + std::to_string(aSize) + " is far beyond what the line holds");
        }
        FMissing += missing;
        if (FMissing > MaxMissingGeneBytesInFile) {
            throw EGeneLineError(FLineNumber, "the gene sizes up to this line call for " + std::to_string(FMissing) +
                                                  " bytes that their lines do not hold; a gene file may leave out at most " +
                                                  std::to_string(MaxMissingGeneBytesInFile) + " bytes in all");
        }
    }

    TTextFile FFile;
    TProgress FProgress;
    uint64_t FSize = 0;   // what is read at most: the file's size when it was opened
    uint64_t FReported = 0;
    std::string FLine;
    int64_t FLineNumber = 0;
    int64_t FMissing = 0;
    bool FUtf8Names = false;
};

// The encoding a byte-order mark at the start of aLine names, for a mark that is not UTF-8's;
// empty when there is none.
std::string ForeignMark(std::string_view aLine) {
    if (aLine.starts_with(std::string_view("\xFF\xFE\0\0", 4))) return "UTF-32 text (little-endian)";
    if (aLine.starts_with(std::string_view("\0\0\xFE\xFF", 4))) return "UTF-32 text (big-endian)";
    if (aLine.starts_with("\xFF\xFE")) return "UTF-16 text (little-endian)";
    if (aLine.starts_with("\xFE\xFF")) return "UTF-16 text (big-endian)";
    return {};
}

// The tokens of aLine.
std::vector<std::string_view> Tokens(std::string_view aLine) {
    std::vector<std::string_view> tokens;
    size_t position = 1;
    for (std::string_view token = ReadToken(aLine, position, GeneDelimiters); !token.empty();
         token = ReadToken(aLine, position, GeneDelimiters))
        tokens.push_back(token);
    return tokens;
}

bool IsNumber(std::string_view aToken) { return TryStrToInt(aToken).has_value(); }

// What a line after the blocks is: a lone count opens a block; a name followed by numbers (the
// size and bytes) is a gene line; anything else is no part of a gene file.
enum class TLineKind { Blank, Count, Gene, Other };

TLineKind KindOfLineAfterBlocks(std::string_view aLine) {
    const std::vector<std::string_view> tokens = Tokens(aLine);
    if (tokens.empty()) return TLineKind::Blank;
    if (tokens.size() == 1) return IsNumber(tokens[0]) ? TLineKind::Count : TLineKind::Other;
    for (size_t i = 1; i < tokens.size(); ++i)
        if (!IsNumber(tokens[i])) return TLineKind::Other;
    return TLineKind::Gene;
}

// Reads the rest of a file, as ReadGeneFile describes, into aReading; errors of the library's
// reading pass on to the caller.
void ReadBlocks(TGeneLineReader& aReader, TGeneItemList& aList, TGeneFileReading& aReading) {
    using TOutcome = TGeneFileReading::TOutcome;
    const auto addGene = [&] {
        if (aReading.Genes == std::numeric_limits<int32_t>::max()) {
            throw EGeneLineError(aReader.LineNumber(), "the file holds more genes than a list can");
        }
        aReader.AddGene(aList);
        ++aReading.Genes;
    };

    // Fields are set one by one, so that what was learnt before (the byte-order mark) stays.
    const auto notGeneFile = [&](int64_t aLine, const std::string& aProblem) {
        aReading.Outcome = TOutcome::NotGeneFile;
        aReading.Line = aLine;
        aReading.Problem = aProblem;
    };
    aReader.NextLine();
    if (aReader.Line().starts_with(kUtf8Mark)) {
        aReader.TakeUtf8Mark();
        aReading.Utf8Mark = true;
    } else if (const std::string encoding = ForeignMark(aReader.Line()); !encoding.empty()) {
        notGeneFile(aReading.Line, "it is " + encoding + ", as its byte-order mark says, and a gene file is 8-bit text "
                                   "(Windows-1252; or UTF-8 with a byte-order mark)");
        return;
    }
    const std::optional<int32_t> firstCount = aReader.Count();
    if (!firstCount) {
        if (KindOfLineAfterBlocks(aReader.Line()) == TLineKind::Blank) {
            while (!aReader.AtEnd()) {
                aReader.NextLine();
                if (KindOfLineAfterBlocks(aReader.Line()) != TLineKind::Blank) {
                    notGeneFile(1, "holds no count of genes, yet lines follow it");
                    return;
                }
            }
            return;
        }
        notGeneFile(1, "is no count of genes");
        return;
    }
    aReading.Blocks = 1;
    for (int32_t i = 0; i < *firstCount; ++i) {
        aReader.NextLine();
        addGene();
        aReading.FirstBlockGenes = aReading.Genes;
    }

    int32_t pending = 0;   // gene lines the current block's count still promises
    while (!aReader.AtEnd()) {
        aReader.NextLine();
        if (pending > 0) {
            --pending;
            addGene();
            continue;
        }
        switch (KindOfLineAfterBlocks(aReader.Line())) {
            case TLineKind::Blank: break;
            case TLineKind::Count:
                ++aReading.Blocks;
                pending = std::max(0, *aReader.Count());
                break;
            case TLineKind::Gene:
                addGene();
                ++aReading.GenesBeyondCounts;
                break;
            case TLineKind::Other:
                notGeneFile(aReader.LineNumber(), "is neither a gene (a name, then numbers) nor a count of genes");
                return;
        }
    }
    if (pending > 0) {
        // As in the first block: a gene line past the end has no name.
        aReader.NextLine();
        throw EInvalidFile();
    }
    if (aReader.File().StoppedAtEndMark() && aReader.File().Size() > aReader.File().BytesRead() + 1) {
        notGeneFile(aReading.Line, "the file goes on after an end-of-file mark (a byte 26) at byte " +
                                       std::to_string(aReader.File().BytesRead() + 1));
    }
}

}  // namespace

std::string_view ReadToken(std::string_view aLine, size_t& aPosition, const TCharSet& aDelimiters) {
    size_t index = aPosition == 0 ? 0 : aPosition - 1;
    const size_t length = aLine.size();
    while (index < length && aDelimiters[static_cast<unsigned char>(aLine[index])]) ++index;
    const size_t start = index;
    while (index < length && !aDelimiters[static_cast<unsigned char>(aLine[index])]) ++index;
    aPosition = index + 1;
    return aLine.substr(start, index - start);
}

int32_t ReadIntToken(std::string_view aLine, size_t& aPosition, const TCharSet& aDelimiters) {
    return StrToIntDef(ReadToken(aLine, aPosition, aDelimiters), 0);
}

void LoadGenes(TGeneItemList& aList, const std::string& aFileName) {
    TGeneLineReader reader(aFileName, {});
    reader.NextLine();
    size_t position = 1;
    const int32_t count = ReadIntToken(reader.Line(), position, GeneDelimiters);
    for (int32_t i = 0; i < count; ++i) {
        reader.NextLine();
        reader.AddGene(aList);
    }
    reader.Close();
}

TGeneFileReading ReadGeneFile(TGeneItemList& aList, const std::string& aFileName, const TProgress& aProgress) {
    TGeneFileReading reading;
    TGeneLineReader reader(aFileName, aProgress);
    const auto damaged = [&](const std::string& aProblem, int64_t aLine) {
        reading.Outcome = TGeneFileReading::TOutcome::Damaged;
        reading.Line = aLine;
        reading.Problem = aProblem;
    };
    try {
        ReadBlocks(reader, aList, reading);
    } catch (const EGeneLineError& e) {
        damaged(e.Reason(), e.Line());
    } catch (const EInvalidFile& e) {
        damaged(e.what(), reader.LineNumber());
    } catch (const ERangeError& e) {
        damaged(e.what(), reader.LineNumber());
    } catch (const EOutOfMemory& e) {
        damaged(e.what(), reader.LineNumber());
    }
    reader.Close();
    return reading;
}

void AppendGenes(const TGeneItemList& aList, const std::string& aFileName) {
    TTextFile file;
    file.Append(aFileName);
    WriteBlock(aList, file, {});
    file.Close();
}

void SaveGenes(const TGeneItemList& aList, const std::string& aFileName, const TGeneFileSaveOptions& anOptions) {
    TFileReplacement replacement(aFileName, anOptions.HardLinks, anOptions.Expected);
    TTextFile file;
    file.AttachForWriting(replacement.Handle());
    WriteBlock(aList, file, anOptions.Progress);
    file.Close();
    replacement.Commit();
}
