#include <benchmark/benchmark.h>

#include <vector>

#include "Rtl/Random.h"
#include "Worms/core/Breeding.h"
#include "Worms/core/Gene.h"
#include "Worms/core/VariedBreeding.h"

namespace {

// One breeding step of a 6 x 8 grid of 2000-byte genes from its first cell (the others bred),
// with the candidates per cell given by the argument: 1 is the plain grid, 8 the most.
void BM_BreedGrid6x8Of2000(benchmark::State& state) {
    RandSeed(21);
    std::vector<TGeneBytes> grid(48);
    TGene gene;
    gene.SetSize(2000);
    for (TGeneBytes& bytes : grid) {
        FillRandom(gene);
        bytes.assign(gene.Bytes(), gene.Bytes() + gene.Size());
    }
    TGridBreeding how;
    how.Parent = 0;
    how.Kind = kDefaultBreedingKind;
    how.Candidates = static_cast<int32_t>(state.range(0));
    for (int32_t cell = 1; cell < 48; ++cell) how.Cells.push_back(cell);
    for (auto _ : state) benchmark::DoNotOptimize(BreedGrid(grid, how));
}
BENCHMARK(BM_BreedGrid6x8Of2000)->Arg(1)->Arg(kDefaultCandidates)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
