// The breeding program's session with a long lineage: 10,000 generations of a 3 x 4 grid of
// 120-byte genes (the program's defaults), each bred from a worm of the one before with the
// same partner, a branch every hundred generations. The session keeps each generation's
// parents and seed and breeds its grid again when asked; the plain reference keeps every
// generation's whole grid in the same JSON shape. Counters: the file's size in bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Breeder/io/SessionFile.h"
#include "Rtl/Random.h"

namespace {

constexpr int32_t Generations = 10000;
constexpr int32_t Rows = 3;
constexpr int32_t Cols = 4;
constexpr size_t GeneLength = 120;

TBreederSession LongSession() {
    RandSeed(2026);
    std::vector<TGridSnapshot::TGeneBytes> genes(static_cast<size_t>(Rows) * Cols, TGridSnapshot::TGeneBytes(GeneLength));
    for (auto& gene : genes)
        for (uint8_t& byte : gene) byte = static_cast<uint8_t>(Random(256));
    TBreederSession session;
    TGridSnapshot grid(Rows, Cols, genes, 0, 1);
    for (int32_t g = 1; g < Generations; ++g) {
        if (g % 100 == 0) session.Lineage.SetCurrent(session.Lineage.Current() - 10);
        const int32_t bred = session.Lineage.Breed(grid, {}, {}, static_cast<uint64_t>(g) * 0x9E3779B97F4A7C15ULL);
        const TGridSnapshot next = session.Lineage.GridOf(bred);
        // The next parent: a bred worm of this generation; the partner stays.
        grid = TGridSnapshot(Rows, Cols, next.Genes(), 2 + g % 10, 1);
    }
    session.Grid = grid;
    return session;
}

const TBreederSession& Session() {
    static const TBreederSession session = LongSession();
    return session;
}

std::string Hex(const TGridSnapshot::TGeneBytes& aBytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (const uint8_t byte : aBytes) {
        text += digits[byte >> 4];
        text += digits[byte & 0xF];
    }
    return text;
}

// The plain reference: every generation with its whole grid, each gene in hex.
std::string FullGridsText() {
    const TLineage& lineage = Session().Lineage;
    nlohmann::json generations = nlohmann::json::array();
    for (int32_t g = 0; g < static_cast<int32_t>(lineage.Generations().size()); ++g) {
        const TGridSnapshot grid = lineage.GridOf(g);
        nlohmann::json worms = nlohmann::json::array();
        for (const auto& gene : grid.Genes()) worms.push_back(Hex(gene));
        generations.push_back({{"from", lineage.Generation(g).From}, {"rows", grid.RowCount()}, {"columns", grid.ColCount()},
                               {"parent", grid.Audible()}, {"partner", grid.Frozen()}, {"worms", std::move(worms)}});
    }
    return nlohmann::json({{"generations", std::move(generations)}}).dump(1);
}

void BM_SessionWrite(benchmark::State& state) {
    std::string text;
    for (auto _ : state) {
        text = SessionFile::Format(Session());
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["file_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_SessionWrite)->Unit(benchmark::kMillisecond);

// Reading the session back: parsing, checking every generation, and the grid shown.
void BM_SessionRestore(benchmark::State& state) {
    const std::string text = SessionFile::Format(Session());
    for (auto _ : state) {
        const TBreederSession read = SessionFile::Parse(text);
        benchmark::DoNotOptimize(read.Lineage.GridOf(read.Lineage.Current()));
    }
    state.counters["file_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_SessionRestore)->Unit(benchmark::kMillisecond);

// Going back to a generation: its grid bred again.
void BM_SessionGridOfGeneration(benchmark::State& state) {
    int32_t g = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Session().Lineage.GridOf(g));
        g = (g + 997) % Generations;
    }
}
BENCHMARK(BM_SessionGridOfGeneration)->Unit(benchmark::kMicrosecond);

// The reference: every grid kept whole, read back with its genes decoded.
void BM_FullGridsRestore(benchmark::State& state) {
    const std::string text = FullGridsText();
    for (auto _ : state) {
        const nlohmann::json read = nlohmann::json::parse(text);
        size_t bytes = 0;
        for (const auto& generation : read["generations"])
            for (const auto& worm : generation["worms"]) bytes += worm.get_ref<const std::string&>().size() / 2;
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["file_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_FullGridsRestore)->Unit(benchmark::kMillisecond);

}  // namespace
