/*
 * Times the loading and saving of gene files, and the parsing of one gene line held in memory. The
 * file benchmarks share one sample collection, built on first use and removed with its folder when
 * the program exits. Each reports its speed against the sample file's size, so loading and both
 * ways of writing can be set beside a bare read of the same bytes. The parsing benchmarks work on
 * one generated line and count gene bytes instead, so the block-wise paths compare directly with
 * the token loop.
 */
#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "Rtl/Exceptions.h"
#include "Worms/core/GeneBytesReader.h"
#include "Worms/core/GeneCollection.h"
#include "Worms/core/GeneFile.h"

namespace {

constexpr int kGenes = 1000;
constexpr int32_t kGeneSize = 5000;

// A collection of 1000 genes of 5000 random bytes and its file (about 20 MB), made once.
class SampleCollection {
public:
    SampleCollection()
        : FFolder(std::filesystem::temp_directory_path() / ("genefile-bench-" + std::to_string(::getpid()))) {
        // The folder must exist before SaveGenes writes into it; the process id in its name keeps
        // two runs at once apart.
        std::filesystem::create_directories(FFolder);
        // A fixed seed gives the same genes, and so the same file, in every run.
        std::mt19937 random(12345);
        for (int i = 0; i < kGenes; ++i) {
            auto gene = std::make_unique<TGene>();
            gene->SetSize(kGeneSize);
            for (int32_t b = 0; b < kGeneSize; ++b) gene->SetData(b, static_cast<uint8_t>(random() & 0xFF));
            FList.AddObject("gene" + std::to_string(i), std::move(gene));
        }
        SaveGenes(FList, FileName());
    }
    ~SampleCollection() {
        // The error_code overload reports a failure here instead of throwing, which a destructor
        // must not do.
        std::error_code ignored;
        std::filesystem::remove_all(FFolder, ignored);
    }
    SampleCollection(const SampleCollection&) = delete;
    SampleCollection& operator=(const SampleCollection&) = delete;

    const TGeneCollection& List() const { return FList; }
    std::string FileName() const { return (FFolder / "genes.txt").string(); }
    // The writing benchmarks use this second name, so the sample file stays intact for the reading
    // ones.
    std::string ScratchName() const { return (FFolder / "scratch.txt").string(); }
    int64_t FileBytes() const { return static_cast<int64_t>(std::filesystem::file_size(FileName())); }

    static const SampleCollection& Get() {
        // The library may call a benchmark function several times while it settles on an iteration
        // count; the static keeps the sample from being rebuilt each time. Callers fetch it before
        // their timed loop, so building it is not measured.
        static const SampleCollection sample;
        return sample;
    }

private:
    std::filesystem::path FFolder;
    TGeneCollection FList;
};

// The reference: the file's bytes read into memory, nothing else.
void BM_ReadFileBytes(benchmark::State& state) {
    const SampleCollection& sample = SampleCollection::Get();
    std::string bytes(static_cast<size_t>(sample.FileBytes()), '\0');
    for (auto _ : state) {
        const int handle = ::open(sample.FileName().c_str(), O_RDONLY | O_CLOEXEC);
        if (handle < 0) throw EInOutError(errno);
        size_t total = 0;
        // One read may deliver fewer bytes than asked for, so each further call continues at
        // offset total until the buffer is full.
        while (total < bytes.size()) {
            const ssize_t got = ::read(handle, bytes.data() + total, bytes.size() - total);
            if (got <= 0) break;
            total += static_cast<size_t>(got);
        }
        ::close(handle);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * sample.FileBytes());
}
BENCHMARK(BM_ReadFileBytes)->Unit(benchmark::kMillisecond);

void BM_LoadGenes(benchmark::State& state) {
    const SampleCollection& sample = SampleCollection::Get();
    for (auto _ : state) {
        // A new list for each pass; freeing its genes at the end of the pass is part of the
        // measured time.
        TGeneCollection list;
        LoadGenes(list, sample.FileName());
        benchmark::DoNotOptimize(list.Count());
    }
    state.SetBytesProcessed(state.iterations() * sample.FileBytes());
}
BENCHMARK(BM_LoadGenes)->Unit(benchmark::kMillisecond);

// The safe save: a temporary file, synced to the disk, renamed over the old one.
void BM_SaveGenes(benchmark::State& state) {
    const SampleCollection& sample = SampleCollection::Get();
    for (auto _ : state) SaveGenes(sample.List(), sample.ScratchName());
    state.SetBytesProcessed(state.iterations() * sample.FileBytes());
}
BENCHMARK(BM_SaveGenes)->Unit(benchmark::kMillisecond);

// The same writing without the sync and rename: shows what the safety costs.
void BM_AppendGenesToNewFile(benchmark::State& state) {
    const SampleCollection& sample = SampleCollection::Get();
    for (auto _ : state) {
        // Removing the last pass's file first makes AppendGenes start a new one; otherwise the
        // file would grow with every pass.
        std::remove(sample.ScratchName().c_str());
        AppendGenes(sample.List(), sample.ScratchName());
    }
    state.SetBytesProcessed(state.iterations() * sample.FileBytes());
}
BENCHMARK(BM_AppendGenesToNewFile)->Unit(benchmark::kMillisecond);

// The byte tokens of one gene line, in memory: the reader's block-wise paths against the plain
// reading they replace, ReadIntToken token by token.
std::string SampleGeneLine() {
    std::mt19937 random(777);
    // The 5000 written here must agree with kGeneSize, which sets how many values follow.
    std::string line = "gene = 5000";
    for (int32_t b = 0; b < kGeneSize; ++b) line += ", " + std::to_string(random() & 0xFF);
    return line + ";";
}

// Positions count from 1: the text "gene = 5000" fills 1 to 11, so 12 is the comma before the
// first value. A change to that text must change this number too.
constexpr size_t kBytesStart = 12;   // just after "gene = 5000"

// Argument: 0 the portable reading, 1 the wide one (skipped where the processor lacks it).
void BM_ReadGeneBytes(benchmark::State& state) {
    const auto path = state.range(0) == 0 ? TGeneBytesPath::Portable : TGeneBytesPath::Avx512;
    // Checked before the timed loop, because a path the processor lacks must not be run; after
    // SkipWithError the function has to return by itself.
    if (!GeneBytesPathAvailable(path)) {
        state.SkipWithError("this processor lacks the instructions of this path");
        return;
    }
    const std::string line = SampleGeneLine();
    TGene gene;
    gene.SetSize(kGeneSize);
    for (auto _ : state) {
        ReadGeneBytesWith(path, line, kBytesStart, gene);
        benchmark::DoNotOptimize(gene.Bytes());
    }
    state.SetItemsProcessed(state.iterations() * kGeneSize);
}
BENCHMARK(BM_ReadGeneBytes)->ArgName("wide")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ReadIntTokenLoop(benchmark::State& state) {
    const std::string line = SampleGeneLine();
    TGene gene;
    gene.SetSize(kGeneSize);
    for (auto _ : state) {
        // ReadIntToken moves the position past the token it reads, so each pass must start again
        // at the first value.
        size_t position = kBytesStart;
        for (int32_t b = 0; b < kGeneSize; ++b) {
            const int32_t value = ReadIntToken(line, position, GeneDelimiters);
            // The check belongs to the work compared: a value such as 256 would otherwise be cut
            // to 0 by the cast.
            if (value < 0 || value > 255) throw ERangeError();
            gene.Bytes()[b] = static_cast<TWormData>(value);
        }
        benchmark::DoNotOptimize(gene.Bytes());
    }
    state.SetItemsProcessed(state.iterations() * kGeneSize);
}
BENCHMARK(BM_ReadIntTokenLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
