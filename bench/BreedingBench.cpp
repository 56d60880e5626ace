#include <benchmark/benchmark.h>

#include "Rtl/Random.h"
#include "Worms/core/Breeding.h"
#include "Worms/core/Gene.h"

namespace {

// The viewer's timer tick: Mutate over 5000 bytes at its probability of 5 and range of 2.
void BM_Mutate5000(benchmark::State& state) {
    RandSeed(7);
    TGene gene;
    gene.SetSize(5000);
    FillRandom(gene);
    TBreedingParams params;
    params.MutationProbability = 5;
    params.MutationRange = 2;
    for (auto _ : state) {
        Mutate(gene, params);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Mutate5000)->Unit(benchmark::kMicrosecond);

}  // namespace
