#include "fuzz/GeneFileFuzzEntry.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "Rtl/CodePage.h"
#include "Rtl/Exceptions.h"
#include "Rtl/TextFile.h"
#include "Worms/GeneCollection.h"
#include "Worms/GeneFile.h"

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

bool SameGene(const TGene* aLeft, const TGene* aRight) {
    if (aLeft == nullptr || aRight == nullptr) return aLeft == aRight;
    if (aLeft->Size() != aRight->Size()) return false;
    return aLeft->Size() <= 0 ||
           std::memcmp(aLeft->Bytes(), aRight->Bytes(), static_cast<size_t>(aLeft->Size())) == 0;
}

}  // namespace

void RunGeneFileReader(const uint8_t* aData, size_t aSize) {
    const TScratchFile input(".in");
    const TScratchFile output(".out");
    {
        TTextFile file;
        file.Rewrite(input.Name());
        file.Write(std::string_view(reinterpret_cast<const char*>(aData), aSize));
        file.Close();
    }

    TGeneCollection first;
    try {
        LoadGenes(first, input.Name());
    } catch (const Exception&) {
        // Bad input is reported by the library's exceptions; what was read so far stays.
    }

    AppendGenes(first, output.Name());
    TGeneCollection second;
    LoadGenes(second, output.Name());

    if (second.Count() != first.Count()) throw std::logic_error("written genes read back in another number");
    for (int32_t i = 0; i < first.Count(); ++i) {
        // Names pass through the code page: what it cannot hold comes back replaced.
        if (second.Name(i) != FromCodePage(ToCodePage(first.Name(i)))) {
            throw std::logic_error("written name read back differently: " + first.Name(i));
        }
        if (!SameGene(first.Gene(i), second.Gene(i))) {
            throw std::logic_error("written gene read back differently: " + first.Name(i));
        }
    }
}
