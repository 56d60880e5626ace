#include "Worms/core/VariedBreeding.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>

#include "Rtl/Exceptions.h"
#include "Worms/core/ShapeSteps.h"
#include "Worms/core/WorkerThreads.h"

namespace {

void SetBytes(TGene& aGene, const TGeneBytes& aBytes) {
    aGene.SetSize(static_cast<int32_t>(aBytes.size()));
    std::copy(aBytes.begin(), aBytes.end(), aGene.Bytes());
}

TGeneBytes BytesOf(const TGene& aGene) {
    if (aGene.Size() <= 0) return {};
    return {aGene.Bytes(), aGene.Bytes() + aGene.Size()};
}

bool InGrid(int32_t aCell, size_t aCount) { return aCell >= 0 && static_cast<size_t>(aCell) < aCount; }

}  // namespace

void BreedChild(TGene& aChild, const TGene& aParent, const TGene* aPartner, const TBreedingParams& aParams,
                TBreedingKind aKind) {
    if (&aChild != &aParent) {
        aChild.SetSize(aParent.Size());
        if (aParent.Size() > 0) std::copy(aParent.Bytes(), aParent.Bytes() + aParent.Size(), aChild.Bytes());
    }
    switch (aKind) {
        case TBreedingKind::Described:
            Crossover(aChild, aPartner, aParams);
            Mutate(aChild, aParams);
            break;
        case TBreedingKind::Shape:
            ShapeSteps(aChild, aParams);
            break;
        case TBreedingKind::Mixed:
            Crossover(aChild, aPartner, aParams);
            ShapeSteps(aChild, aParams);
            break;
    }
}

namespace {

// Grids with at least this many candidates have their outlines and comparisons shared out among
// threads; below it the threads would cost more than they save.
constexpr size_t kCandidatesWorthThreads = 64;
// The most threads one breeding step takes (more measured no faster on a busy machine).
constexpr int32_t kMostThreads = 4;

// SelectVaried, with the comparisons of several candidates at a time on aWorkers' threads (or
// one at a time on the caller's, for nullptr).
std::vector<int32_t> SelectVariedOn(const std::vector<std::vector<TShapeOutline>>& aCandidates,
                                    const std::vector<TShapeOutline>& aKept, TWorkerThreads* aWorkers) {
    // Each candidate's distance to the nearest figure that stays can only fall as figures are
    // chosen, so a value computed against the first few of them bounds it from above. The
    // candidates wait in a heap by that bound (ties: the lowest cell, then the lowest candidate);
    // the top one is brought up to date against the figures it has not met yet, and is chosen
    // once it is up to date and still on top. That is the same choice as comparing every
    // candidate with every new figure, with far fewer comparisons. With threads, the stale
    // candidates at the top are brought up to date a few at a time: each gets the same minimum
    // as it would one at a time, and the choice is still made only when the top is up to date,
    // so the same candidates are chosen.
    struct TEntry {
        double Nearest;
        int32_t Cell;
        int32_t Candidate;
        size_t Met;  // how many of the staying figures Nearest has met
    };
    const auto below = [](const TEntry& a, const TEntry& b) {
        if (a.Nearest != b.Nearest) return a.Nearest < b.Nearest;
        if (a.Cell != b.Cell) return a.Cell > b.Cell;
        return a.Candidate > b.Candidate;
    };
    std::vector<const TShapeOutline*> staying;
    for (const TShapeOutline& kept : aKept) staying.push_back(&kept);
    std::vector<TEntry> heap;
    for (size_t c = 0; c < aCandidates.size(); ++c)
        for (size_t k = 0; k < aCandidates[c].size(); ++k)
            heap.push_back({std::numeric_limits<double>::infinity(), static_cast<int32_t>(c), static_cast<int32_t>(k), 0});
    std::make_heap(heap.begin(), heap.end(), below);

    const size_t batchSize = aWorkers != nullptr ? 2 * static_cast<size_t>(aWorkers->Count()) : 1;
    std::vector<int32_t> chosen(aCandidates.size(), -1);
    const auto filled = [&](const TEntry& anEntry) { return chosen[static_cast<size_t>(anEntry.Cell)] >= 0; };
    std::vector<TEntry> batch;
    const std::function<void(size_t)> bringUpToDate = [&](size_t anIndex) {
        TEntry& entry = batch[anIndex];
        const TShapeOutline& outline = aCandidates[static_cast<size_t>(entry.Cell)][static_cast<size_t>(entry.Candidate)];
        for (; entry.Met < staying.size(); ++entry.Met)
            entry.Nearest = NearerShapeDistance(outline, *staying[entry.Met], entry.Nearest);
    };
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), below);
        const TEntry entry = heap.back();
        heap.pop_back();
        if (filled(entry)) continue;  // its cell was filled meanwhile
        if (entry.Met == staying.size()) {
            chosen[static_cast<size_t>(entry.Cell)] = entry.Candidate;
            staying.push_back(&aCandidates[static_cast<size_t>(entry.Cell)][static_cast<size_t>(entry.Candidate)]);
            continue;
        }
        // The stale candidates at the top, down to the first that is up to date.
        batch.assign(1, entry);
        // (All the candidates that have met nothing yet go together: every one of them is
        // brought up to date before anything is chosen.)
        while (!heap.empty() && heap.front().Met < staying.size() && (batch.size() < batchSize || heap.front().Met == 0)) {
            std::pop_heap(heap.begin(), heap.end(), below);
            if (!filled(heap.back())) batch.push_back(heap.back());
            heap.pop_back();
        }
        if (aWorkers != nullptr) {
            aWorkers->Run(batch.size(), bringUpToDate);
        } else {
            for (size_t i = 0; i < batch.size(); ++i) bringUpToDate(i);
        }
        for (const TEntry& updated : batch) {
            heap.push_back(updated);
            std::push_heap(heap.begin(), heap.end(), below);
        }
    }
    return chosen;
}

}  // namespace

std::vector<int32_t> SelectVaried(const std::vector<std::vector<TShapeOutline>>& aCandidates,
                                  const std::vector<TShapeOutline>& aKept) {
    return SelectVariedOn(aCandidates, aKept, nullptr);
}

std::vector<TGeneBytes> BreedGrid(const std::vector<TGeneBytes>& aGrid, const TGridBreeding& aHow) {
    const size_t count = aGrid.size();
    if (!InGrid(aHow.Parent, count) || (aHow.Partner != -1 && !InGrid(aHow.Partner, count)) ||
        aHow.Candidates < kFewestCandidates || aHow.Candidates > kMostCandidates)
        throw ERangeError();
    std::vector<bool> filled(count, false);
    for (const int32_t cell : aHow.Cells) {
        if (!InGrid(cell, count) || filled[static_cast<size_t>(cell)]) throw ERangeError();
        filled[static_cast<size_t>(cell)] = true;
    }

    TGene parent;
    SetBytes(parent, aGrid[static_cast<size_t>(aHow.Parent)]);
    TGene partner;
    if (aHow.Partner >= 0) SetBytes(partner, aGrid[static_cast<size_t>(aHow.Partner)]);
    const TGene* partnerGene = aHow.Partner >= 0 ? &partner : nullptr;

    std::vector<TGeneBytes> grid = aGrid;
    const auto candidates = static_cast<size_t>(aHow.Candidates);
    std::vector<std::vector<TGeneBytes>> children;
    TGene child;
    for (size_t cell = 0; cell < count; ++cell) {
        if (!filled[cell]) continue;
        children.emplace_back();
        for (size_t k = 0; k < candidates; ++k) {
            BreedChild(child, parent, partnerGene, aHow.Params, aHow.Kind);
            children.back().push_back(BytesOf(child));
        }
    }

    std::vector<int32_t> chosen(children.size(), 0);
    if (candidates > 1) {
        // The outlines and the comparisons draw nothing, so threads share them out without
        // changing the grid.
        const size_t total = children.size() * candidates;
        std::optional<TWorkerThreads> workers;
        if (total >= kCandidatesWorthThreads) workers.emplace(TWorkerThreads::Available(kMostThreads));
        std::vector<std::vector<TShapeOutline>> outlines(children.size(), std::vector<TShapeOutline>(candidates));
        const std::function<void(size_t)> outline = [&](size_t anIndex) {
            const TGeneBytes& bytes = children[anIndex / candidates][anIndex % candidates];
            outlines[anIndex / candidates][anIndex % candidates] = ShapeOutline(bytes.data(), static_cast<int32_t>(bytes.size()));
        };
        if (workers) {
            workers->Run(total, outline);
        } else {
            for (size_t i = 0; i < total; ++i) outline(i);
        }
        std::vector<TShapeOutline> kept;
        for (size_t cell = 0; cell < count; ++cell)
            if (!filled[cell]) kept.push_back(ShapeOutline(aGrid[cell].data(), static_cast<int32_t>(aGrid[cell].size())));
        chosen = SelectVariedOn(outlines, kept, workers ? &*workers : nullptr);
    }
    size_t next = 0;
    for (size_t cell = 0; cell < count; ++cell) {
        if (!filled[cell]) continue;
        grid[cell] = std::move(children[next][static_cast<size_t>(chosen[next])]);
        ++next;
    }
    return grid;
}

double MeanNearestDistance(const std::vector<TShapeOutline>& anOutlines) {
    const size_t count = anOutlines.size();
    if (count < 2) return 0.0;
    std::vector<double> nearest(count, std::numeric_limits<double>::infinity());
    for (size_t i = 0; i < count; ++i) {
        for (size_t j = i + 1; j < count; ++j) {
            // Only a distance below the larger of the two nearest so far changes either.
            const double distance = NearerShapeDistance(anOutlines[i], anOutlines[j], std::max(nearest[i], nearest[j]));
            nearest[i] = std::min(nearest[i], distance);
            nearest[j] = std::min(nearest[j], distance);
        }
    }
    double sum = 0.0;
    for (const double d : nearest) sum += d;
    return sum / static_cast<double>(count);
}
