#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Worms/core/Breeding.h"
#include "Worms/core/Gene.h"
#include "Worms/core/ShapeDistance.h"
#include "Worms/core/StepBarrier.h"
#include "Worms/core/VariedBreeding.h"

// A search that breeds a grid of worms toward a target figure: generation after generation it
// breeds candidates from the closest worms found so far and keeps the closest by
// ShapeDistance, on worker threads of its own over plain genes. The cells the caller marks as
// fixed (locked worms, the partner) keep their genes and take no part; the others receive the
// closest distinct genes found, the closest first.
//
// Every candidate draws from a generator seeded from the search's seed, its generation and its
// place in the generation, on whichever thread breeds it, and the survivors are chosen once the
// whole generation is in. So a seed gives the same generations and grid for any count of
// threads; only where a time limit or a cancel ends the search depends on the clock. The
// calling thread's own generator is never drawn from.

// Defaults a person would choose: stop once the best worm is this close (0.03 is a figure a
// person calls the one they meant), or after this long at the latest.
inline constexpr double kDefaultSearchStopBelow = 0.02;
inline constexpr std::chrono::milliseconds kDefaultSearchTimeLimit{20000};
// The closest genes kept as parents (at least as many as there are cells to fill), and the
// candidates bred in each generation.
inline constexpr int32_t kSearchParents = 128;
inline constexpr int32_t kSearchCandidatesPerGeneration = 64;

// The cores this process may run on (as the system's affinity allows; else all of them).
int32_t CoresAvailable();

// How one candidate is bred: aChild := a child of aParent and, where given, aPartner (another
// of the closest genes, nullptr for none), drawing only from the calling thread's generator.
// Called on the search's threads, so it must not touch shared state.
using TCandidateBreeding =
    std::function<void(TGene& aChild, const TGene& aParent, const TGene* aPartner, const TBreedingParams& aParams)>;

// The library's breeding of one child (BreedChild) of the given kind.
TCandidateBreeding BreedingOfKind(TBreedingKind aKind);

struct TTargetSearchSettings {
    TBreedingParams Breeding;                     // the strength of every candidate's breeding
    TCandidateBreeding Breed;                     // empty: BreedingOfKind(kDefaultBreedingKind)
    double StopBelow = kDefaultSearchStopBelow;   // stop once the best cell is closer than this
    std::chrono::milliseconds TimeLimit = kDefaultSearchTimeLimit;  // 0 or less: no limit
    int64_t EvaluationBudget = 0;                 // at most this many distances; 0 or less: no budget
    uint64_t Seed = 0;
    int32_t Threads = 0;                          // 0 or less: one per core available
};

// Why a search ended (Running while it goes on).
enum class TSearchEnd : uint8_t { Running, Reached, TimeUp, BudgetSpent, Cancelled, Failed };

struct TTargetSearchProgress {
    int64_t Generations = 0;      // generations bred (the first evaluation of the grid not counted)
    int64_t Evaluations = 0;      // shape distances computed
    double BestDistance = 0.0;    // the closest cell that may change
    std::chrono::nanoseconds Elapsed{0};
    uint64_t Improvements = 0;    // how often the best grid changed: a new value, a new grid to show
    TSearchEnd End = TSearchEnd::Running;
};

struct TTargetSearchResult {
    std::vector<std::unique_ptr<TGene>> Grid;  // every cell: fixed ones as given, the others the closest found
    std::vector<double> Distances;              // each cell's distance to the target
    TTargetSearchProgress Progress;
};

// Told after every generation, on one of the search's threads (it may call Cancel).
using TSearchProgressHandler = std::function<void(const TTargetSearchProgress&)>;

class TTargetSearch {
public:
    // Copies the grid, which cells may change (aMayChange[i] for cell i) and the target.
    // EWorm when the two lists differ in length, a cell is missing (nullptr), no cell may change,
    // or a setting is out of range (StopBelow not a number).
    TTargetSearch(const std::vector<const TGene*>& aGrid, const std::vector<bool>& aMayChange, const TGene& aTarget,
                  TTargetSearchSettings aSettings);
    // Cancels a search still running and waits for its threads.
    ~TTargetSearch();
    TTargetSearch(const TTargetSearch&) = delete;
    TTargetSearch& operator=(const TTargetSearch&) = delete;

    // Starts the search on its threads and returns at once. EWorm when started before.
    void Start(TSearchProgressHandler aOnProgress = {});
    // Asks the search to end after the generation in progress, keeping the best grid found. Any
    // thread, any time; nothing when it has ended.
    void Cancel() noexcept;
    // Waits for the end; rethrows what made the search fail (a failed breeding, no memory).
    void Wait();
    // Start, then Wait, then the best grid: the search on the caller's behalf.
    TTargetSearchResult Run(TSearchProgressHandler aOnProgress = {});

    // Where the search stands now; cheap, from any thread (a program may poll it each frame).
    TTargetSearchProgress Progress() const;
    // A copy of the best grid so far (the given grid before the first generation), from any
    // thread; worth taking again only when Progress().Improvements has changed.
    TTargetSearchResult Best() const;

private:
    struct TScored {
        std::unique_ptr<TGene> Gene;
        double Distance = 0.0;
        uint64_t Serial = 0;  // which candidate it was, over the whole search
        bool Valid = false;
    };

    void Work() noexcept;
    void Evaluate(int32_t anIndex);
    void Fail() noexcept;
    void FinishGeneration() noexcept;
    void Select();
    void PrepareGeneration();
    TSearchEnd EndNow() const;
    void Publish(TSearchEnd anEnd);

    // Fixed for the whole search.
    std::vector<std::unique_ptr<TGene>> FGrid;
    std::vector<bool> FMayChange;
    std::vector<int32_t> FChangeable;  // the cells that may change, in order
    TShapeOutline FTarget;
    TTargetSearchSettings FSettings;
    int32_t FThreadCount = 1;
    TSearchProgressHandler FOnProgress;

    // The generation being bred: read by every thread, changed between generations only.
    std::vector<TScored> FParents;     // the closest distinct genes, closest first
    std::vector<TScored> FCandidates;  // this generation's (at first: the grid's cells to fill)
    std::vector<std::unique_ptr<TGene>> FSpare;  // genes dropped from the parents, for reuse
    int32_t FCandidateCount = 0;
    std::vector<uint64_t> FShown;      // the serials of the genes the best grid shows
    uint64_t FSerials = 0;             // the last serial given
    std::atomic<int32_t> FNext{0};
    std::atomic<bool> FFailed{false};
    std::exception_ptr FFailure;       // the first failure, set under FFailureLock
    std::mutex FFailureLock;
    std::atomic<bool> FCancelled{false};
    bool FStopping = false;
    std::chrono::steady_clock::time_point FStartTime;
    int64_t FGenerations = 0;
    int64_t FEvaluations = 0;

    std::unique_ptr<TStepBarrier> FBarrier;
    std::vector<std::jthread> FThreads;

    // What other threads see: the progress and the best grid, under FStateLock.
    mutable std::mutex FStateLock;
    std::condition_variable FEnded;
    TTargetSearchProgress FProgress;
    std::vector<std::unique_ptr<TGene>> FBestGrid;
    std::vector<double> FBestDistances;
    bool FHasStarted = false;
    std::mutex FJoinLock;
};
