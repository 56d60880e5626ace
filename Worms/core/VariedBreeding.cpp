#include "Worms/core/VariedBreeding.h"

#include <algorithm>
#include <limits>

#include "Rtl/Exceptions.h"
#include "Worms/core/ShapeSteps.h"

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

std::vector<int32_t> SelectVaried(const std::vector<std::vector<TShapeOutline>>& aCandidates,
                                  const std::vector<TShapeOutline>& aKept) {
    // Each candidate's distance to the nearest figure that stays can only fall as figures are
    // chosen, so a value computed against the first few of them bounds it from above. The
    // candidates wait in a heap by that bound (ties: the lowest cell, then the lowest candidate);
    // the top one is brought up to date against the figures it has not met yet, and is chosen
    // once it is up to date and still on top. That is the same choice as comparing every
    // candidate with every new figure, with far fewer comparisons.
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

    std::vector<int32_t> chosen(aCandidates.size(), -1);
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), below);
        TEntry entry = heap.back();
        heap.pop_back();
        const auto cell = static_cast<size_t>(entry.Cell);
        if (chosen[cell] >= 0) continue;  // its cell was filled meanwhile
        const TShapeOutline& outline = aCandidates[cell][static_cast<size_t>(entry.Candidate)];
        if (entry.Met < staying.size()) {
            for (; entry.Met < staying.size(); ++entry.Met)
                entry.Nearest = std::min(entry.Nearest, ShapeDistance(outline, *staying[entry.Met]));
            heap.push_back(entry);
            std::push_heap(heap.begin(), heap.end(), below);
            continue;
        }
        chosen[cell] = entry.Candidate;
        staying.push_back(&outline);
    }
    return chosen;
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
        std::vector<std::vector<TShapeOutline>> outlines(children.size());
        for (size_t c = 0; c < children.size(); ++c)
            for (const TGeneBytes& bytes : children[c])
                outlines[c].push_back(ShapeOutline(bytes.data(), static_cast<int32_t>(bytes.size())));
        std::vector<TShapeOutline> kept;
        for (size_t cell = 0; cell < count; ++cell)
            if (!filled[cell]) kept.push_back(ShapeOutline(aGrid[cell].data(), static_cast<int32_t>(aGrid[cell].size())));
        chosen = SelectVaried(outlines, kept);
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
            const double distance = ShapeDistance(anOutlines[i], anOutlines[j]);
            nearest[i] = std::min(nearest[i], distance);
            nearest[j] = std::min(nearest[j], distance);
        }
    }
    double sum = 0.0;
    for (const double d : nearest) sum += d;
    return sum / static_cast<double>(count);
}
