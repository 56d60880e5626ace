/*
 * Checks how a search over a grid of genes approaches a target gene, how it ends and what it
 * leaves behind. A test builds a case that owns the genes, passes borrowed pointers to a search,
 * runs it, and compares the result with distances computed afresh. The base settings never end a
 * search, so the one limit a test adds, a cancel or an exception explains the end it sees. Run
 * does the work in one call, while Start and Wait split it and must come in that order.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "GeneBytes.h"
#include "Rtl/Random.h"
#include "Worms/core/Breeding.h"
#include "Worms/core/ShapeDistance.h"
#include "Worms/core/TargetSearch.h"
#include "Worms/core/WormExceptions.h"

namespace {

using namespace std::chrono_literals;

// A grid of aCells random genes of 120 bytes (seeded), and a ring of 120 bytes as the target.
struct TSearchCase {
    // Owns the genes that Grid() points to, so the case must outlive what uses those pointers.
    std::vector<std::unique_ptr<TGene>> Genes;
    std::unique_ptr<TGene> Ring;

    // Seeds the shared generator, so cases of equal size begin with the same genes. It also
    // changes the caller's generator state, which matters to a test that compares that state.
    explicit TSearchCase(int32_t aCells = 12) {
        RandSeed(4711);
        for (int32_t i = 0; i < aCells; ++i) {
            Genes.push_back(std::make_unique<TGene>());
            Genes.back()->SetSize(120);
            FillRandom(*Genes.back());
        }
        Bytes ring(120);
        // Multiplying before dividing spreads the bytes over the whole range: i = 1 gives 2, i =
        // 60 gives 128 and i = 119 gives 253, so the cast loses nothing. Dividing first would give
        // 0 throughout.
        for (size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<uint8_t>(i * 256 / 120);
        Ring = GeneOf(ring);
    }

    std::vector<const TGene*> Grid() const {
        std::vector<const TGene*> grid;
        for (const auto& gene : Genes) grid.push_back(gene.get());
        return grid;
    }
    std::vector<bool> AllMayChange() const { return std::vector<bool>(Genes.size(), true); }
};

// Settings that end only by what a test sets: no distance to reach, no time limit, no budget.
TTargetSearchSettings Endless(int32_t aThreads = 2) {
    // The evaluation budget is not set here, so a test that needs one sets it itself.
    TTargetSearchSettings settings;
    settings.StopBelow = 0.0;
    settings.TimeLimit = 0ms;
    settings.Seed = 99;
    settings.Threads = aThreads;
    return settings;
}

// The result's distances are those of its genes, and no cell that may change lies closer than
// the reported best.
void ExpectTrueDistances(const TTargetSearchResult& aResult, const TGene& aTarget, const std::vector<bool>& aMayChange) {
    // The loop indexes both vectors, so unequal sizes must stop it. ASSERT_EQ returns from this
    // helper only; the calling test goes on.
    ASSERT_EQ(aResult.Grid.size(), aResult.Distances.size());
    // A start value meant to lie above the distances met; it would remain if no cell may change.
    double best = 10.0;
    for (size_t i = 0; i < aResult.Grid.size(); ++i) {
        // Compares doubles exactly, so a stored distance must equal a fresh computation to the
        // last bit.
        EXPECT_EQ(ShapeDistance(*aResult.Grid[i], aTarget), aResult.Distances[i]) << "cell " << i;
        if (aMayChange[i]) best = std::min(best, aResult.Distances[i]);
    }
    EXPECT_EQ(best, aResult.Progress.BestDistance);
}

}  // namespace

TEST(TargetSearch, StopsBelowTheDistanceWithTheClosestFirst) {
    const TSearchCase c;
    TTargetSearchSettings settings = Endless();
    settings.StopBelow = 0.03;
    TTargetSearch search(c.Grid(), c.AllMayChange(), *c.Ring, settings);
    const TTargetSearchResult result = search.Run();
    EXPECT_EQ(TSearchEnd::Reached, result.Progress.End);
    EXPECT_LT(result.Progress.BestDistance, 0.03);
    EXPECT_GT(result.Progress.Generations, 0);
    ExpectTrueDistances(result, *c.Ring, c.AllMayChange());
    // Equal neighbours pass, as two cells may lie equally far from the target.
    for (size_t i = 1; i < result.Distances.size(); ++i) EXPECT_LE(result.Distances[i - 1], result.Distances[i]) << i;
}

TEST(TargetSearch, StopsWhenTheBudgetIsSpentOrTheTimeIsUp) {
    const TSearchCase c;
    {
        TTargetSearchSettings settings = Endless();
        settings.EvaluationBudget = 1000;
        TTargetSearch search(c.Grid(), c.AllMayChange(), *c.Ring, settings);
        const TTargetSearchResult result = search.Run();
        EXPECT_EQ(TSearchEnd::BudgetSpent, result.Progress.End);
        EXPECT_LE(result.Progress.Evaluations, 1000);
        // Together with the line above, this allows less than one generation of unspent budget.
        // With 100 candidates per generation, for example, 901 to 1000 evaluations would pass.
        EXPECT_GT(result.Progress.Evaluations, 1000 - kSearchCandidatesPerGeneration);
        ExpectTrueDistances(result, *c.Ring, c.AllMayChange());
    }
    {
        TTargetSearchSettings settings = Endless();
        settings.TimeLimit = 50ms;
        TTargetSearch search(c.Grid(), c.AllMayChange(), *c.Ring, settings);
        const TTargetSearchResult result = search.Run();
        EXPECT_EQ(TSearchEnd::TimeUp, result.Progress.End);
        // Only the lower bound is checked, so a slow machine that overruns the limit does not fail
        // the test.
        EXPECT_GE(result.Progress.Elapsed, 50ms);
        EXPECT_GT(result.Progress.Generations, 0);
    }
}

// Cancelled from its progress handler, the search ends after the next generation with the best
// grid found, which lies closer than the grid it started from.
TEST(TargetSearch, CancelKeepsTheBestGridFound) {
    const TSearchCase c;
    TTargetSearch search(c.Grid(), c.AllMayChange(), *c.Ring, Endless());
    // Read before Run, so this is the distance of the starting grid.
    const double before = search.Progress().BestDistance;
    std::vector<TTargetSearchProgress> reports;
    // The handler cancels in the report of generation 3; one more generation is bred and reported,
    // which makes four reports, the last one carrying the end.
    const TTargetSearchResult result = search.Run([&](const TTargetSearchProgress& aProgress) {
        reports.push_back(aProgress);
        if (aProgress.Generations == 3) search.Cancel();
    });
    EXPECT_EQ(TSearchEnd::Cancelled, result.Progress.End);
    EXPECT_EQ(4, result.Progress.Generations);
    ASSERT_EQ(4U, reports.size());
    EXPECT_EQ(TSearchEnd::Cancelled, reports.back().End);
    for (size_t i = 1; i < reports.size(); ++i) EXPECT_LE(reports[i].BestDistance, reports[i - 1].BestDistance);
    EXPECT_LT(result.Progress.BestDistance, before);
    ExpectTrueDistances(result, *c.Ring, c.AllMayChange());

    // Cancelled from another thread while it runs: it ends, also without a handler.
    TTargetSearch other(c.Grid(), c.AllMayChange(), *c.Ring, Endless());
    // The cancel may arrive before any generation is done, so only the end is checked, not the
    // progress made.
    other.Start();
    other.Cancel();
    other.Wait();
    EXPECT_EQ(TSearchEnd::Cancelled, other.Progress().End);
}

// Fixed cells keep their genes and count for nothing: the target itself among them neither
// ends the search nor is bred from.
TEST(TargetSearch, KeepsFixedCells) {
    TSearchCase c;
    // Must come before Grid() is called, since replacing the gene destroys the one an earlier
    // pointer would refer to.
    c.Genes[5] = std::make_unique<TGene>(c.Ring.get());
    std::vector<bool> mayChange = c.AllMayChange();
    mayChange[0] = false;
    mayChange[5] = false;
    TTargetSearchSettings settings = Endless();
    settings.EvaluationBudget = 2000;
    TTargetSearch search(c.Grid(), mayChange, *c.Ring, settings);
    const TTargetSearchResult result = search.Run();
    EXPECT_EQ(TSearchEnd::BudgetSpent, result.Progress.End);
    EXPECT_EQ(GeneBytes(*c.Genes[0]), GeneBytes(*result.Grid[0]));
    EXPECT_EQ(GeneBytes(*c.Ring), GeneBytes(*result.Grid[5]));
    EXPECT_EQ(0.0, result.Distances[5]);
    // Cell 5 lies at distance 0.0, so a best above zero shows that fixed cells are left out of it.
    EXPECT_GT(result.Progress.BestDistance, 0.0);
    for (size_t i = 0; i < result.Grid.size(); ++i) {
        if (mayChange[i]) {
            EXPECT_NE(GeneBytes(*c.Ring), GeneBytes(*result.Grid[i])) << "cell " << i;
        }
    }
    ExpectTrueDistances(result, *c.Ring, mayChange);
}

// One seed gives the same search on any count of threads, and the caller's generator is left
// as it was.
TEST(TargetSearch, SameSeedSameGridOnAnyCountOfThreads) {
    const TSearchCase c;
    // Comes after the case is built, because its constructor seeds the generator too. The state
    // taken here is compared once all three searches have run.
    RandSeed(123);
    const TRandomState callers = GetRandomState();
    std::vector<TTargetSearchResult> results;
    for (const int32_t threads : {1, 2, 5}) {
        TTargetSearchSettings settings = Endless(threads);
        settings.EvaluationBudget = 3000;
        TTargetSearch search(c.Grid(), c.AllMayChange(), *c.Ring, settings);
        results.push_back(search.Run());
    }
    EXPECT_EQ(callers, GetRandomState());
    // Run 0, on a single thread, is the reference for the runs on 2 and 5 threads.
    for (size_t r = 1; r < results.size(); ++r) {
        EXPECT_EQ(results[0].Progress.Generations, results[r].Progress.Generations);
        EXPECT_EQ(results[0].Progress.Evaluations, results[r].Progress.Evaluations);
        EXPECT_EQ(results[0].Distances, results[r].Distances);
        for (size_t i = 0; i < results[0].Grid.size(); ++i) {
            EXPECT_EQ(GeneBytes(*results[0].Grid[i]), GeneBytes(*results[r].Grid[i])) << "run " << r << ", cell " << i;
        }
    }
    // Another seed searches otherwise.
    TTargetSearchSettings settings = Endless(2);
    settings.EvaluationBudget = 3000;
    settings.Seed = 100;
    TTargetSearch search(c.Grid(), c.AllMayChange(), *c.Ring, settings);
    EXPECT_NE(results[0].Distances, search.Run().Distances);
}

TEST(TargetSearch, RefusesWhatItCannotSearch) {
    const TSearchCase c(3);
    const TTargetSearchSettings settings = Endless();
    EXPECT_THROW(TTargetSearch(c.Grid(), {true, true}, *c.Ring, settings), EWorm);
    // Two genes and two flags agree in count, which leaves the null gene as the reason to refuse.
    EXPECT_THROW(TTargetSearch({c.Genes[0].get(), nullptr}, {true, true}, *c.Ring, settings), EWorm);
    EXPECT_THROW(TTargetSearch(c.Grid(), {false, false, false}, *c.Ring, settings), EWorm);
    TTargetSearchSettings notANumber = settings;
    // Comparisons with NaN are false, so no distance could ever count as below it.
    notANumber.StopBelow = std::nan("");
    EXPECT_THROW(TTargetSearch(c.Grid(), c.AllMayChange(), *c.Ring, notANumber), EWorm);

    TTargetSearch once(c.Grid(), c.AllMayChange(), *c.Ring, settings);
    EXPECT_THROW(once.Wait(), EWorm);
    // This search has no limit and is neither cancelled nor waited for, so the test relies on the
    // destructor to end it. Being declared after the case, it is destroyed while the genes still
    // exist.
    once.Start();
    EXPECT_THROW(once.Start(), EWorm);
}

// A breeding that fails ends the search: Wait tells why, and the best grid stays whole.
TEST(TargetSearch, FailedBreedingEndsTheSearch) {
    const TSearchCase c;
    TTargetSearchSettings settings = Endless();
    // Throws on every call, so no child can ever replace a gene of the starting grid.
    settings.Breed = [](TGene&, const TGene&, const TGene*, const TBreedingParams&) { throw EWorm("no child"); };
    TTargetSearch search(c.Grid(), c.AllMayChange(), *c.Ring, settings);
    search.Start();
    EXPECT_THROW(search.Wait(), EWorm);
    // Progress and Best still answer after Wait has thrown.
    EXPECT_EQ(TSearchEnd::Failed, search.Progress().End);
    const TTargetSearchResult best = search.Best();
    // With no child bred, the best grid equals the starting one, cell by cell.
    for (size_t i = 0; i < best.Grid.size(); ++i) EXPECT_EQ(GeneBytes(*c.Genes[i]), GeneBytes(*best.Grid[i]));

    // Likewise a progress handler that throws.
    TTargetSearch handled(c.Grid(), c.AllMayChange(), *c.Ring, Endless());
    // The handler's exception comes out of Run itself, as no separate Wait is called here.
    EXPECT_THROW(handled.Run([](const TTargetSearchProgress&) { throw std::runtime_error("handler"); }),
                 std::runtime_error);
    EXPECT_EQ(TSearchEnd::Failed, handled.Progress().End);
}
