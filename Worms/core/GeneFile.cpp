#include "Worms/core/GeneFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "Rtl/CodePage.h"
#include "Rtl/Exceptions.h"
#include "Rtl/StrToInt.h"
#include "Rtl/TextFile.h"
#include "Worms/core/GeneBytesReader.h"
#include "Worms/core/WormExceptions.h"

namespace {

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

void WriteBlock(const TGeneItemList& aList, TTextFile& aFile) {
    const int32_t count = aList.Count();
    aFile.WriteLine(std::to_string(count));
    for (int32_t i = 0; i < count; ++i) {
        aFile.Write(NameForFile(aList.Name(i)));
        aFile.Write(" = ");
        // An item without a gene is written as an empty one.
        if (const TGene* gene = aList.Gene(i)) {
            gene->Save(aFile);
        } else {
            aFile.WriteLine("0;");
        }
    }
}

// Creates a new file beside aFileName, under a hidden name of its own, and returns that name.
// The base name is shortened so that the temporary name stays within the file system's limit
// wherever aFileName itself does.
std::string CreateTemporaryBeside(const std::string& aFileName, TTextFile& aFile) {
    static std::atomic<unsigned> counter{0};
    constexpr size_t kMaxBaseLength = 200;
    constexpr int kAttempts = 100;
    const size_t slash = aFileName.rfind('/');
    const size_t baseStart = slash == std::string::npos ? 0 : slash + 1;
    const std::string folder = aFileName.substr(0, baseStart);
    const std::string base = aFileName.substr(baseStart, kMaxBaseLength);
    for (int attempt = 1;; ++attempt) {
        std::string name = folder + "." + base + ".tmp-" + std::to_string(::getpid()) + "-" +
                           std::to_string(counter.fetch_add(1));
        try {
            aFile.CreateNew(name);
            return name;
        } catch (const EInOutError& e) {
            if (e.ErrorCode() != EEXIST || attempt == kAttempts) throw;
        }
    }
}

void CheckGeneSize(std::string_view aLine, size_t aPosition, int32_t aSize, int64_t aLineNumber) {
    const int64_t charactersLeft = static_cast<int64_t>(aLine.size()) - static_cast<int64_t>(aPosition) + 1;
    if (aSize > charactersLeft + MaxMissingGeneBytes) {
        throw EInvalidFile("Line " + std::to_string(aLineNumber) + ": the gene size " +
                           std::to_string(aSize) + " is far beyond what the line holds");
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
    TTextFile file;
    file.OpenRead(aFileName);
    std::string line;
    file.ReadLine(line);
    size_t position = 1;
    const int32_t count = ReadIntToken(line, position, GeneDelimiters);
    for (int32_t i = 0; i < count; ++i) {
        file.ReadLine(line);
        position = 1;
        const std::string_view name = ReadToken(line, position, GeneDelimiters);
        if (name.empty()) throw EInvalidFile();
        const int32_t size = ReadIntToken(line, position, GeneDelimiters);
        CheckGeneSize(line, position, size, int64_t{i} + 2);
        auto gene = std::make_unique<TGene>();
        gene->SetSize(size);
        if (size > 0) ReadGeneBytes(line, position, *gene);
        aList.AddObject(FromCodePage(name), std::move(gene));
    }
    file.Close();
}

void AppendGenes(const TGeneItemList& aList, const std::string& aFileName) {
    TTextFile file;
    file.Append(aFileName);
    WriteBlock(aList, file);
    file.Close();
}

void SaveGenes(const TGeneItemList& aList, const std::string& aFileName) {
    if (aFileName.empty()) throw EInOutError(ENOENT);
    TTextFile file;
    const std::string temporary = CreateTemporaryBeside(aFileName, file);
    try {
        WriteBlock(aList, file);
        file.Sync();
        file.Close();
        if (std::rename(temporary.c_str(), aFileName.c_str()) != 0) throw EInOutError(errno);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
}
