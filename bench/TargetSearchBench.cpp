#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <algorithm>
#include <vector>

#include "ReachTargets.h"
#include "Rtl/Random.h"
#include "Worms/core/Breeding.h"
#include "Worms/core/TargetSearch.h"

namespace {

// The simulated breeder's start: a random 3 x 4 grid of 120-byte genes.
struct TGrid {
    std::vector<std::unique_ptr<TGene>> Genes;
    std::vector<const TGene*> Cells;

    explicit TGrid(uint64_t aSeed) {
        RandSeed(aSeed);
        for (int32_t i = 0; i < 12; ++i) {
            Genes.push_back(std::make_unique<TGene>());
            Genes.back()->SetSize(kGeneSize);
            FillRandom(*Genes.back());
            Cells.push_back(Genes.back().get());
        }
    }
};

std::unique_ptr<TGene> GeneOf(const TGeneBytes& aBytes) {
    auto gene = std::make_unique<TGene>();
    gene->SetSize(static_cast<int32_t>(aBytes.size()));
    std::copy(aBytes.begin(), aBytes.end(), gene->Bytes());
    return gene;
}

// Candidates bred and compared per second (items per second), on one thread and on one per core
// available (state.range(0)): a
// budget of 20000 toward the spiral, which no search reaches in that time (no stop by distance).
void BM_SearchRate(benchmark::State& state) {
    const TGrid grid(5);
    const auto target = GeneOf(BuiltInTargets()[1].Gene);
    int64_t evaluations = 0;
    for (auto _ : state) {
        TTargetSearchSettings settings;
        settings.StopBelow = 0.0;
        settings.TimeLimit = std::chrono::milliseconds{0};
        settings.EvaluationBudget = 20000;
        settings.Threads = static_cast<int32_t>(state.range(0));
        TTargetSearch search(grid.Cells, std::vector<bool>(12, true), *target, settings);
        evaluations += search.Run().Progress.Evaluations;
    }
    state.SetItemsProcessed(evaluations);
}
BENCHMARK(BM_SearchRate)->Arg(1)->Arg(CoresAvailable())
    ->UseRealTime()->Unit(benchmark::kMillisecond);

// The time to bring a built-in target (state.range(0)) below 0.03 from a random grid on every
// core given to the process, within the default time limit; "reached" counts the runs that got
// there. Each run starts from another grid and seed.
void BM_SearchReach(benchmark::State& state) {
    const TTarget target = BuiltInTargets()[static_cast<size_t>(state.range(0))];
    const auto gene = GeneOf(target.Gene);
    state.SetLabel(target.Name);
    static uint64_t run = 0;
    int64_t reached = 0;
    int64_t evaluations = 0;
    for (auto _ : state) {
        ++run;
        const TGrid grid(run);
        TTargetSearchSettings settings;
        settings.StopBelow = 0.03;
        settings.Seed = run;
        TTargetSearch search(grid.Cells, std::vector<bool>(12, true), *gene, settings);
        const TTargetSearchResult result = search.Run();
        reached += result.Progress.End == TSearchEnd::Reached ? 1 : 0;
        evaluations += result.Progress.Evaluations;
    }
    state.counters["reached"] = benchmark::Counter(static_cast<double>(reached), benchmark::Counter::kAvgIterations);
    state.counters["evaluations"] = benchmark::Counter(static_cast<double>(evaluations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SearchReach)->DenseRange(0, 4)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
