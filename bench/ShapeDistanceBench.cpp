#include <benchmark/benchmark.h>

#include "Rtl/Random.h"
#include "Worms/core/Breeding.h"
#include "Worms/core/Gene.h"
#include "Worms/core/ShapeDistance.h"

namespace {

// Two random genes of 2000 bytes, each walked, fitted and resampled, then compared.
void BM_ShapeDistance2000(benchmark::State& state) {
    RandSeed(11);
    TGene first;
    TGene second;
    first.SetSize(2000);
    second.SetSize(2000);
    FillRandom(first);
    FillRandom(second);
    for (auto _ : state) benchmark::DoNotOptimize(ShapeDistance(first, second));
}
BENCHMARK(BM_ShapeDistance2000)->Unit(benchmark::kMicrosecond);

// The comparison alone, as breeding uses it: outlines computed once, compared many times.
void BM_ShapeDistanceOutlines(benchmark::State& state) {
    RandSeed(12);
    TGene first;
    TGene second;
    first.SetSize(120);
    second.SetSize(120);
    FillRandom(first);
    FillRandom(second);
    const TShapeOutline a = ShapeOutline(first);
    const TShapeOutline b = ShapeOutline(second);
    for (auto _ : state) benchmark::DoNotOptimize(ShapeDistance(a, b));
}
BENCHMARK(BM_ShapeDistanceOutlines)->Unit(benchmark::kMicrosecond);

}  // namespace
