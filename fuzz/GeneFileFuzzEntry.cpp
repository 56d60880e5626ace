#include "fuzz/GeneFileFuzzEntry.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "Rtl/CodePage.h"
#include "Rtl/Exceptions.h"
#include "Rtl/TextFile.h"
#include "Worms/core/GeneBytesReader.h"
#include "Worms/core/GeneCollection.h"
#include "Worms/core/GeneFile.h"
#include "Worms/core/WormExceptions.h"

namespace {

// A file in the temporary folder, named for this process, removed again at the end of a run.
class TScratchFile {
public:
    explicit TScratchFile(const char* aSuffix)
        : FName((std::filesystem::temp_directory_path() /
                 ("genefile-fuzz-" + std::to_string(::getpid()) + aSuffix))
                    .string()) {
        std::remove(FName.c_str());
    }
    ~TScratchFile() { std::remove(FName.c_str()); }
    TScratchFile(const TScratchFile&) = delete;
    TScratchFile& operator=(const TScratchFile&) = delete;

    const std::string& Name() const { return FName; }

private:
    std::string FName;
};

// The reader in its plain form, every token through ReadToken and ReadIntToken: the load under
// test must give the same genes and end with the same kind of exception.
void LoadPlainly(TGeneItemList& aList, const std::string& aFileName) {
    TTextFile file;
    file.OpenRead(aFileName);
    std::string line;
    file.ReadLine(line);
    size_t position = 1;
    const int32_t count = ReadIntToken(line, position, GeneDelimiters);
    int64_t missingInFile = 0;
    for (int32_t i = 0; i < count; ++i) {
        file.ReadLine(line);
        position = 1;
        const std::string_view name = ReadToken(line, position, GeneDelimiters);
        if (name.empty()) throw EInvalidFile();
        const int32_t size = ReadIntToken(line, position, GeneDelimiters);
        const int64_t missing = size - static_cast<int64_t>(line.size() - position + 1);
        if (missing > MaxMissingGeneBytes) throw EInvalidFile();
        if (missing > 0 && (missingInFile += missing) > MaxMissingGeneBytesInFile) throw EInvalidFile();
        auto gene = std::make_unique<TGene>();
        gene->SetSize(size);
        for (int32_t b = 0; b < size; ++b) {
            const int32_t value = ReadIntToken(line, position, GeneDelimiters);
            if (value < 0 || value > 255) throw ERangeError();
            gene->SetData(b, static_cast<uint8_t>(value));
        }
        aList.AddObject(FromCodePage(name), std::move(gene));
    }
}

// Loads with aLoad; the result names the kind of exception that ended it, empty when none did.
std::string LoadCatching(void (*aLoad)(TGeneItemList&, const std::string&), TGeneCollection& aList,
                         const std::string& aFileName) {
    try {
        aLoad(aList, aFileName);
    } catch (const EInvalidFile&) {
        return "EInvalidFile";
    } catch (const ERangeError&) {
        return "ERangeError";
    }
    return {};
}

bool SameGene(const TGene* aLeft, const TGene* aRight) {
    if (aLeft == nullptr || aRight == nullptr) return aLeft == aRight;
    if (aLeft->Size() != aRight->Size()) return false;
    return aLeft->Size() <= 0 ||
           std::memcmp(aLeft->Bytes(), aRight->Bytes(), static_cast<size_t>(aLeft->Size())) == 0;
}

// Throws std::logic_error where aRead differs from anExpected. With aWritten the names are
// compared as they come back through the code page: what it cannot hold comes back replaced.
void ExpectSameItems(const TGeneCollection& anExpected, const TGeneCollection& aRead, bool aWritten) {
    if (aRead.Count() != anExpected.Count()) throw std::logic_error("genes read in another number");
    for (int32_t i = 0; i < anExpected.Count(); ++i) {
        const std::string name = aWritten ? FromCodePage(ToCodePage(anExpected.Name(i))) : anExpected.Name(i);
        if (aRead.Name(i) != name) throw std::logic_error("name read differently: " + anExpected.Name(i));
        if (!SameGene(anExpected.Gene(i), aRead.Gene(i))) {
            throw std::logic_error("gene read differently: " + anExpected.Name(i));
        }
    }
}

// Every gene line of aText (a name, then a size within what the line could hold) read by each
// way of reading that this processor has, from a copy that ends where the line ends, so that a
// sanitizer sees any read past it: the ways must give the same bytes, or the same exception.
void CompareGeneBytesPaths(std::string_view aText) {
    std::vector<TGeneBytesPath> paths;
    for (const TGeneBytesPath path : {TGeneBytesPath::Portable, TGeneBytesPath::Avx512})
        if (GeneBytesPathAvailable(path)) paths.push_back(path);
    for (size_t start = 0; start < aText.size();) {
        const size_t end = std::min(aText.find('\n', start), aText.size());
        const std::string_view line = aText.substr(start, end - start);
        start = end + 1;
        size_t position = 1;
        if (ReadToken(line, position, GeneDelimiters).empty()) continue;
        const int32_t size = ReadIntToken(line, position, GeneDelimiters);
        if (size <= 0 || size > static_cast<int64_t>(line.size()) + 64) continue;
        const auto copy = std::make_unique<char[]>(line.size());
        std::memcpy(copy.get(), line.data(), line.size());
        std::string first;
        for (const TGeneBytesPath path : paths) {
            TGene gene;
            gene.SetSize(size);
            std::string result;
            try {
                ReadGeneBytesWith(path, std::string_view(copy.get(), line.size()), position, gene);
                result.assign(reinterpret_cast<const char*>(gene.Bytes()), static_cast<size_t>(size));
            } catch (const ERangeError&) {
                result = "ERangeError";
            }
            if (path == paths.front()) {
                first = std::move(result);
            } else if (result != first) {
                throw std::logic_error("the ways of reading a gene line give different bytes");
            }
        }
    }
}

}  // namespace

bool WideGeneBytesPathFuzzed() { return GeneBytesPathAvailable(TGeneBytesPath::Avx512); }

void RunGeneFileReader(const uint8_t* aData, size_t aSize) {
    CompareGeneBytesPaths(std::string_view(reinterpret_cast<const char*>(aData), aSize));

    const TScratchFile input(".in");
    const TScratchFile output(".out");
    {
        TTextFile file;
        file.Rewrite(input.Name());
        file.Write(std::string_view(reinterpret_cast<const char*>(aData), aSize));
        file.Close();
    }

    // Bad input is reported by the library's exceptions; what was read so far stays.
    TGeneCollection first;
    const std::string firstEnd = LoadCatching(LoadGenes, first, input.Name());
    TGeneCollection plain;
    if (LoadCatching(LoadPlainly, plain, input.Name()) != firstEnd) {
        throw std::logic_error("the reader and its plain form end differently");
    }
    ExpectSameItems(first, plain, false);

    AppendGenes(first, output.Name());
    TGeneCollection second;
    LoadGenes(second, output.Name());

    ExpectSameItems(first, second, true);

    // The whole file read as a program reads it: its first block is what LoadGenes read, and a
    // first block that LoadGenes could not read leaves it damaged there.
    TGeneCollection whole;
    const TGeneFileReading reading = ReadGeneFile(whole, input.Name());
    if (reading.Genes != whole.Count() || reading.FirstBlockGenes > reading.Genes)
        throw std::logic_error("the whole reading miscounts its genes");
    TGeneCollection firstBlock;
    for (int32_t i = 0; i < reading.FirstBlockGenes; ++i)
        firstBlock.AddObject(whole.Name(i), std::make_unique<TGene>(whole.Gene(i)));
    if (reading.Utf8Mark) {
        // Read past UTF-8's mark, which LoadGenes takes as part of the count: its first block is
        // what LoadGenes reads of the rest, with the names read as UTF-8 instead.
        const TScratchFile rest(".rest");
        {
            TTextFile file;
            file.Rewrite(rest.Name());
            file.Write(std::string_view(reinterpret_cast<const char*>(aData), aSize).substr(3));
            file.Close();
        }
        TGeneCollection markless;
        const std::string marklessEnd = LoadCatching(LoadGenes, markless, rest.Name());
        if (markless.Count() != firstBlock.Count()) throw std::logic_error("the first block after a mark read differently");
        for (int32_t i = 0; i < markless.Count(); ++i)
            if (!SameGene(markless.Gene(i), firstBlock.Gene(i))) throw std::logic_error("a gene after a mark read differently");
        if (!marklessEnd.empty() && reading.Outcome != TGeneFileReading::TOutcome::Damaged)
            throw std::logic_error("the whole reading passed a first block that LoadGenes could not read");
    } else {
        ExpectSameItems(first, firstBlock, false);
        if (!firstEnd.empty() && reading.Outcome != TGeneFileReading::TOutcome::Damaged)
            throw std::logic_error("the whole reading passed a first block that LoadGenes could not read");
    }
    // What it read, written as one block, reads back whole.
    std::remove(output.Name().c_str());
    AppendGenes(whole, output.Name());
    TGeneCollection again;
    const TGeneFileReading written = ReadGeneFile(again, output.Name());
    if (written.Outcome != TGeneFileReading::TOutcome::Complete) throw std::logic_error("a written file reads as damaged");
    ExpectSameItems(whole, again, true);
}
