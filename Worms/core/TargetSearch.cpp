/*
 * Breeds genes toward a target shape in generations, sharing each generation out among worker
 * threads and choosing the survivors on one thread in between. Construction scores the changeable
 * cells as the first parents; Start readies a generation and launches workers, which take
 * candidate indices from a shared counter, breed and score them, then meet at a barrier. The last
 * to arrive merges candidates into parents, decides whether to end, readies the next generation
 * and publishes results under the state lock. Parents, counts and the stop flag are read without a
 * lock because they change only while the workers are held there.
 */
#include "Worms/core/TargetSearch.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <system_error>

#if defined(__linux__)
#include <sched.h>
#endif

#include "Rtl/Random.h"
#include "Worms/core/WormExceptions.h"

namespace {

// The seed of candidate anIndex of generation aGeneration: splitmix64 over the three, so that
// neighbouring candidates draw unrelated sequences.
uint64_t CandidateSeed(uint64_t aSeed, int64_t aGeneration, int32_t anIndex) {
    uint64_t x = aSeed ^ (static_cast<uint64_t>(aGeneration) * 0x9E3779B97F4A7C15ULL) ^
                 (static_cast<uint64_t>(anIndex) * 0xD1B54A32D192ED03ULL);
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27U)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31U);
}

bool SameBytes(const TGene& a, const TGene& b) {
    if (a.Size() != b.Size()) return false;
    return a.Size() <= 0 || std::memcmp(a.Bytes(), b.Bytes(), static_cast<size_t>(a.Size())) == 0;
}

// aTo := a copy of aFrom, reusing aTo's block where the size stays.
void CopyGene(TGene& aTo, const TGene& aFrom) {
    aTo.SetSize(aFrom.Size());
    if (aFrom.Size() > 0) std::memcpy(aTo.Bytes(), aFrom.Bytes(), static_cast<size_t>(aFrom.Size()));
}

}  // namespace

int32_t CoresAvailable() {
#if defined(__linux__)
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof(cores), &cores) == 0) return std::max(1, CPU_COUNT(&cores));
#endif
    // Also reached when the affinity call fails; hardware_concurrency may return 0 for an unknown
    // count, which becomes 1.
    return static_cast<int32_t>(std::max(1U, std::thread::hardware_concurrency()));
}

TCandidateBreeding BreedingOfKind(TBreedingKind aKind) {
    // The kind is captured by value, so the search's threads can call the result at the same time
    // without sharing anything through it.
    return [aKind](TGene& aChild, const TGene& aParent, const TGene* aPartner, const TBreedingParams& aParams) {
        BreedChild(aChild, aParent, aPartner, aParams, aKind);
    };
}

TTargetSearch::TTargetSearch(const std::vector<const TGene*>& aGrid, const std::vector<bool>& aMayChange,
                             const TGene& aTarget, TTargetSearchSettings aSettings)
    : FMayChange(aMayChange), FTarget(ShapeOutline(aTarget)), FSettings(std::move(aSettings)) {
    if (aGrid.size() != aMayChange.size()) {
        throw EWorm("A search needs to know for every cell of its grid whether it may change");
    }
    // Every comparison with NaN is false, so EndNow could never report Reached.
    if (std::isnan(FSettings.StopBelow)) throw EWorm("A search's distance to stop below is not a number");
    if (!FSettings.Breed) FSettings.Breed = BreedingOfKind(kDefaultBreedingKind);

    for (size_t i = 0; i < aGrid.size(); ++i) {
        if (aGrid[i] == nullptr) throw EWorm("A search's grid has no gene in cell " + std::to_string(i));
        FGrid.push_back(std::make_unique<TGene>(aGrid[i]));
        if (aMayChange[i]) FChangeable.push_back(static_cast<int32_t>(i));
    }
    if (FChangeable.empty()) throw EWorm("Every worm of the grid is kept: the search has nothing to change");

    FThreadCount = FSettings.Threads > 0 ? FSettings.Threads : CoresAvailable();
    // A thread beyond the number of candidates would find nothing to breed: 100 threads asked for
    // become 64.
    FThreadCount = std::min(FThreadCount, kSearchCandidatesPerGeneration);

    // The grid as given is the first best grid; its cells to fill are the first parents.
    for (size_t i = 0; i < FGrid.size(); ++i) {
        FBestGrid.push_back(std::make_unique<TGene>(FGrid[i].get()));
        FBestDistances.push_back(ShapeDistance(ShapeOutline(*FGrid[i]), FTarget));
    }
    for (const int32_t cell : FChangeable) {
        TScored parent;
        parent.Gene = std::make_unique<TGene>(FGrid[static_cast<size_t>(cell)].get());
        parent.Distance = FBestDistances[static_cast<size_t>(cell)];
        parent.Serial = ++FSerials;
        parent.Valid = true;
        FParents.push_back(std::move(parent));
    }
    // Only the changeable cells count toward the budget, though the fixed ones were measured too:
    // 16 cells with 4 fixed start at 12.
    FEvaluations = static_cast<int64_t>(FChangeable.size());
    // No candidates exist yet, so this only sorts the first parents and drops duplicates among
    // them.
    Select();
    FCandidates.resize(static_cast<size_t>(kSearchCandidatesPerGeneration));
    FProgress.Evaluations = FEvaluations;
    FProgress.BestDistance = FParents.front().Distance;
}

TTargetSearch::~TTargetSearch() {
    Cancel();
    const std::lock_guard join(FJoinLock);
    // The workers use members declared after FThreads, which would be destroyed before it, so they
    // must be joined here and not by the member's own destruction.
    FThreads.clear();  // each joins
}

void TTargetSearch::Start(TSearchProgressHandler aOnProgress) {
    {
        const std::lock_guard lock(FStateLock);
        if (FHasStarted) throw EWorm("A search runs only once");
        FHasStarted = true;
        FStartTime = std::chrono::steady_clock::now();
    }
    FOnProgress = std::move(aOnProgress);
    // The given grid may already be close enough or use up the budget, or Cancel may have come
    // first; then the search ends without a thread.
    const TSearchEnd end = EndNow();
    if (end != TSearchEnd::Running) {
        Publish(end);
        return;
    }
    // Workers begin breeding as soon as they exist, without passing the barrier first, so the
    // candidates and the barrier must be ready before the loop below.
    PrepareGeneration();
    FBarrier = std::make_unique<TStepBarrier>(FThreadCount, [this] { FinishGeneration(); });
    for (int32_t t = 0; t < FThreadCount; ++t) {
        try {
            FThreads.emplace_back([this] { Work(); });
        } catch (...) {
            // No thread to be had: the search fails (Wait tells why), and the threads that run
            // stop at the end of this generation, for which the missing ones count as arrived.
            Fail();
            // If 8 threads were planned and the one at t = 3 fails, five drops bring the group
            // down to 3. If the first fails, the last drop brings it to 0 and runs
            // FinishGeneration on this thread, so the end is still published.
            for (int32_t missing = t; missing < FThreadCount; ++missing) FBarrier->ArriveAndDrop();
            return;
        }
    }
}

// Only sets a flag that EndNow reads between generations; it takes no lock, so the progress
// handler can call it.
void TTargetSearch::Cancel() noexcept { FCancelled = true; }

void TTargetSearch::Wait() {
    {
        std::unique_lock lock(FStateLock);
        if (!FHasStarted) throw EWorm("A search that has not started has no end to wait for");
        FEnded.wait(lock, [this] { return FProgress.End != TSearchEnd::Running; });
    }
    {
        // The state lock is released by now because a worker still takes it in Progress after
        // publishing the end. Joining before FFailure is read also catches a handler that throws
        // on the last generation. FJoinLock keeps two waiting callers from joining the same
        // thread.
        const std::lock_guard join(FJoinLock);
        for (std::jthread& thread : FThreads) {
            if (thread.joinable()) thread.join();
        }
    }
    const std::lock_guard failure(FFailureLock);
    if (FFailure) std::rethrow_exception(FFailure);
}

TTargetSearchResult TTargetSearch::Run(TSearchProgressHandler aOnProgress) {
    Start(std::move(aOnProgress));
    Wait();
    return Best();
}

TTargetSearchProgress TTargetSearch::Progress() const {
    const std::lock_guard lock(FStateLock);
    TTargetSearchProgress progress = FProgress;
    if (progress.End == TSearchEnd::Running && FHasStarted) {
        progress.Elapsed = std::chrono::steady_clock::now() - FStartTime;
    }
    return progress;
}

TTargetSearchResult TTargetSearch::Best() const {
    const std::lock_guard lock(FStateLock);
    TTargetSearchResult result;
    for (const auto& gene : FBestGrid) result.Grid.push_back(std::make_unique<TGene>(gene.get()));
    result.Distances = FBestDistances;
    // Copied under the same lock as the grid, so the two match; unlike in Progress(), Elapsed
    // stands as of the last publication.
    result.Progress = FProgress;
    return result;
}

void TTargetSearch::Work() noexcept {
    for (;;) {
        // Each index goes to exactly one thread. Every thread also draws one index past the end,
        // so 64 candidates on 8 threads leave FNext at 72 until PrepareGeneration resets it.
        for (int32_t j = FNext.fetch_add(1); j < FCandidateCount; j = FNext.fetch_add(1)) {
            // After a failure the remaining indices are drawn but not bred, which brings the
            // threads to the barrier quickly.
            if (FFailed) continue;
            try {
                Evaluate(j);
            } catch (...) {
                Fail();
            }
        }
        FBarrier->ArriveAndWait();
        if (FStopping) return;
    }
}

// Breeds candidate anIndex from its own generator: its parent and partner among the parents,
// then the child, whose distance is taken unless it came out as its parent's copy.
void TTargetSearch::Evaluate(int32_t anIndex) {
    // Reseeding for each candidate makes its draws independent of the thread and of what that
    // thread bred before. The order of the draws below is part of what a seed reproduces.
    RandSeed(CandidateSeed(FSettings.Seed, FGenerations, anIndex));
    const auto parents = static_cast<int32_t>(FParents.size());
    const int32_t parent = Random(parents);
    const int32_t partner = Random(parents);
    TScored& candidate = FCandidates[static_cast<size_t>(anIndex)];
    const TGene& parentGene = *FParents[static_cast<size_t>(parent)].Gene;
    FSettings.Breed(*candidate.Gene, parentGene, partner == parent ? nullptr : FParents[static_cast<size_t>(partner)].Gene.get(),
                    FSettings.Breeding);
    // A copy of the parent would add nothing to the selection, so it costs no distance and is not
    // counted against the budget.
    candidate.Valid = !SameBytes(*candidate.Gene, parentGene);
    if (candidate.Valid) candidate.Distance = ShapeDistance(ShapeOutline(*candidate.Gene), FTarget);
}

void TTargetSearch::Fail() noexcept {
    const std::lock_guard lock(FFailureLock);
    // Needs to be called from within a catch block, where current_exception has something to keep;
    // later failures do not replace the first.
    if (!FFailure) FFailure = std::current_exception();
    FFailed = true;
}

// Between generations, on the last thread to arrive: the survivors, the end or the next one.
void TTargetSearch::FinishGeneration() noexcept {
    TSearchEnd end = TSearchEnd::Failed;
    try {
        if (!FFailed) {
            for (int32_t j = 0; j < FCandidateCount; ++j) {
                // Counted before Select, which moves the valid candidates out and clears their
                // flags.
                if (FCandidates[static_cast<size_t>(j)].Valid) ++FEvaluations;
            }
            Select();
            ++FGenerations;
            end = EndNow();
        }
    } catch (...) {
        Fail();
    }
    if (end == TSearchEnd::Running) {
        try {
            PrepareGeneration();
        } catch (...) {
            Fail();
            end = TSearchEnd::Failed;
        }
    }
    FStopping = end != TSearchEnd::Running;
    Publish(end);
    if (FOnProgress) {
        try {
            // Called after publishing and without the state lock, so the handler can call Progress
            // or Best. The decision to go on is already made, so a Cancel from here takes effect
            // after one more generation.
            FOnProgress(Progress());
        } catch (...) {
            Fail();
            if (!FStopping) {
                // Ends before the next generation: every thread is still held at the barrier.
                FStopping = true;
                Publish(TSearchEnd::Failed);
            }
        }
    }
}

// The parents become the closest distinct genes among themselves and this generation's
// candidates: sorted by distance, ties kept in order (parents first, then candidates by index).
void TTargetSearch::Select() {
    for (int32_t j = 0; j < FCandidateCount; ++j) {
        TScored& candidate = FCandidates[static_cast<size_t>(j)];
        if (!candidate.Valid) continue;
        // Serials are given in index order on one thread, so they do not depend on which worker
        // finished first.
        candidate.Serial = ++FSerials;
        FParents.push_back(std::move(candidate));
        candidate = TScored{};
    }
    std::stable_sort(FParents.begin(), FParents.end(),
                     [](const TScored& a, const TScored& b) { return a.Distance < b.Distance; });
    // Copies of one gene share its distance, so only a run of equal distances holds them.
    std::vector<TScored> kept;
    kept.reserve(FParents.size());
    size_t runStart = 0;
    for (TScored& scored : FParents) {
        // With distances 0.1, 0.2, 0.2, 0.3 the second 0.2 is compared only with the first. As
        // parents sort ahead of equal candidates, a rediscovered gene keeps its old serial and
        // does not count as an improvement.
        if (!kept.empty() && kept.back().Distance != scored.Distance) runStart = kept.size();
        bool copy = false;
        for (size_t k = runStart; k < kept.size() && !copy; ++k) copy = SameBytes(*kept[k].Gene, *scored.Gene);
        if (copy) {
            FSpare.push_back(std::move(scored.Gene));
        } else {
            kept.push_back(std::move(scored));
        }
    }
    const size_t most = std::max<size_t>(kSearchParents, FChangeable.size());
    for (size_t k = most; k < kept.size(); ++k) FSpare.push_back(std::move(kept[k].Gene));
    if (kept.size() > most) kept.resize(most);
    // The first gene in the order is always kept, so FParents is never empty and its front can be
    // read without a check.
    FParents = std::move(kept);
}

void TTargetSearch::PrepareGeneration() {
    int64_t count = kSearchCandidatesPerGeneration;
    // Each candidate takes at most one distance, so the budget is not overrun: with 100 allowed
    // and 76 spent, 24 are bred. Copies among them leave some over for a further, smaller
    // generation.
    if (FSettings.EvaluationBudget > 0) count = std::min(count, FSettings.EvaluationBudget - FEvaluations);
    FCandidateCount = static_cast<int32_t>(std::max<int64_t>(count, 0));
    for (int32_t j = 0; j < FCandidateCount; ++j) {
        TScored& candidate = FCandidates[static_cast<size_t>(j)];
        candidate.Valid = false;
        // A candidate that was its parent's copy stayed in its slot, and its gene is overwritten;
        // a slot emptied by Select takes a spare one.
        if (candidate.Gene) continue;
        if (!FSpare.empty()) {
            candidate.Gene = std::move(FSpare.back());
            FSpare.pop_back();
        } else {
            candidate.Gene = std::make_unique<TGene>();
        }
    }
    FNext = 0;
}

TSearchEnd TTargetSearch::EndNow() const {
    // Tested first, so a search that is both close enough and cancelled reports Reached. A
    // distance equal to StopBelow does not end it.
    if (FParents.front().Distance < FSettings.StopBelow) return TSearchEnd::Reached;
    if (FCancelled) return TSearchEnd::Cancelled;
    if (FSettings.EvaluationBudget > 0 && FEvaluations >= FSettings.EvaluationBudget) return TSearchEnd::BudgetSpent;
    // Looked at only between generations, so the search can run past the limit by the rest of a
    // generation.
    if (FSettings.TimeLimit.count() > 0 && std::chrono::steady_clock::now() - FStartTime >= FSettings.TimeLimit) {
        return TSearchEnd::TimeUp;
    }
    return TSearchEnd::Running;
}

// The progress and, where the closest genes changed, the best grid, for other threads.
void TTargetSearch::Publish(TSearchEnd anEnd) {
    const size_t shown = std::min(FChangeable.size(), FParents.size());
    std::vector<uint64_t> serials;
    for (size_t k = 0; k < shown; ++k) serials.push_back(FParents[k].Serial);
    const std::lock_guard lock(FStateLock);
    // FShown starts empty, so the first publication sorts the closest genes into the cells and
    // counts as an improvement even if no candidate was better. A failed generation leaves the
    // grid as it was.
    if (FHasStarted && serials != FShown && anEnd != TSearchEnd::Failed) {
        // The closest first, in the order of the cells; a cell beyond the genes found keeps its own.
        for (size_t k = 0; k < shown; ++k) {
            const auto cell = static_cast<size_t>(FChangeable[k]);
            // Copied, not moved, because the parents go on breeding. With changeable cells 0, 2
            // and 5 the closest gene goes to 0, the next to 2 and the third to 5.
            CopyGene(*FBestGrid[cell], *FParents[k].Gene);
            FBestDistances[cell] = FParents[k].Distance;
        }
        FShown = std::move(serials);
        ++FProgress.Improvements;
    }
    FProgress.Generations = FGenerations;
    FProgress.Evaluations = FEvaluations;
    FProgress.BestDistance = FParents.front().Distance;
    FProgress.Elapsed = std::chrono::steady_clock::now() - FStartTime;
    FProgress.End = anEnd;
    if (anEnd != TSearchEnd::Running) FEnded.notify_all();
}
