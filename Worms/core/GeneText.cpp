/*
 * Turns a gene into one line of text and reads such lines back into genes. ReadGeneText cuts lines
 * off the front of its view and checks each one's form and stated size before it allocates the
 * gene, then leaves the bytes to ReadGeneBytes. The first broken rule goes through refuse, which
 * drops the genes gathered so far, so a result holds either genes or a problem.
 */
#include "Worms/core/GeneText.h"

#include <cstdint>
#include <optional>

#include "Rtl/Exceptions.h"
#include "Rtl/StrToInt.h"
#include "Worms/core/GeneBytesReader.h"
#include "Worms/core/GeneFile.h"

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

std::string LineProblem(int64_t aLine, const std::string& aWhat) { return "line " + std::to_string(aLine) + " " + aWhat; }

// The tokens of aLine after the first, all numbers; false when one is not.
bool NumbersFollow(std::string_view aLine, size_t aPosition) {
    // aPosition is a copy, so this look ahead does not move the caller's place in the line.
    for (std::string_view token = ReadToken(aLine, aPosition, GeneDelimiters); !token.empty();
         token = ReadToken(aLine, aPosition, GeneDelimiters))
        if (!TryStrToInt(token)) return false;
    return true;
}

}  // namespace

std::string GeneLineText(const std::string& aName, const TGene& aGene) {
    std::string line = aName;
    // A line break left in the name would split the gene line in two. Separators stay, so a name
    // such as "my worm" does not read back: "worm" would stand where the size belongs.
    for (char& c : line)
        if (c == '\n' || c == '\r' || c == '\x1A') c = ' ';
    line += " = ";
    line += std::to_string(aGene.Size());
    const TWormData* bytes = aGene.Bytes();
    for (int32_t i = 0; i < aGene.Size(); ++i) {
        line += ", ";
        line += std::to_string(bytes[i]);
    }
    line += ";\n";
    return line;
}

TGeneTextReading ReadGeneText(std::string_view aText) {
    TGeneTextReading reading;
    if (aText.size() > MaxGeneTextBytes) {
        reading.Problem = "the text is " + std::to_string(aText.size()) + " bytes long, more than the " +
                          std::to_string(MaxGeneTextBytes) + " bytes taken as genes";
        return reading;
    }
    // The mark's bytes are no separators and would otherwise become part of the first token.
    if (aText.starts_with(kUtf8Mark)) aText.remove_prefix(kUtf8Mark.size());
    const auto refuse = [&reading](std::string aProblem) {
        reading.Genes.clear();
        reading.Problem = std::move(aProblem);
        return reading;
    };
    int64_t lineNumber = 0;
    int64_t missingInAll = 0;
    while (!aText.empty()) {
        const size_t end = aText.find('\n');
        std::string_view line = aText.substr(0, end);
        aText.remove_prefix(end == std::string_view::npos ? aText.size() : end + 1);
        ++lineNumber;
        if (line.ends_with('\r')) line.remove_suffix(1);
        size_t position = 1;
        const std::string_view name = ReadToken(line, position, GeneDelimiters);
        // Lines without a token are skipped but still counted, so a problem names the line as the
        // text has it.
        if (name.empty()) continue;
        const size_t afterName = position;
        const std::string_view sizeToken = ReadToken(line, position, GeneDelimiters);
        // The count is not compared with the genes that follow. A gene may have a number as its
        // name, since its line has a second token.
        if (sizeToken.empty() && TryStrToInt(name)) continue;  // a count line
        const std::optional<int32_t> size = TryStrToInt(sizeToken);
        if (!size || !NumbersFollow(line, afterName)) return refuse(LineProblem(lineNumber, "is no gene line"));
        if (*size < 0) return refuse(LineProblem(lineNumber, "gives a negative size, " + std::to_string(*size)));
        // position stands just after the size token: in "worm = 3, 1, 5, 7;" it is 9 of 18, which
        // leaves 10 characters, so missing is -7.
        const int64_t charactersLeft = static_cast<int64_t>(line.size()) - static_cast<int64_t>(position) + 1;
        const int64_t missing = int64_t{*size} - charactersLeft;
        if (missing > MaxMissingGeneBytes)
            return refuse(LineProblem(lineNumber, "gives the size " + std::to_string(*size) + ", far beyond the bytes it holds"));
        // Only shortfalls are added, so a line with room to spare does not make up for another.
        // 256 lines that each lack 65536 bytes just reach the limit.
        if (missing > 0 && (missingInAll += missing) > MaxMissingGeneBytesInFile)
            return refuse(LineProblem(lineNumber, "brings the sizes beyond what the lines hold by more than " +
                                                      std::to_string(MaxMissingGeneBytesInFile) + " bytes in all"));
        auto gene = std::make_shared<TGene>();
        gene->SetSize(*size);
        try {
            if (*size > 0) ReadGeneBytes(line, position, *gene);
        } catch (const ERangeError&) {
            return refuse(LineProblem(lineNumber, "holds a byte outside 0 to 255"));
        }
        reading.Genes.push_back({std::string(name), std::move(gene)});
    }
    // Reached with no genes when the text is empty or has only blank lines and counts.
    if (reading.Genes.empty()) return refuse("the text holds no gene line");
    return reading;
}
