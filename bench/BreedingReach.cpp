// The simulated breeder: how fast breeding reaches a figure a person has in mind. Each
// generation it takes as the parent the cell of the grid closest to a target figure by
// ShapeDistance (and the next closest as the partner where the strategy mates), breeds the rest
// of the grid from them, and records how close the grid's best cell has come. Run by `make
// bench` and by hand:
//
//   bench_breeding_reach [--targets FILE] [--genes] [--seeds N] [--candidates K] [--jobs N]
//                        [--strategy NAME]...
//
// For every target and strategy it prints, over the seeds' runs (medians; for an even count the
// mean of the two middle distances, and the later of the two middle generations):
//   reach target=NAME strategy=NAME d10=D d20=D d40=D reached=N|never
// then for every strategy the variety of the cells it bred (each generation's mean distance from
// a bred cell to the nearest other bred cell, averaged over the generations; median of the runs):
//   diversity strategy=NAME K=N mean-nn=D
// and with --genes the final parent of each run:
//   gene target=NAME strategy=NAME seed=N HEX

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <limits>
#include <stdexcept>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#if defined(__unix__)
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "Rtl/Random.h"
#include "Worms/core/Breeding.h"
#include "Worms/core/Gene.h"
#include "Worms/core/GeneCollection.h"
#include "Worms/core/GeneFile.h"
#include "Worms/core/ShapeDistance.h"
#include "Worms/core/TargetSearch.h"
#include "Worms/core/VariedBreeding.h"
#include "ReachTargets.h"

namespace {

constexpr int32_t kRows = 3;
constexpr int32_t kCols = 4;
constexpr int32_t kGenerations = 40;
constexpr double kReached = 0.03;
constexpr uint64_t kFirstSeed = 1000;

std::vector<TTarget> TargetsOf(const std::string& aFileName) {
    TGeneCollection genes;
    LoadGenes(genes, aFileName);
    std::vector<TTarget> targets;
    for (int32_t i = 0; i < genes.Count(); ++i) {
        const TGene* gene = genes.Gene(i);
        TGeneBytes bytes;
        if (gene->Size() > 0) bytes.assign(gene->Bytes(), gene->Bytes() + gene->Size());
        targets.push_back({genes.Name(i), bytes});
    }
    return targets;
}

// What a strategy is given for one generation.
struct TGenerationStep {
    const std::vector<TGeneBytes>& Grid;
    int32_t Parent;
    int32_t Partner;                // -1 where the strategy does not mate
    std::vector<int32_t> Cells;     // the cells to breed
    int32_t Candidates;             // for strategies with varied children
    const TGeneBytes& Target;       // for the strategy that searches toward it
};

struct TStrategy {
    std::string_view Name;
    bool Mates;                     // takes the next closest cell as the partner
    bool Varied;                    // breeds several candidates per cell (Candidates of the step)
    std::function<std::vector<TGeneBytes>(const TGenerationStep&)> Breed;
};

std::vector<TGeneBytes> BreedKind(const TGenerationStep& aStep, TBreedingKind aKind, int32_t aCandidates) {
    TGridBreeding how;
    how.Parent = aStep.Parent;
    how.Partner = aStep.Partner;
    how.Cells = aStep.Cells;
    how.Kind = aKind;
    how.Candidates = aCandidates;
    return BreedGrid(aStep.Grid, how);
}

// Evaluations of one generation of the strategy search: a target search over the cells to
// breed, on one thread (the runs themselves are spread over processes).
constexpr int64_t kSearchBudget = 2000;

std::vector<TGeneBytes> Search(const TGenerationStep& aStep) {
    std::vector<std::unique_ptr<TGene>> genes;
    std::vector<const TGene*> grid;
    for (const TGeneBytes& bytes : aStep.Grid) {
        genes.push_back(std::make_unique<TGene>());
        genes.back()->SetSize(static_cast<int32_t>(bytes.size()));
        std::copy(bytes.begin(), bytes.end(), genes.back()->Bytes());
        grid.push_back(genes.back().get());
    }
    std::vector<bool> mayChange(grid.size(), false);
    for (const int32_t cell : aStep.Cells) mayChange[static_cast<size_t>(cell)] = true;
    TGene target;
    target.SetSize(static_cast<int32_t>(aStep.Target.size()));
    std::copy(aStep.Target.begin(), aStep.Target.end(), target.Bytes());
    TTargetSearchSettings settings;
    settings.StopBelow = 0.0;
    settings.TimeLimit = std::chrono::milliseconds{0};
    settings.EvaluationBudget = kSearchBudget;
    settings.Seed = static_cast<uint64_t>(Random(1 << 30));  // from the run's own sequence
    settings.Threads = 1;
    TTargetSearch search(grid, mayChange, target, settings);
    const TTargetSearchResult result = search.Run();
    std::vector<TGeneBytes> bred;
    for (const auto& gene : result.Grid) bred.emplace_back(gene->Bytes(), gene->Bytes() + std::max(gene->Size(), 0));
    return bred;
}

// Every strategy, in the order of the report. A new one is one more line here.
const std::vector<TStrategy>& Strategies() {
    static const std::vector<TStrategy> strategies = {
        {"described", true, false, [](const TGenerationStep& s) { return BreedKind(s, TBreedingKind::Described, 1); }},
        {"shape", false, false, [](const TGenerationStep& s) { return BreedKind(s, TBreedingKind::Shape, 1); }},
        {"shape+variety", false, true,
         [](const TGenerationStep& s) { return BreedKind(s, TBreedingKind::Shape, s.Candidates); }},
        {"mixed", true, false, [](const TGenerationStep& s) { return BreedKind(s, TBreedingKind::Mixed, 1); }},
        {"mixed+variety", true, true,
         [](const TGenerationStep& s) { return BreedKind(s, TBreedingKind::Mixed, s.Candidates); }},
        {"search", false, false, Search},
    };
    return strategies;
}

struct TRun {
    std::array<double, kGenerations + 1> Best{};  // the best cell's distance after g generations
    int32_t ReachedAt = -1;                        // the first generation below kReached, -1 never
    double Diversity = 0.0;
    TGeneBytes Final;
};

TShapeOutline OutlineOf(const TGeneBytes& aGene) {
    return ShapeOutline(aGene.data(), static_cast<int32_t>(aGene.size()));
}

TRun Simulate(const TTarget& aTarget, const TStrategy& aStrategy, int32_t aSeed, int32_t aCandidates) {
    RandSeed(kFirstSeed + static_cast<uint64_t>(aSeed));
    constexpr auto cells = static_cast<size_t>(kRows) * kCols;
    std::vector<TGeneBytes> grid(cells);
    TGene gene;
    gene.SetSize(kGeneSize);
    for (TGeneBytes& bytes : grid) {
        FillRandom(gene);
        bytes.assign(gene.Bytes(), gene.Bytes() + gene.Size());
    }
    const TShapeOutline target = OutlineOf(aTarget.Gene);
    TRun run;
    double diversity = 0.0;
    for (int32_t generation = 0;; ++generation) {
        std::vector<std::pair<double, int32_t>> ranked;
        for (size_t i = 0; i < cells; ++i) ranked.emplace_back(ShapeDistance(OutlineOf(grid[i]), target), static_cast<int32_t>(i));
        std::sort(ranked.begin(), ranked.end());
        run.Best[static_cast<size_t>(generation)] = ranked[0].first;
        if (run.ReachedAt < 0 && ranked[0].first < kReached) run.ReachedAt = generation;
        if (generation == kGenerations) {
            run.Final = grid[static_cast<size_t>(ranked[0].second)];
            break;
        }
        const int32_t parent = ranked[0].second;
        const int32_t partner = aStrategy.Mates ? ranked[1].second : -1;
        std::vector<int32_t> bred;
        for (int32_t i = 0; i < static_cast<int32_t>(cells); ++i)
            if (i != parent && i != partner) bred.push_back(i);
        grid = aStrategy.Breed({grid, parent, partner, bred, aCandidates, aTarget.Gene});
        std::vector<TShapeOutline> outlines;
        for (const int32_t i : bred) outlines.push_back(OutlineOf(grid[static_cast<size_t>(i)]));
        diversity += MeanNearestDistance(outlines);
    }
    run.Diversity = diversity / kGenerations;
    return run;
}

// One run as a line of text, and back: the runs are computed in worker processes, since the
// generator is one per process.
std::string Encode(const TRun& aRun) {
    std::ostringstream line;
    line.precision(17);
    for (const double d : aRun.Best) line << d << ' ';
    line << aRun.ReachedAt << ' ' << aRun.Diversity << ' ';
    for (const TWormData b : aRun.Final) line << static_cast<int>(b) << ',';
    line << '\n';
    return line.str();
}

TRun Decode(const std::string& aLine) {
    std::istringstream line(aLine);
    TRun run;
    for (double& d : run.Best) line >> d;
    std::string bytes;
    line >> run.ReachedAt >> run.Diversity >> bytes;
    std::istringstream list(bytes);
    for (std::string byte; std::getline(list, byte, ',');) run.Final.push_back(static_cast<TWormData>(std::stoi(byte)));
    return run;
}

struct TJob {
    size_t Target;
    size_t Strategy;
    int32_t Seed;
};

std::vector<TRun> RunAll(const std::vector<TTarget>& aTargets, const std::vector<const TStrategy*>& aStrategies,
                         const std::vector<TJob>& aJobs, int32_t aCandidates, int32_t aWorkers) {
    const auto run = [&](const TJob& aJob) {
        return Simulate(aTargets[aJob.Target], *aStrategies[aJob.Strategy], aJob.Seed, aCandidates);
    };
    std::vector<TRun> runs(aJobs.size());
#if defined(__unix__)
    if (aWorkers > 1) {
        struct TWorker {
            pid_t Pid;
            FILE* Output;
        };
        std::vector<TWorker> workers;
        for (int32_t w = 0; w < aWorkers; ++w) {
            int fds[2];
            if (pipe(fds) != 0) throw std::runtime_error("cannot make a pipe for a worker");
            const pid_t pid = fork();
            if (pid < 0) throw std::runtime_error("cannot start a worker process");
            if (pid == 0) {
                // All runs first, then one write: the parent reads the workers one after another.
                close(fds[0]);
                std::string lines;
                for (size_t j = static_cast<size_t>(w); j < aJobs.size(); j += static_cast<size_t>(aWorkers))
                    lines += Encode(run(aJobs[j]));
                FILE* out = fdopen(fds[1], "w");
                const bool written = out != nullptr && std::fputs(lines.c_str(), out) >= 0 && std::fclose(out) == 0;
                _exit(written ? 0 : 1);
            }
            close(fds[1]);
            workers.push_back({pid, fdopen(fds[0], "r")});
        }
        bool failed = false;
        for (size_t w = 0; w < workers.size(); ++w) {
            std::string line;
            size_t j = w;
            for (int c; (c = std::fgetc(workers[w].Output)) != EOF;) {
                if (c != '\n') {
                    line.push_back(static_cast<char>(c));
                    continue;
                }
                runs[j] = Decode(line);
                line.clear();
                j += workers.size();
            }
            std::fclose(workers[w].Output);
            int status = 0;
            waitpid(workers[w].Pid, &status, 0);
            failed = failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || j < aJobs.size();
        }
        if (failed) throw std::runtime_error("a worker process failed");
        return runs;
    }
#endif
    for (size_t j = 0; j < aJobs.size(); ++j) runs[j] = run(aJobs[j]);
    return runs;
}

double MedianOf(std::vector<double> aValues) {
    std::sort(aValues.begin(), aValues.end());
    const size_t n = aValues.size();
    return n % 2 == 1 ? aValues[n / 2] : (aValues[n / 2 - 1] + aValues[n / 2]) / 2.0;
}

std::string Hex(const TGeneBytes& aGene) {
    static constexpr std::string_view kDigits = "0123456789abcdef";
    std::string hex;
    for (const TWormData b : aGene) {
        hex.push_back(kDigits[b >> 4U]);
        hex.push_back(kDigits[b & 15U]);
    }
    return hex;
}

int32_t PositiveNumber(std::string_view anOption, const char* aValue) {
    int32_t value = 0;
    const std::string_view text = aValue == nullptr ? std::string_view{} : std::string_view{aValue};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < 1)
        throw std::invalid_argument(std::string(anOption) + " needs a whole number above 0");
    return value;
}

int Main(int argc, char** argv) {
    std::string targetsFile;
    bool genes = false;
    int32_t seeds = 20;
    int32_t candidates = kDefaultCandidates;
    int32_t workers = 0;
    std::vector<const TStrategy*> strategies;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (arg == "--targets" && value != nullptr) {
            targetsFile = value;
            ++i;
        } else if (arg == "--genes") {
            genes = true;
        } else if (arg == "--seeds") {
            seeds = PositiveNumber(arg, value);
            ++i;
        } else if (arg == "--candidates") {
            candidates = PositiveNumber(arg, value);
            if (candidates > kMostCandidates) throw std::invalid_argument("--candidates takes 1 to " + std::to_string(kMostCandidates));
            ++i;
        } else if (arg == "--jobs") {
            workers = PositiveNumber(arg, value);
            ++i;
        } else if (arg == "--strategy" && value != nullptr) {
            const auto found = std::find_if(Strategies().begin(), Strategies().end(),
                                            [&](const TStrategy& s) { return s.Name == value; });
            if (found == Strategies().end()) throw std::invalid_argument(std::string("no strategy named ") + value);
            strategies.push_back(&*found);
            ++i;
        } else if (arg.starts_with("--benchmark_")) {
            // make bench hands every benchmark its repetition flags; the runs here are their own.
        } else {
            throw std::invalid_argument("unknown argument " + std::string(arg));
        }
    }
    if (strategies.empty())
        for (const TStrategy& s : Strategies()) strategies.push_back(&s);
    const std::vector<TTarget> targets = targetsFile.empty() ? BuiltInTargets() : TargetsOf(targetsFile);
    if (targets.empty()) throw std::invalid_argument("no targets in " + targetsFile);
    if (workers == 0) {
#if defined(__unix__)
        workers = static_cast<int32_t>(std::clamp(sysconf(_SC_NPROCESSORS_ONLN), 1L, 8L));
#else
        workers = 1;
#endif
    }

    std::vector<TJob> jobs;
    for (size_t t = 0; t < targets.size(); ++t)
        for (size_t s = 0; s < strategies.size(); ++s)
            for (int32_t seed = 0; seed < seeds; ++seed) jobs.push_back({t, s, seed});
    const std::vector<TRun> runs = RunAll(targets, strategies, jobs, candidates, workers);

    std::vector<std::vector<double>> diversities(strategies.size());
    for (size_t t = 0; t < targets.size(); ++t) {
        for (size_t s = 0; s < strategies.size(); ++s) {
            std::array<std::vector<double>, 3> at;
            std::vector<double> reached;
            for (size_t j = 0; j < jobs.size(); ++j) {
                if (jobs[j].Target != t || jobs[j].Strategy != s) continue;
                const TRun& run = runs[j];
                at[0].push_back(run.Best[10]);
                at[1].push_back(run.Best[20]);
                at[2].push_back(run.Best[40]);
                reached.push_back(run.ReachedAt < 0 ? std::numeric_limits<double>::infinity() : static_cast<double>(run.ReachedAt));
                diversities[s].push_back(run.Diversity);
            }
            std::sort(reached.begin(), reached.end());
            const double median = reached[reached.size() / 2];
            const std::string reachedText = std::isinf(median) ? "never" : std::to_string(static_cast<int32_t>(median));
            std::printf("reach target=%s strategy=%s d10=%.4f d20=%.4f d40=%.4f reached=%s\n", targets[t].Name.c_str(),
                        std::string(strategies[s]->Name).c_str(), MedianOf(at[0]), MedianOf(at[1]), MedianOf(at[2]),
                        reachedText.c_str());
        }
    }
    for (size_t s = 0; s < strategies.size(); ++s)
        std::printf("diversity strategy=%s K=%d mean-nn=%.4f\n", std::string(strategies[s]->Name).c_str(),
                    strategies[s]->Varied ? candidates : 1, MedianOf(diversities[s]));
    if (genes) {
        for (size_t j = 0; j < jobs.size(); ++j)
            std::printf("gene target=%s strategy=%s seed=%d %s\n", targets[jobs[j].Target].Name.c_str(),
                        std::string(strategies[jobs[j].Strategy]->Name).c_str(), jobs[j].Seed, Hex(runs[j].Final).c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Main(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_breeding_reach: %s\n", e.what());
        return 1;
    }
}
